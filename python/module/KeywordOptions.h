#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"
#include "cli/fit/FitOptions.h"

// The keywords of the Python functions, checked as tscsim-cli checks its
// options: each value is written as the command line would have it and goes
// through the same checks, so that both accept and refuse the same settings
// with the same sentences (the options named as keywords: "peaks: ..." for
// "--peaks: ...").
namespace tsc::python {

namespace py = pybind11;

// A number as a user gives it to the command line: a str as it is, an int
// as its digits, a float as its shortest text that reads back to the same
// double (0.8 -> "0.8", 1e8 -> "1e+08"); TypeError naming `keyword` for
// anything else (a bool too).
std::string NumberText(const py::handle& value, const std::string& keyword);

// A complaint of the command line's checks with its options named as the
// keywords: "--fix b needs --order general" -> "fix b needs order general".
std::string KeywordSentence(const std::string& complaint);

// temperature_unit, columns ((I, J) or "I,J", or None) and invert.
analysis::CurveReadOptions ReadOptionsFrom(const py::handle& unit, const py::handle& columns,
                                           bool invert);
// The same from the keywords of that name in `keywords` (absent or None: "K", None, False).
analysis::CurveReadOptions ReadOptionsFrom(const py::dict& keywords);

// The options of a fit from the keywords in `options` (absent or None: the
// command line's default), for the curves named `files`; ValueError with the
// command line's sentence where it refuses them.
cli::FitCommandOptions FitOptionsFrom(const py::dict& options,
                                      const std::vector<std::string>& files);

}  // namespace tsc::python
