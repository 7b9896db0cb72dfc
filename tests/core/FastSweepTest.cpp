/*
 * Checks that the fast sweep (RunTscSweepFast) reproduces the reference sweep (RunTscSweep)
 * exactly. Both runs are prepared from the same field texts with PrepareTscRun and recorded, then
 * compared event by event, bit for bit, together with the failure type and message, the
 * overflow-report count and the final state. A table of field cases, from clean runs to faults and
 * never-ending runs, is replayed under several thread and chunk modes and under each SIMD kernel
 * the processor supports. Further tests check the counters of a clean run, observer exceptions
 * ending both sweeps at the same point, and points reaching the observer early on the calling
 * thread.
 */
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "SweepRecorder.h"
#include "TestSupport.h"
#include "core/LocaleDecimalSeparator.h"
#include "core/SimdDispatch.h"
#include "core/TscRun.h"
#include "core/TscSweep.h"
#include "core/TscSweepFast.h"

namespace tsc {
namespace {

using test::FieldOverrides;
using test::RecordedRun;
using test::SameDouble;

// Reference sweep on a state prepared from the default field texts with these overrides;
// test::Record collects the points, overflow reports, failure and final state into one
// RecordedRun.
RecordedRun ReferenceRun(const FieldOverrides& overrides) {
    return test::Record(overrides, [](const FieldTextSource& fields, TscCalculationState& state,
                                      TscRunObserver& observer) {
        PrepareTscRun(fields, state);
        RunTscSweep(state, observer);
    });
}

// Same preparation as ReferenceRun, then the fast sweep with the given options; stats, when not
// null, receives the fast sweep's counters for the run.
RecordedRun FastRun(const FieldOverrides& overrides, const FastSweepOptions& options,
                    FastSweepStats* stats = nullptr) {
    return test::Record(overrides, [&](const FieldTextSource& fields, TscCalculationState& state,
                                       TscRunObserver& observer) {
        PrepareTscRun(fields, state);
        RunTscSweepFast(state, observer, options, stats);
    });
}

// Flattens the state in a fixed order so ExpectSameRun can compare it member by member; failures
// print the 1-based position in this list, so keep the order stable when adding members.
std::vector<double> Members(const TscCalculationState& s) {
    return {s.S_m2,     s.E_J, s.N_m2, s.B_Ks, s.Tend, s.T, s.To, s.h, s.n, s.sum, s.i,
            s.integral, s.N,   s.q,    s.S,    s.E,    s.k, s.V,  s.B, s.I, s.dT};
}

// Same events in the same order (points bit for bit, reports where they were),
// same failure, same state member for member.
void ExpectSameRun(const RecordedRun& expected, const RecordedRun& actual) {
    // The failure is compared first: two runs may end with the same points yet fail differently,
    // or one may fail and the other not.
    EXPECT_EQ(expected.errorType, actual.errorType);
    EXPECT_EQ(expected.error, actual.error);
    EXPECT_EQ(expected.overflowReports, actual.overflowReports);
    // ASSERT rather than EXPECT, so the loop below never indexes past the shorter event list.
    ASSERT_EQ(expected.events.size(), actual.events.size());
    for (std::size_t e = 0; e < expected.events.size(); ++e) {
        // ASSERT inside the loop ends the comparison at the first differing event instead of
        // reporting every later one.
        ASSERT_EQ(expected.events[e].overflow, actual.events[e].overflow) << "event " << e;
        ASSERT_TRUE(SameDouble(expected.events[e].point.T, actual.events[e].point.T))
            << "event " << e;
        ASSERT_TRUE(SameDouble(expected.events[e].point.I, actual.events[e].point.I))
            << "event " << e << " at T = " << expected.events[e].point.T;
    }
    // The state is compared even after a failure, so a fast sweep must leave the state exactly
    // where the reference left it at the fault.
    const auto want = Members(expected.state);
    const auto got = Members(actual.state);
    for (std::size_t m = 0; m < want.size(); ++m)
        EXPECT_TRUE(SameDouble(want[m], got[m])) << "state member #" << m + 1;
}

// The ways the fast sweep can run: on the calling thread, and with workers on
// chunks so small that every step boundary is also a chunk boundary somewhere.
FastSweepOptions Options(unsigned threads, double chunkEvaluations,
                         double parallelFromEvaluations) {
    // Builds the options from the three knobs the modes vary; other members keep their default
    // values.
    FastSweepOptions options;
    options.threads = threads;
    options.chunkEvaluations = chunkEvaluations;
    options.parallelFromEvaluations = parallelFromEvaluations;
    return options;
}

// A named set of options; the name goes into SCOPED_TRACE so a failure shows which mode diverged.
struct Mode {
    const char* name;
    FastSweepOptions options;
};

// The first mode keeps one thread; the next two use workers from the first evaluation
// (parallelFromEvaluations = 0) with tiny chunks; the last takes FastSweepOptions' default member
// values.
const Mode kModes[] = {
    {"calling thread", Options(1, 8192, 16384)},
    {"2 workers, 1-step chunks", Options(2, 1, 0)},
    {"3 workers, 3-step chunks", Options(3, 3 * 103, 0)},
    {"default", {}},
};

// One run of the table: field overrides plus the failure the reference is expected to end with,
// empty for a run that completes.
struct Case {
    const char* what;
    FieldOverrides fields;
    const char* errorType;  // expected from the reference, to keep the table honest
};

// Fields not overridden keep their default texts. Entries pair a fault with its absence, e.g. n =
// 0 fails with 0/0 at the first step, but with To = 400 above T = 200 the same n computes nothing
// and ends cleanly.
const Case kCases[] = {
    {"default parameters", {}, ""},
    {"n = 1: no interior node", {{"n", "1"}}, ""},
    {"n = 2", {{"n", "2"}}, ""},
    {"fractional n", {{"n", "2.5"}}, ""},
    {"negative n", {{"n", "-3"}}, ""},
    {"n = 0: 0/0 at the first step", {{"n", "0"}}, "EInvalidOp"},
    {"n = 0 with To > Tend: nothing", {{"n", "0"}, {"To", "400"}, {"T", "200"}}, ""},
    {"To > Tend", {{"To", "400"}, {"T", "200"}}, ""},
    {"half-kelvin start", {{"To", "200.5"}, {"T", "202"}}, ""},
    {"To = 10: exponent underflows to 0", {{"To", "10"}, {"T", "40"}}, ""},
    {"V = 1e13: currents become exactly 0", {{"V", "1e13"}}, ""},
    {"V = 1e13, B = -2: infinite currents", {{"V", "1e13"}, {"B", "-2"}}, ""},
    {"E < 0 at 200 K", {{"E", "-0.8"}}, ""},
    {"E < 0 at 10 K: 101 reports, then inf*0",
     {{"E", "-0.8"}, {"To", "10"}, {"T", "20"}},
     "EInvalidOp"},
    {"B = 0: division by zero", {{"B", "0"}}, "EZeroDivide"},
    {"V = 0, B = 0: 0/0", {{"V", "0"}, {"B", "0"}}, "EInvalidOp"},
    {"To = 0: division by zero", {{"To", "0"}}, "EZeroDivide"},
    {"E = 0, To = 0: 0/0", {{"E", "0"}, {"To", "0"}}, "EInvalidOp"},
    {"T reaches 0 at the third step: division by zero",
     {{"E", "-0.8"}, {"To", "-2"}, {"T", "5"}},
     "EZeroDivide"},
    {"E = 0, T reaches 0 at the third step: 0/0",
     {{"E", "0"}, {"To", "-2"}, {"T", "5"}},
     "EInvalidOp"},
    {"current overflows at the first step", {{"N", "1e300"}, {"S", "1e50"}}, "EOverflow"},
    {"current overflows after some points", {{"N", "1e300"}, {"S", "1e40"}}, "EOverflow"},
    {"h overflows at the second step", {{"n", "1e-320"}}, "EOverflow"},
    {"node counter could never end", {{"n", "1e16"}}, "ENeverEndingRun"},
    {"temperature stuck after one point",
     {{"n", "2"}, {"To", "1e16"}, {"T", "2e16"}},
     "ENeverEndingRun"},
    {"temperature stuck after 2^53",
     {{"n", "2"}, {"To", "9007199254740990"}, {"T", "1e17"}},
     "ENeverEndingRun"},
    {"many nodes, few steps", {{"n", "20000"}, {"To", "300"}, {"T", "305"}}, ""},
    {"long range, two nodes", {{"n", "2"}, {"To", "1"}, {"T", "3000"}}, ""},
};

// Sets '.' as the decimal separator before each test so texts such as "2.5" and "1e-320" parse.
class FastSweep : public ::testing::Test {
protected:
    void SetUp() override { SetLocaleDecimalSeparator('.'); }
};

// The reference runs once per case and every mode is compared against that same record; the ASSERT
// on errorType stops at the first table entry whose described failure no longer happens.
TEST_F(FastSweep, SameAsReferenceInEveryMode) {
    for (const Case& c : kCases) {
        const RecordedRun reference = ReferenceRun(c.fields);
        ASSERT_EQ(c.errorType, reference.errorType) << c.what;
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(std::string(c.what) + ", " + mode.name);
            ExpectSameRun(reference, FastRun(c.fields, mode.options));
        }
    }
}

// Each node-sum kernel the processor has, and the debug switch that sends every
// node down the kernels' scalar path, against the reference.
TEST_F(FastSweep, SameAsReferenceWithEveryKernel) {
    // Asked at run time, so kernels this processor lacks are skipped rather than failing.
    const SimdSupport support = ProcessorSimdSupport();
    struct Kernel {
        const char* name;
        SimdTarget target;
        bool allLanesScalar;
        bool supported;
    };
    const Kernel kernels[] = {
        {"scalar", SimdTarget::Scalar, false, true},
        {"avx2", SimdTarget::Avx2, false, support.avx2Fma},
        {"avx512", SimdTarget::Avx512, false, support.avx512},
        {"avx512, all lanes scalar", SimdTarget::Avx512, true, support.avx512},
    };
    // Copies the shared table and adds a case only this test needs: with E = 2 from 1 K the first
    // nodes' exponentials underflow to 0, which exercises the kernels' handling of such nodes.
    std::vector<Case> cases(std::begin(kCases), std::end(kCases));
    cases.push_back({"E = 2 from 1 K: the first nodes underflow",
                     {{"E", "2"}, {"To", "1"}, {"T", "60"}, {"n", "1000.5"}},
                     ""});
    for (const Case& c : cases) {
        const RecordedRun reference = ReferenceRun(c.fields);
        for (const Kernel& kernel : kernels) {
            if (!kernel.supported)
                continue;
            // Every kernel runs with 2 workers and 1-evaluation chunks, the most finely split of
            // the modes.
            FastSweepOptions options = Options(2, 1, 0);
            options.simd = kernel.target;
            options.allLanesScalar = kernel.allLanesScalar;
            SCOPED_TRACE(std::string(c.what) + ", " + kernel.name);
            ExpectSameRun(reference, FastRun(c.fields, options));
        }
    }
}

// With default fields and no fault, the fast sweep must finish on its own: no hand-over to the
// reference and no checked step, with the 2 requested threads and 201 steps.
TEST_F(FastSweep, CleanRunsNeedNoCheckedStep) {
    FastSweepStats stats;
    const RecordedRun run = FastRun({}, Options(2, 1, 0), &stats);
    ASSERT_EQ("", run.errorType);
    EXPECT_FALSE(stats.handedToReference);
    EXPECT_EQ(2u, stats.threads);
    EXPECT_EQ(201u, stats.steps);
    EXPECT_EQ(0u, stats.checkedSteps);
}

// test::RecordRun goes through RunTscCalculation; its record must equal the reference sweep's for
// n = 1000.
TEST_F(FastSweep, RunTscCalculationUsesTheFastSweepWithTheSameResults) {
    const FieldOverrides fields = {{"n", "1000"}};
    ExpectSameRun(ReferenceRun(fields), test::RecordRun(fields));
}

// An observer that fails at its k-th call of one kind, as a window's error path
// or a full disk would.
class ThrowingObserver : public TscRunObserver {
public:
    // The counters are incremented before they are compared, so they start matching at 1; a
    // failing count of 0 never matches and disables that kind of failure.
    ThrowingObserver(test::RecordedRun& run, int failingPoint, int failingReport)
        : m_recorder(run), m_failingPoint(failingPoint), m_failingReport(failingReport) {}
    void OnPoint(const TscPoint& point) override {
        if (++m_points == m_failingPoint)
            throw std::runtime_error("observer failed");
        m_recorder.OnPoint(point);
    }
    void OnExpOverflow() override {
        if (++m_reports == m_failingReport)
            throw std::runtime_error("observer failed");
        m_recorder.OnExpOverflow();
    }

private:
    // Calls before the failing one are forwarded here, so the events up to the failure are
    // recorded and compared.
    test::RecordingObserver m_recorder;
    int m_failingPoint;
    int m_failingReport;
    int m_points = 0;
    int m_reports = 0;
};

// Prepares the state directly instead of through test::Record; only std::runtime_error is caught,
// and its message is stored in run.error for comparison. Sweep is any callable taking the state
// and the observer, so the same harness drives both sweeps.
template <typename Sweep>
RecordedRun RunWithThrowingObserver(const FieldOverrides& fields, int failingPoint,
                                    int failingReport, Sweep sweep) {
    RecordedRun run;
    ThrowingObserver observer(run, failingPoint, failingReport);
    const auto texts = test::FieldTexts(fields);
    PrepareTscRun([&](int index) { return texts[index]; }, run.state);
    try {
        sweep(run.state, observer);
    } catch (const std::runtime_error& e) {
        run.error = e.what();
    }
    return run;
}

TEST_F(FastSweep, ObserverFailureEndsTheRunLikeTheReference) {
    struct ObserverCase {
        const char* what;
        FieldOverrides fields;
        int failingPoint;
        int failingReport;
    };
    // The third case gets its overflow reports from the infinite currents of V = 1e13, B = -2,
    // failing on the third report within one step.
    const ObserverCase cases[] = {
        {"first point", {}, 1, 0},
        {"150th point", {}, 150, 0},
        {"third overflow report, inside a step", {{"V", "1e13"}, {"B", "-2"}}, 0, 3},
        {"first point of a long step", {{"n", "200000"}}, 1, 0},
    };
    for (const ObserverCase& c : cases) {
        const RecordedRun reference = RunWithThrowingObserver(
            c.fields, c.failingPoint, c.failingReport,
            [](TscCalculationState& s, TscRunObserver& o) { RunTscSweep(s, o); });
        // The reference must really reach the failure; otherwise the comparison would not test the
        // failure path at all.
        ASSERT_EQ("observer failed", reference.error) << c.what;
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(std::string(c.what) + ", " + mode.name);
            ExpectSameRun(reference,
                          RunWithThrowingObserver(c.fields, c.failingPoint, c.failingReport,
                                                  [&](TscCalculationState& s, TscRunObserver& o) {
                                                      RunTscSweepFast(s, o, mode.options);
                                                  }));
        }
    }
}

// Points stream out as they are done, on the calling thread: the first one must
// not wait for the whole sweep (201 steps of 20,000 nodes, one step per chunk).
TEST_F(FastSweep, PointsArriveEarlyOnTheCallingThread) {
    // Records when the first point arrives and whether any point came from a thread other than the
    // one that built the observer, which is the test thread.
    class TimingObserver : public TscRunObserver {
    public:
        void OnPoint(const TscPoint&) override {
            if (points++ == 0)
                first = std::chrono::steady_clock::now();
            otherThread |= std::this_thread::get_id() != caller;
        }
        void OnExpOverflow() override {}
        std::thread::id caller = std::this_thread::get_id();
        std::chrono::steady_clock::time_point first;
        int points = 0;
        bool otherThread = false;
    };
    TimingObserver observer;
    TscCalculationState state;
    const auto texts = test::FieldTexts({{"n", "20000"}});
    PrepareTscRun([&](int index) { return texts[index]; }, state);
    FastSweepStats stats;
    const auto start = std::chrono::steady_clock::now();
    // Two threads with 8192-evaluation chunks; the start and end times bracket the whole sweep.
    RunTscSweepFast(state, observer, Options(2, 8192, 0), &stats);
    const auto end = std::chrono::steady_clock::now();

    ASSERT_EQ(201, observer.points);
    EXPECT_EQ(2u, stats.threads);
    // Points must reach the observer on the calling thread even though workers compute the steps.
    EXPECT_FALSE(observer.otherThread);
    // About 1/100 of the run when it streams; all of it when it does not.
    EXPECT_LT(observer.first - start, (end - start) / 4);
}

}  // namespace
}  // namespace tsc
