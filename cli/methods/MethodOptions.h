#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "cli/common/CommandLine.h"

// The options the commands of the classical kinetic methods on one curve
// (initial-rise, shape) share.
namespace tsc::cli {

// Adds FILE, the one measured curve a command reads (required).
void AddCurveFileOption(CLI::App& app, std::string& file);

// Adds FILE and --peak, the maximum a method looks at.
void AddCurveAndPeakOptions(CLI::App& app, std::string& file, std::string& peak);

// Adds --format for a report that is a table or JSON; TableOrJson reads it
// (Complaint for anything else).
void AddTableOrJsonOption(CLI::App& app, std::string& format);
ReportFormat TableOrJson(const std::string& format);

}  // namespace tsc::cli
