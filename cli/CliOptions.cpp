/*
 * Turns the main command's arguments into a CliParseResult: the eight parameter texts, the output
 * format and an optional decimal separator. Every option that takes a value is first pulled out by
 * ExtractValues, which writes into the result's field texts and two locals through pointers. Only
 * what is left reaches the CLI11 parser, which recognises --help and rejects anything it does not
 * know. The format and the separator are checked afterwards, and each failure becomes a UsageError
 * carrying the complaint and the usage lines.
 */
#include "CliOptions.h"

#include <CLI/CLI.hpp>

namespace tsc::cli {

namespace {

// The array index is the parameter's index, so the option at index i fills fieldTexts[i].
struct ParameterOption {
    const char* name;
    const char* help;
};

// In reading order, matching kDefaultFieldTexts.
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

// One spelling each, shared by the extraction table, the CLI11 registration and the separator
// scan.
constexpr const char* kFormatOption = "--format";
constexpr const char* kSeparatorOption = "--decimal-separator";

// Printed under every usage error, followed by the pointer to --help.
constexpr const char* kUsage =
    "Usage: tscsim-cli [--area S] [--energy E] [--frequency V] [--heating-rate B]\n"
    "                  [--precision n] [--density N] [--start To] [--end T]\n"
    "                  [--format listing|csv] [--decimal-separator C] [--help]\n";

// The options that take a value, by name; the value goes to `target`.
struct ValueOption {
    std::string name;
    // Points into the caller's storage, which must stay in place until ExtractValues returns.
    std::string* target;
};

// A value is arbitrary text, handed to the number reader as it is: it may be
// empty or start with "-". The values are therefore taken here, before the
// option parser sees the arguments, so that it cannot mistake "-5" or "-" for
// an option of its own or refuse an empty "--area=".
struct ExtractedValues {
    // The arguments that are neither value options nor their values, in their original order.
    std::vector<std::string> rest;
    // The option that ended the argument list without a value; empty when every value was found.
    std::string missingValueFor;
};

ExtractedValues ExtractValues(const std::vector<std::string>& arguments,
                              const std::vector<ValueOption>& options) {
    ExtractedValues extracted;
    // A value option either is the whole argument, and then takes the next argument whatever it
    // is, or is followed by '=' and takes the rest. For example {"--start", "-5", "--end=", "-x"}
    // sets To to "-5" and T to the empty text, and leaves only "-x" in rest. A later occurrence
    // overwrites an earlier one.
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        bool taken = false;
        for (const ValueOption& option : options) {
            if (argument == option.name) {
                // A bare option as the last argument has no value. The scan stops there and leaves
                // rest incomplete, so the caller must check missingValueFor first.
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
            if (taken)
                break;
        }
        if (!taken)
            extracted.rest.push_back(argument);
    }
    return extracted;
}

std::optional<std::string> CheckSeparator(const std::string& text) {
    // Accepts exactly one byte from '!' to '~', so a space, an empty text or a multibyte character
    // is refused.
    if (text.size() != 1 || static_cast<unsigned char>(text[0]) < 0x21 ||
        static_cast<unsigned char>(text[0]) > 0x7E)
        return "the decimal separator must be one printable ASCII character";
    const char c = text[0];
    // These characters belong to the number syntax itself. For example ',' passes both checks,
    // while 'e' is refused here.
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E')
        return "the decimal separator cannot be a digit, a sign or an exponent letter";
    return std::nullopt;
}

}  // namespace

CliParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CliParseResult result;
    std::string format = "listing";
    std::string separator;
    bool separatorGiven = false;

    std::vector<ValueOption> valueOptions;
    // The defaults are written first, so a parameter left out keeps its default text. The pointers
    // taken here into result stay valid because result is not moved before ExtractValues returns.
    for (int index = 0; index < kParameterCount; ++index) {
        result.options.fieldTexts[index] = kDefaultFieldTexts[index];
        valueOptions.push_back({kParameterOptions[index].name, &result.options.fieldTexts[index]});
    }
    valueOptions.push_back({kFormatOption, &format});
    valueOptions.push_back({kSeparatorOption, &separator});

    // The option parser only checks what is left and writes the help text.
    CLI::App app{
        "Simulates the thermally stimulated current of one first-order trap level\n"
        "and writes the result listing (or CSV) of one calculation run to stdout.",
        "tscsim-cli"};
    // These registrations serve the help text and the parser's knowledge of the names; their
    // values are already gone from what the parser gets.
    for (int index = 0; index < kParameterCount; ++index)
        app.add_option(kParameterOptions[index].name, kParameterOptions[index].help)
            ->default_str(kDefaultFieldTexts[index])
            ->type_name("TEXT");
    app.add_option(kFormatOption, "listing (default) or csv")->type_name("FORMAT");
    app.add_option(kSeparatorOption,
                   "one-character decimal separator for reading and writing numbers\n"
                   "(default: the locale's)")
        ->type_name("C");

    // Marks the result as a usage error and returns a copy of it, so each failing branch ends in
    // one return.
    const auto usageError = [&](const std::string& complaint) {
        result.outcome = CliParseResult::Outcome::UsageError;
        result.text = complaint + "\n" + kUsage + "Run 'tscsim-cli --help' for details.\n";
        return result;
    };

    // Whether the separator was given is decided from the raw arguments. After extraction, an
    // empty value and an absent option both leave separator empty. Deciding it here means an empty
    // "--decimal-separator=" is refused by CheckSeparator instead of being ignored.
    for (const std::string& argument : arguments)
        separatorGiven = separatorGiven || argument == kSeparatorOption ||
                         argument.starts_with(std::string(kSeparatorOption) + "=");
    ExtractedValues extracted = ExtractValues(arguments, valueOptions);
    if (!extracted.missingValueFor.empty())
        return usageError(extracted.missingValueFor + " needs a value");

    // CLI11's vector overload of parse expects the arguments in reverse order.
    std::vector<std::string> reversed(extracted.rest.rbegin(), extracted.rest.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.outcome = CliParseResult::Outcome::Help;
        result.text = app.help();
        return result;
    } catch (const CLI::ParseError& error) {
        return usageError(error.what());
    }

    // Compared exactly, so "CSV" is a usage error.
    if (format == "listing")
        result.options.format = OutputFormat::Listing;
    else if (format == "csv")
        result.options.format = OutputFormat::Csv;
    else
        return usageError("--format: expected listing or csv, got '" + format + "'");
    // Without the option, decimalSeparator stays empty.
    if (separatorGiven) {
        if (auto complaint = CheckSeparator(separator))
            return usageError(std::string(kSeparatorOption) + ": " + *complaint);
        result.options.decimalSeparator = separator[0];
    }
    return result;
}

}  // namespace tsc::cli
