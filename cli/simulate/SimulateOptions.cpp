#include "cli/simulate/SimulateOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "core/LocaleDecimalSeparator.h"

namespace tsc::cli {

namespace {

struct ParameterOption {
    const char* name;
    const char* help;
};

// In reading order, matching the fields.
constexpr std::array<ParameterOption, kParameterCount> kParameterOptions = {{
    {"--area", "S, capacitor area [mm2]"},
    {"--energy", "E, activation energy [eV]"},
    {"--frequency", "V, escape frequency [Hz]"},
    {"--heating-rate", "B, heating rate [K/min]"},
    {"--precision", "n, trapezoid subintervals (a real number)"},
    {"--density", "N, trap density [cm-2]"},
    {"--start", "To, start temperature [K]"},
    {"--end", "T, end temperature [K]"},
}};

constexpr const char* kFormatOption = "--format";
constexpr const char* kSeparatorOption = "--decimal-separator";

constexpr const char* kUsage =
    "Usage: tscsim-cli [--area S] [--energy E] [--frequency V] [--heating-rate B]\n"
    "                  [--precision n] [--density N] [--start To] [--end T]\n"
    "                  [--format listing|csv] [--decimal-separator C] [--help] [--version]\n";

// The options that take a value, by name; the value goes to `target`.
struct ValueOption {
    std::string name;
    std::string* target;
    bool given = false;
};

// A value is arbitrary text, handed to the number reader as it is: it may be
// empty or start with "-". The values are therefore taken here, before the
// option parser sees the arguments, so that it cannot mistake "-5" or "-" for
// an option of its own or refuse an empty "--area=". A "--" that is no value
// ends the options: everything after it is an argument, whatever it looks like.
struct ExtractedValues {
    std::vector<std::string> rest;
    std::vector<std::string> afterOptions;
    std::string missingValueFor;
};

ExtractedValues ExtractValues(const std::vector<std::string>& arguments,
                              std::vector<ValueOption>& options) {
    ExtractedValues extracted;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--") {
            extracted.afterOptions.assign(arguments.begin() + index + 1, arguments.end());
            return extracted;
        }
        bool taken = false;
        for (ValueOption& option : options) {
            if (argument == option.name) {
                if (index + 1 == arguments.size()) {
                    extracted.missingValueFor = option.name;
                    return extracted;
                }
                *option.target = arguments[++index];
                taken = true;
            } else if (argument.starts_with(option.name + "=")) {
                *option.target = argument.substr(option.name.size() + 1);
                taken = true;
            }
            if (taken) {
                option.given = true;
                break;
            }
        }
        if (!taken)
            extracted.rest.push_back(argument);
    }
    return extracted;
}

// The arguments nothing took, in the order they were given: unknown options
// alone, or words that are no option at all (a value without its option, or
// anything after "--").
std::string UnexpectedArgumentsComplaint(const std::vector<std::string>& beforeEnd,
                                         const std::vector<std::string>& afterEnd) {
    std::vector<std::string> words = beforeEnd;
    words.insert(words.end(), afterEnd.begin(), afterEnd.end());
    std::string list;
    for (const std::string& word : words)
        list += (list.empty() ? "'" : " '") + word + "'";
    const bool onlyOptions =
        afterEnd.empty() && std::all_of(words.begin(), words.end(), [](const std::string& word) {
            return word.size() > 1 && word[0] == '-';
        });
    if (onlyOptions)
        return (words.size() == 1 ? "unknown option " : "unknown options ") + list;
    return (words.size() == 1 ? "unexpected argument " : "unexpected arguments ") + list +
           ": tscsim-cli takes options only; each value follows its option, as in --area 2";
}

std::optional<std::string> CheckSeparator(const std::string& text) {
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) < 0x21 ||
        static_cast<unsigned char>(text[0]) > 0x7E)
        return "the decimal separator must be one printable ASCII character";
    const char c = text[0];
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E')
        return "the decimal separator cannot be a digit, a sign or an exponent letter";
    return std::nullopt;
}

}  // namespace

ParseResult<SimulateOptions> ParseSimulateCommandLine(const std::vector<std::string>& arguments) {
    ParseResult<SimulateOptions> result;
    std::string format = "listing";
    std::string separator;

    std::vector<ValueOption> valueOptions;
    for (int index = 0; index < kParameterCount; ++index)
        valueOptions.push_back({kParameterOptions[index].name, &result.options.fieldTexts[index]});
    valueOptions.push_back({kFormatOption, &format});
    valueOptions.push_back({kSeparatorOption, &separator});
    const ValueOption& separatorOption = valueOptions.back();

    const auto usageError = [&](const std::string& complaint) {
        result.outcome = CommandOutcome::UsageError;
        result.text = UsageErrorText(complaint, kUsage, "");
        return result;
    };

    ExtractedValues extracted = ExtractValues(arguments, valueOptions);
    if (!extracted.missingValueFor.empty())
        return usageError(extracted.missingValueFor + " needs a value");

    // The defaults are written with the separator the run reads with.
    std::optional<std::string> separatorComplaint;
    if (separatorOption.given) {
        separatorComplaint = CheckSeparator(separator);
        if (!separatorComplaint)
            result.options.decimalSeparator = separator[0];
    }
    const char defaultsSeparator =
        result.options.decimalSeparator.value_or(LocaleDecimalSeparator());
    for (int index = 0; index < kParameterCount; ++index) {
        if (!valueOptions[index].given)
            result.options.fieldTexts[index] = DefaultFieldText(index, defaultsSeparator);
    }

    // The option parser only recognises the help flag and writes the help text.
    CLI::App app{
        "Simulates the thermally stimulated current of one first-order trap level\n"
        "and writes the result listing (or CSV) of one calculation run to stdout.",
        "tscsim-cli"};
    app.allow_extras();
    for (int index = 0; index < kParameterCount; ++index)
        app.add_option(kParameterOptions[index].name, kParameterOptions[index].help)
            ->default_str(DefaultFieldText(index, defaultsSeparator))
            ->type_name("TEXT");
    app.add_option(kFormatOption, "listing (default) or csv")->type_name("FORMAT");
    app.add_option(kSeparatorOption,
                   "one-character decimal separator for reading and writing numbers\n"
                   "(default: the locale's)")
        ->type_name("C");
    app.set_version_flag("--version", "tscsim-cli " TSCSIM_VERSION, "print the version and exit");

    // CLI11 takes its arguments last first.
    std::vector<std::string> reversed(extracted.rest.rbegin(), extracted.rest.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.outcome = CommandOutcome::Help;
        result.text = app.help();
        return result;
    } catch (const CLI::CallForVersion& version) {
        result.outcome = CommandOutcome::Version;
        result.text = std::string(version.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& error) {
        return usageError(error.what());
    }
    const std::vector<std::string> unexpected = app.remaining();
    if (!unexpected.empty() || !extracted.afterOptions.empty())
        return usageError(UnexpectedArgumentsComplaint(unexpected, extracted.afterOptions));

    if (format == "listing")
        result.options.format = OutputFormat::Listing;
    else if (format == "csv")
        result.options.format = OutputFormat::Csv;
    else
        return usageError("--format: expected listing or csv, got '" + format + "'");
    if (separatorComplaint)
        return usageError(std::string(kSeparatorOption) + ": " + *separatorComplaint);
    return result;
}

}  // namespace tsc::cli
