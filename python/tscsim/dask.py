"""Fitting many files on a Dask cluster: one task per file, the results in
input order, as tscsim.fit_many gives them on one machine.

    >>> from distributed import Client
    >>> import tscsim.dask
    >>> client = Client("tcp://scheduler:8786")
    >>> reports = tscsim.dask.fit_files(client, paths, heating_rate=60,
    ...                                 temperature_unit="C")

Needs Dask's distributed scheduler (Debian: python3-distributed) here, and
tscsim importable on every worker.
"""

import inspect

import tscsim

__all__ = ["fit_files"]


def _report_or_error(item, options):
    # Runs on a worker. A FitResult keeps its curves in C++ memory and does not
    # cross to another process; its report is plain data and does.
    result = tscsim._fit_or_error(item, options)
    return result if isinstance(result, BaseException) else result.to_dict()


def fit_files(client, paths, *, timeout=None, **options):
    """Fits each file on a worker of the Dask cluster `client` is connected to.

    paths: files the workers can read under these names (a shared file
    system), or (T, I) pairs of arrays, which travel with the task; options:
    the keywords of tscsim.fit, the same for every file. timeout: seconds
    to wait for all of them (None: no limit); when it runs out, the tasks
    still pending are cancelled and TimeoutError is raised.

    Returns a list in the order of paths: for each file, the report of its
    fit (result.to_dict(), the JSON of tscsim-cli fit --format json, as a
    dict), or the exception that stopped it (CurveError, FitError,
    ValueError ...) in its place, as fit_many gives it; the other files are
    fitted all the same. A keyword fit does not take raises TypeError here,
    before anything is sent.
    """
    from distributed import wait

    inspect.signature(tscsim.fit).bind(None, **options)
    items = list(paths)
    futures = [client.submit(_report_or_error, item, options, pure=False) for item in items]
    try:
        wait(futures, timeout=timeout)
        return client.gather(futures)
    except BaseException:
        client.cancel(futures)
        raise
