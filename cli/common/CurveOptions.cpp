/*
 * Registers the curve-reading options on a CLI11 app as raw text, then turns that text into the
 * analysis's CurveReadOptions, so the parse only collects strings and every check happens
 * afterwards in one place. AddReadOptions must have run on the app whose parse fills `raw` before
 * CheckedReadOptions reads it; each bad value becomes a Complaint that names its option.
 */
#include "cli/common/CurveOptions.h"

#include "cli/common/OptionValues.h"

namespace tsc::cli {

namespace {

// More columns than any measurement has, fewer than an int holds.
constexpr int kMostColumns = 1000000;
// More curves than a file of points could hold, fewer than an int holds.
constexpr int kMostCurves = 1000000;

}  // namespace

void AddReadOptions(CLI::App& app, RawReadOptions& raw) {
    app.add_option("--temperature-unit", raw.unit, "K (default) or C")->type_name("UNIT");
    app.add_option("--columns", raw.columns,
                   "1-based columns of temperature and current (default: the first two numeric)")
        ->type_name("I,J");
    app.add_flag("--invert", raw.invert, "negate the currents (depolarisation measurements)");
    app.add_option("--curve", raw.curve,
                   "in a file of several curves (a fit over several curves saved as CSV),\n"
                   "the curve to read, counted from 1")
        ->type_name("N");
}

analysis::CurveReadOptions CheckedReadOptions(const RawReadOptions& raw) {
    analysis::CurveReadOptions read;
    // `raw.unit` starts as "K", so the unit is Kelvin unless the option says otherwise.
    read.unit = OneOf<analysis::TemperatureUnit>(
        "--temperature-unit", raw.unit,
        {{"K", analysis::TemperatureUnit::Kelvin}, {"C", analysis::TemperatureUnit::Celsius}});
    read.invert = raw.invert;
    // An empty --curve leaves read.curve as CurveReadOptions sets it; "0", "2.0" or "-1" fail in
    // WholeNumber.
    if (!raw.curve.empty())
        read.curve = static_cast<std::size_t>(WholeNumber("--curve", raw.curve, 1, kMostCurves));
    if (!raw.columns.empty()) {
        // "2" or "2,3,4" give one or three pieces and fail here; "2," gives two pieces with an
        // empty second one, which WholeNumber rejects.
        const std::vector<std::string> parts = SplitAt(raw.columns, ',');
        if (parts.size() != 2)
            throw Complaint{"--columns: expected two column numbers I,J, got '" + raw.columns +
                            "'"};
        // The numbers are passed on 1-based, as typed.
        read.columns = {WholeNumber("--columns", parts[0], 1, kMostColumns),
                        WholeNumber("--columns", parts[1], 1, kMostColumns)};
        if (read.columns->first == read.columns->second)
            throw Complaint{"--columns: temperature and current need two different columns"};
    }
    return read;
}

}  // namespace tsc::cli
