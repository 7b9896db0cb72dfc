#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/common/CommandLine.h"
#include "core/TscParameters.h"

// The options of a calculation run, `tscsim-cli [options]`.
namespace tsc::cli {

enum class OutputFormat { Listing, Csv };

struct SimulateOptions {
    std::array<std::string, kParameterCount> fieldTexts;  // S, E, V, B, n, N, To, Tend
    OutputFormat format = OutputFormat::Listing;
    std::optional<char> decimalSeparator;
};

// Parses the arguments after the program name. A value may be given as
// "--opt value" or "--opt=value", and may be empty or start with "-": it is
// read as the window reads its field.
ParseResult<SimulateOptions> ParseSimulateCommandLine(const std::vector<std::string>& arguments);

}  // namespace tsc::cli
