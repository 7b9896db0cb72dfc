#include "TscSweepFast.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "Exceptions.h"
#include "ExtendedArithmetic.h"
#include "FastTscStep.h"
#include "TscParameters.h"
#include "TscSweep.h"

namespace tsc {

namespace {

// ComputeTscStep's guard: from 2^53 on the node counter can no longer grow.
constexpr Extended kNodeCounterLimit = 9007199254740992.0L;

// Chunks in flight per computing thread: bounds memory and the work wasted
// after a fault.
constexpr unsigned kChunksPerThread = 4;

class ReportCounter : public TscRunObserver {
public:
    void OnPoint(const TscPoint&) override {}
    void OnExpOverflow() override { ++reports; }
    int reports = 0;
};

// The parts of a step that do not depend on T, on the checked path. nullopt when
// one of them faults (then every step faults, the first one included) or when the
// node counter guard fires: such sweeps go to the reference as a whole.
std::optional<FastStepInvariants> PrepareInvariants(const TscCalculationState& s) {
    try {
        FastStepInvariants inv;
        inv.To = s.To;
        inv.n = s.n;
        inv.k = s.k;
        inv.nMinusOne = Sub(s.n, 1);
        if (inv.nMinusOne >= kNodeCounterLimit)
            return std::nullopt;
        inv.negE = -static_cast<Extended>(Store(Mul(s.E, kElectronVolt)));
        inv.negEJ = -static_cast<Extended>(s.E_J);
        ReportCounter counter;
        inv.startFactor = BoltzmannFactor(s, s.To, counter);
        inv.startFactorReports = counter.reports;
        inv.escapeRate = Div(s.V, s.B_Ks);
        inv.prefactor = Mul(Mul(Mul(s.q, s.V), s.N_m2), s.S_m2);
        return inv;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// The temperatures of RunTscSweep, one at a time, with how the sequence ends:
// normally (the next T fails T <= Tend) or by the exception that adding dT raises
// after the last point.
class TemperatureSequence {
public:
    explicit TemperatureSequence(const TscCalculationState& s)
        : m_next(s.To), m_end(s.Tend), m_step(s.dT), m_hasNext(s.To <= s.Tend) {}

    bool HasNext() const { return m_hasNext; }

    double Take() {
        const double T = m_next;
        try {
            const double next = Store(Add(T, m_step));
            if (next == T)
                throw ENeverEndingRun(kTemperatureStuckMessage);
            m_next = next;
            m_hasNext = m_next <= m_end;
        } catch (const Exception&) {
            m_failure = std::current_exception();
            m_hasNext = false;
        }
        return T;
    }

    // After the last point: the state's T as RunTscSweep leaves it, or its exception.
    void Finish(TscCalculationState& s) const {
        if (m_failure)
            std::rethrow_exception(m_failure);
        s.T = m_next;
    }

    // Steps still to come, for sizing the work only: at least 1, saturated for
    // huge ranges and sequences that would never end.
    Extended RemainingSteps() const {
        if (!m_hasNext)
            return 0;
        return std::clamp<Extended>((static_cast<Extended>(m_end) - m_next) / m_step + 1, 1, 1e18L);
    }

private:
    double m_next;
    double m_end;
    double m_step;
    bool m_hasNext;
    std::exception_ptr m_failure;
};

// Hands one computed step to the observer as RunTscSweep would, leaving the state
// as RunTscSweep leaves it. `s` holds the previous step's members on entry, which
// is what the checked path starts from.
void Deliver(TscCalculationState& s, double T, const FastStepResult& r, TscRunObserver& observer,
             FastSweepStats& stats) {
    ++stats.steps;
    s.T = T;
    if (r.flagged || r.overflowReports != 0) {
        ++stats.checkedSteps;
        ComputeTscStep(s, observer);
    } else {
        s.h = r.h;
        s.sum = r.sum;
        s.i = r.i;
        s.integral = r.integral;
        s.I = r.I;
    }
    observer.OnPoint({s.T, s.I});
}

// Steps [from, count) of a block, computed on the calling thread and delivered.
void ComputeAndDeliver(TscCalculationState& s, TscRunObserver& observer,
                       const FastStepInvariants& inv, const double* T, FastStepResult* results,
                       std::size_t from, std::size_t count, FastSweepStats& stats) {
    const std::atomic<bool> never{false};
    while (from < count) {
        const std::size_t valid =
            from + *ComputeFastSteps(inv, T + from, count - from, results + from, never);
        for (; from < valid; ++from)
            Deliver(s, T[from], results[from], observer, stats);
    }
}

void RunOnCallingThread(TscCalculationState& s, TscRunObserver& observer,
                        const FastStepInvariants& inv, TemperatureSequence& sequence,
                        std::size_t blockSteps, FastSweepStats& stats) {
    std::vector<double> T(blockSteps);
    std::vector<FastStepResult> results(blockSteps);
    while (sequence.HasNext()) {
        std::size_t count = 0;
        while (count < blockSteps && sequence.HasNext())
            T[count++] = sequence.Take();
        ComputeAndDeliver(s, observer, inv, T.data(), results.data(), 0, count, stats);
    }
    sequence.Finish(s);
}

// The calling thread and the workers take chunks of consecutive temperatures from
// the sequence and compute them; the calling thread delivers the chunks strictly
// in order, and computes the next free chunk whenever the one it must deliver is
// not ready yet. At most kChunksPerThread chunks per thread exist at a time, in a
// ring of slots.
class ParallelSweep {
public:
    ParallelSweep(const FastStepInvariants& inv, TemperatureSequence& sequence, unsigned threads,
                  std::size_t chunkSteps)
        : m_inv(inv),
          m_sequence(sequence),
          m_chunkSteps(chunkSteps),
          m_slots(static_cast<std::size_t>(threads) * kChunksPerThread),
          m_threads(threads) {
        for (Chunk& chunk : m_slots) {
            chunk.T.resize(chunkSteps);
            chunk.results.resize(chunkSteps);
        }
    }

    ParallelSweep(const ParallelSweep&) = delete;
    ParallelSweep& operator=(const ParallelSweep&) = delete;

    ~ParallelSweep() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_workAvailable.notify_all();
        for (std::thread& worker : m_workers)
            worker.join();
    }

    void Run(TscCalculationState& s, TscRunObserver& observer, FastSweepStats& stats) {
        for (unsigned w = 1; w < m_threads; ++w)
            m_workers.emplace_back([this] { Work(); });
        stats.threads = m_threads;

        for (std::uint64_t index = 0;; ++index) {
            Chunk& chunk = m_slots[index % m_slots.size()];
            {
                std::unique_lock lock(m_mutex);
                while (!chunk.ready) {
                    if (CanTake())
                        TakeAndCompute(lock);
                    else
                        m_chunkReady.wait(lock);
                }
            }
            for (std::size_t j = 0; j < chunk.computed; ++j)
                Deliver(s, chunk.T[j], chunk.results[j], observer, stats);
            // Steps after a flagged one were left to this thread.
            ComputeAndDeliver(s, observer, m_inv, chunk.T.data(), chunk.results.data(),
                              chunk.computed, chunk.count, stats);
            const bool last = chunk.last;
            {
                std::lock_guard lock(m_mutex);
                chunk.ready = false;
                ++m_delivered;
            }
            m_workAvailable.notify_all();
            if (last)
                break;
        }
        std::lock_guard lock(m_mutex);
        m_sequence.Finish(s);
    }

private:
    struct Chunk {
        std::vector<double> T;
        std::vector<FastStepResult> results;
        std::size_t count = 0;     // temperatures in this chunk
        std::size_t computed = 0;  // results valid (up to and including a flagged step)
        bool last = false;         // the sequence ends with this chunk
        bool ready = false;        // computed and not yet delivered
    };

    // Under m_mutex: a chunk is left to take and a free slot to take it into.
    bool CanTake() const {
        return !m_stop && !m_sequenceEnded && m_taken < m_delivered + m_slots.size();
    }

    // Takes the next chunk of temperatures (under `lock`), computes it with the
    // lock released, and marks it ready. False when the sweep stopped meanwhile.
    bool TakeAndCompute(std::unique_lock<std::mutex>& lock) {
        Chunk& chunk = m_slots[m_taken++ % m_slots.size()];
        chunk.count = 0;
        while (chunk.count < m_chunkSteps && m_sequence.HasNext())
            chunk.T[chunk.count++] = m_sequence.Take();
        chunk.last = !m_sequence.HasNext();
        m_sequenceEnded = chunk.last;
        lock.unlock();

        // A flagged step almost surely ends the run: the steps after it are left
        // to the calling thread rather than computed for nothing.
        const std::optional<std::size_t> computed =
            ComputeFastSteps(m_inv, chunk.T.data(), chunk.count, chunk.results.data(), m_stop);

        lock.lock();
        if (!computed)
            return false;
        chunk.computed = *computed;
        chunk.ready = true;
        m_chunkReady.notify_one();
        return true;
    }

    void Work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_workAvailable.wait(lock, [&] { return m_stop || m_sequenceEnded || CanTake(); });
            if (!CanTake() || !TakeAndCompute(lock))
                return;
        }
    }

    const FastStepInvariants m_inv;
    TemperatureSequence& m_sequence;  // guarded by m_mutex
    const std::size_t m_chunkSteps;
    std::vector<Chunk> m_slots;
    const unsigned m_threads;  // the calling thread and the workers
    std::vector<std::thread> m_workers;

    std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_chunkReady;
    std::uint64_t m_taken = 0;      // chunks taken for computing
    std::uint64_t m_delivered = 0;  // chunks delivered by the calling thread
    bool m_sequenceEnded = false;
    std::atomic<bool> m_stop{false};
};

}  // namespace

void RunTscSweepFast(TscCalculationState& s, TscRunObserver& observer,
                     const FastSweepOptions& options, FastSweepStats* statsOut) {
    FastSweepStats localStats;
    FastSweepStats& stats = statsOut ? *statsOut : localStats;
    stats = {};

    s.T = s.To;
    if (!(s.T <= s.Tend))
        return;
    // A kernel asked for by the caller is checked like TSCSIM_SIMD: running one
    // the processor lacks would end the program with an illegal instruction.
    const SimdTarget simd =
        options.simd ? ChooseSimdTarget(SimdTargetName(*options.simd), ProcessorSimdSupport())
                     : ActiveSimdTarget();
    std::optional<FastStepInvariants> inv = PrepareInvariants(s);
    if (!inv) {
        stats.handedToReference = true;
        RunTscSweep(s, observer);
        return;
    }

    inv->simd = simd;
    inv->allLanesScalar = options.allLanesScalar || AllLanesScalarRequested();

    TemperatureSequence sequence(s);
    const Extended evaluationsPerStep = std::max<Extended>(inv->nMinusOne, 0) + 3;
    const Extended steps = sequence.RemainingSteps();
    const std::size_t chunkSteps = static_cast<std::size_t>(
        std::clamp<Extended>(options.chunkEvaluations / evaluationsPerStep, 1, 4096));
    unsigned threads = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
    threads = static_cast<unsigned>(
        std::min<Extended>(std::max(threads, 1u), std::ceil(steps / chunkSteps)));

    if (threads <= 1 || steps * evaluationsPerStep < options.parallelFromEvaluations) {
        RunOnCallingThread(s, observer, *inv, sequence, chunkSteps, stats);
        return;
    }
    ParallelSweep sweep(*inv, sequence, threads, chunkSteps);
    sweep.Run(s, observer, stats);
}

}  // namespace tsc
