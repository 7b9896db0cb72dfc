#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <utility>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"

// What the commands of the classical kinetic methods (rates, initial-rise,
// shape) parse alike: numbers read with "." whatever the locale, the reading
// options they share with `fit`, and their usage errors.
namespace tsc::cli {

enum class MethodReportFormat { Table, Json, Csv };

// A usage error's complaint; the caller adds the usage.
struct Complaint {
    std::string text;
};

//   ("--upto", "0.15") -> 0.15    ("--upto", "-1") or ("--upto", "x") -> Complaint
double PositiveNumber(const std::string& option, const std::string& text);

// The reading options as given, before they are checked.
struct RawReadOptions {
    std::string unit = "K", columns;
    bool invert = false;
};

// Adds --temperature-unit, --columns and --invert, worded as for `fit`.
void AddReadOptions(CLI::App& app, RawReadOptions& raw);

// Throws Complaint for a unit other than K or C, or columns other than I,J.
analysis::CurveReadOptions CheckedReadOptions(const RawReadOptions& raw);

// Adds FILE, the one measured curve a method reads (required), and --peak,
// the maximum it looks at.
void AddCurveAndPeakOptions(CLI::App& app, std::string& file, std::string& peak);
// Adds --format for a report that is a table or JSON; TableOrJson reads it
// (Complaint for anything else).
void AddTableOrJsonOption(CLI::App& app, std::string& format);
MethodReportFormat TableOrJson(const std::string& format);

// `text` when it is one of `names`; Complaint otherwise.
std::string OneOf(const std::string& option, const std::string& text,
                  const std::vector<std::string>& names);

// Parses `arguments` with `app` (CLI11 wants them last first), then runs
// `check`. Returns the outcome: Run, Help with the help text, or UsageError
// with the complaint, `usage` and where to find more.
struct MethodParseOutcome {
    enum class Kind { Run, Help, UsageError } kind = Kind::Run;
    std::string text;
};
template <typename Check>
MethodParseOutcome ParseMethodArguments(CLI::App& app, const std::vector<std::string>& arguments,
                                        const std::string& usage, const std::string& command,
                                        Check check) {
    const auto usageError = [&](const std::string& complaint) {
        return MethodParseOutcome{
            MethodParseOutcome::Kind::UsageError,
            complaint + "\n" + usage + "Run 'tscsim-cli " + command + " --help' for details.\n"};
    };
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
        check();
    } catch (const CLI::CallForHelp&) {
        return {MethodParseOutcome::Kind::Help, app.help()};
    } catch (const CLI::ParseError& error) {
        return usageError(error.what());
    } catch (const Complaint& complaint) {
        return usageError(complaint.text);
    }
    return {};
}

}  // namespace tsc::cli
