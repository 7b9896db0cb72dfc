#pragma once

#include <array>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "core/Exceptions.h"
#include "core/TscParameters.h"
#include "core/TscRun.h"

namespace tsc::test {

// Everything a run hands out, in order: points, and overflow reports as
// entries with `overflow` set.
struct RunEvent {
    bool overflow = false;
    TscPoint point;
};

struct RecordedRun {
    std::vector<RunEvent> events;
    std::vector<TscPoint> points;
    int overflowReports = 0;
    std::string error;      // message of the exception that ended the run, if any
    std::string errorType;  // "EInvalidOp", …, empty when the run ended normally
    TscCalculationState state;
};

class RecordingObserver : public TscRunObserver {
public:
    explicit RecordingObserver(RecordedRun& run) : m_run(run) {}
    void OnPoint(const TscPoint& point) override {
        m_run.events.push_back({false, point});
        m_run.points.push_back(point);
    }
    void OnExpOverflow() override {
        m_run.events.push_back({true, {}});
        ++m_run.overflowReports;
    }

private:
    RecordedRun& m_run;
};

// Field texts by symbol ("S", "E", "V", "B", "n", "N", "To", "T"); the others
// keep their default texts.
using FieldOverrides = std::map<std::string, std::string>;

inline std::array<std::string, kParameterCount> FieldTexts(const FieldOverrides& overrides) {
    static const char* const kSymbols[kParameterCount] = {"S", "E", "V", "B", "n", "N", "To", "T"};
    std::array<std::string, kParameterCount> texts;
    for (int index = 0; index < kParameterCount; ++index) {
        auto found = overrides.find(kSymbols[index]);
        texts[index] = found != overrides.end() ? found->second : kDefaultFieldTexts[index];
    }
    return texts;
}

inline std::string ExceptionName(const Exception& e) {
    if (dynamic_cast<const EInvalidOp*>(&e))
        return "EInvalidOp";
    if (dynamic_cast<const EZeroDivide*>(&e))
        return "EZeroDivide";
    if (dynamic_cast<const EOverflow*>(&e))
        return "EOverflow";
    if (dynamic_cast<const EConvertError*>(&e))
        return "EConvertError";
    if (dynamic_cast<const ENeverEndingRun*>(&e))
        return "ENeverEndingRun";
    return "Exception";
}

template <typename RunFunction>
RecordedRun Record(const FieldOverrides& overrides, RunFunction run) {
    RecordedRun recorded;
    RecordingObserver observer(recorded);
    const auto texts = FieldTexts(overrides);
    try {
        run([&](int index) { return texts[index]; }, recorded.state, observer);
    } catch (const Exception& e) {
        recorded.errorType = ExceptionName(e);
        recorded.error = e.Message();
    }
    return recorded;
}

inline RecordedRun RecordRun(const FieldOverrides& overrides = {}) {
    return Record(overrides,
                  [](const FieldTextSource& fields, TscCalculationState& state,
                     TscRunObserver& observer) { RunTscCalculation(fields, state, observer); });
}

}  // namespace tsc::test
