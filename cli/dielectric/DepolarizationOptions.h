#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <utility>

#include "analysis/reading/MeasuredCurve.h"
#include "cli/common/CommandLine.h"
#include "cli/common/CommandOutput.h"

// What the commands on depolarization curves (polarization, bucci) and the
// permittivity share: the heating rate, the three report formats and ranges
// given as LO:HI.
namespace tsc::cli {

// Adds --heating-rate B [K/min], required: the charge scales with it.
void AddHeatingRateOption(CLI::App& app, std::string& rate);

// Adds --format for a report that is a table, JSON or CSV; ReportFormatNamed reads it.
void AddTableJsonCsvOption(CLI::App& app, std::string& format);
ReportFormat ReportFormatNamed(const std::string& format);

// "LO:HI", both positive and LO < HI:
//   ("--frequency-range", "1e-3:1e6") -> {1e-3, 1e6}
//   ("--frequency-range", "5:1") -> Complaint (LO below HI)
std::pair<double, double> PositiveRange(const std::string& option, const std::string& text);

// The same with either end left out for the analysis to choose:
//   ("--range", "250:") -> {250, nullopt}   ("--range", ":") -> Complaint
std::pair<std::optional<double>, std::optional<double>> OpenRange(const std::string& option,
                                                                  const std::string& text);

}  // namespace tsc::cli
