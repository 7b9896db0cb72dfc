"""tscsim.dask.fit_files on a local cluster of worker processes: the reports
fit_many gives, a bad file's exception in its place."""

import pytest

import tscsim
from conftest import without_seconds

distributed = pytest.importorskip("distributed")
pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")
import tscsim.dask  # noqa: E402  (after the skip: it needs distributed)

# No wait of the test may outlast this: a stuck cluster fails the test, and
# the cluster is closed all the same.
SECONDS = 40


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, processes=True, threads_per_worker=1,
                                  dashboard_address=None, silence_logs=50) as cluster, \
            distributed.Client(cluster, timeout=SECONDS) as client:
        yield client


def test_files_on_worker_processes_give_the_reports_of_fit_many(client, curves, tmp_path):
    bad = tmp_path / "bad.txt"
    bad.write_text("300 1\n301 2\n299 3\n")
    paths = [curves[1], str(bad), curves[2], curves[5]]
    options = dict(heating_rate=2, temperature_unit="C", background="constant")
    reports = tscsim.dask.fit_files(client, paths, timeout=SECONDS, **options)
    local = tscsim.fit_many(paths, workers=1, **options)
    assert len(reports) == len(paths)
    assert isinstance(reports[1], tscsim.CurveError)
    assert (str(reports[1]), reports[1].file, reports[1].line) == \
        (str(local[1]), local[1].file, local[1].line)
    for index in (0, 2, 3):
        assert without_seconds(reports[index]) == without_seconds(local[index].to_dict())


def test_a_wrong_keyword_is_refused_before_anything_is_sent(client, curves):
    with pytest.raises(TypeError):
        tscsim.dask.fit_files(client, [curves[1]], heating_rate=2, peak=3)
