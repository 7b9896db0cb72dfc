#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/TscParameters.h"

namespace tsc::cli {

enum class OutputFormat { Listing, Csv };

struct CliOptions {
    std::array<std::string, kParameterCount> fieldTexts;  // S, E, V, B, n, N, To, Tend
    OutputFormat format = OutputFormat::Listing;
    std::optional<char> decimalSeparator;
};

// What parsing the command line ended in.
struct CliParseResult {
    enum class Outcome { Run, Help, UsageError } outcome = Outcome::Run;
    CliOptions options;
    std::string text;  // the help or version text for Help, the complaint for UsageError
};

// Parses the arguments after the program name. A value may be given as
// "--opt value" or "--opt=value", and may be empty or start with "-".
CliParseResult ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
