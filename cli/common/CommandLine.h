#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/common/OptionValues.h"

// How every command of tscsim-cli reads its arguments: what parsing ends in,
// and the one way a command's options are parsed and checked.
namespace tsc::cli {

enum class CommandOutcome { Run, Help, Version, UsageError };

// The options of a command to run, or the text to write instead: the help
// text for Help, the version for Version, the complaint and usage for UsageError.
template <typename Options>
struct ParseResult {
    CommandOutcome outcome = CommandOutcome::Run;
    Options options;
    std::string text;
};

// The reports a command writes.
enum class ReportFormat { Table, Json, Csv };

// A usage error's whole text: the complaint, the usage and where to find more.
// `command` is empty for the calculation run:
//   ("--peaks: ...", usage, "fit") -> "--peaks: ...\n" + usage + "Run 'tscsim-cli fit --help' for
//   details.\n"
std::string UsageErrorText(const std::string& complaint, const std::string& usage,
                           const std::string& command);

// Throws a Complaint for an option given with an empty value ("--peaks ''",
// "--peaks="): a script that passes an empty variable means a value, and the
// default in its place would be a result it did not ask for.
void RefuseEmptyValues(const CLI::App& app);

// Parses `arguments` with `app` (CLI11 wants them last first), refuses empty
// values, then runs `check`, which fills `result.options` or throws a
// Complaint. Help, version and usage errors come back as their texts.
template <typename Options, typename Check>
ParseResult<Options> ParseCommandArguments(CLI::App& app, const std::vector<std::string>& arguments,
                                           const std::string& usage, const std::string& command,
                                           Check check) {
    ParseResult<Options> result;
    std::vector<std::string> reversed;
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument) {
        // "--peaks=" is "--peaks ''", which RefuseEmptyValues names; the
        // option parser would take the next argument as its value instead.
        if (argument->starts_with("--") && argument->ends_with("=") && argument->size() > 3) {
            reversed.push_back("");
            reversed.push_back(argument->substr(0, argument->size() - 1));
        } else {
            reversed.push_back(*argument);
        }
    }
    try {
        app.parse(reversed);
        RefuseEmptyValues(app);
        result.options = check();
    } catch (const CLI::CallForHelp&) {
        result.outcome = CommandOutcome::Help;
        result.text = app.help();
    } catch (const CLI::CallForVersion& version) {
        result.outcome = CommandOutcome::Version;
        result.text = std::string(version.what()) + "\n";
    } catch (const CLI::ParseError& error) {
        result.outcome = CommandOutcome::UsageError;
        result.text = UsageErrorText(error.what(), usage, command);
    } catch (const Complaint& complaint) {
        result.outcome = CommandOutcome::UsageError;
        result.text = UsageErrorText(complaint.text, usage, command);
    }
    return result;
}

}  // namespace tsc::cli
