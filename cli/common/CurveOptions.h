#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "analysis/reading/MeasuredCurve.h"

// How a measured curve is read, the same options for every command that reads one.
namespace tsc::cli {

// The reading options as given, before they are checked.
struct RawReadOptions {
    std::string unit = "K", columns, curve;
    bool invert = false;
};

// Adds --temperature-unit, --columns, --invert and --curve.
void AddReadOptions(CLI::App& app, RawReadOptions& raw);

// Throws Complaint for a unit other than K or C, or columns other than I,J:
//   {unit "C", columns "2,4"} -> Celsius, columns 2 and 4
//   {columns "2,2"} -> Complaint (two different columns)
//   {curve "2"} -> the second curve of a file of several; {curve "0"} -> Complaint
analysis::CurveReadOptions CheckedReadOptions(const RawReadOptions& raw);

}  // namespace tsc::cli
