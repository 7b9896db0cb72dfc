/*
 * Adds to a CLI11 app the options that initial-rise and shape share. Each option is bound to a
 * string the caller owns, and that string must outlive the parse. TableOrJson later reads
 * --format, accepting only table or json.
 */
#include "cli/methods/MethodOptions.h"

namespace tsc::cli {

void AddCurveFileOption(CLI::App& app, std::string& file) {
    // required() makes CLI11 report a usage error when no file is given.
    app.add_option("FILE", file,
                   "the measured curve (CSV, tab- or blank-separated columns, "
                   "or tscsim's listing)")
        ->required();
}

void AddCurveAndPeakOptions(CLI::App& app, std::string& file, std::string& peak) {
    AddCurveFileOption(app, file);
    app.add_option("--peak", peak,
                   "the maximum nearest this temperature [K] (default: the highest)")
        ->type_name("Tm");
}

void AddTableOrJsonOption(CLI::App& app, std::string& format) {
    app.add_option("--format", format, "table (default) or json")->type_name("FORMAT");
}

// Any text other than "table" or "json" is rejected by OneOf as a Complaint.
ReportFormat TableOrJson(const std::string& format) {
    return OneOf<ReportFormat>("--format", format,
                               {{"table", ReportFormat::Table}, {"json", ReportFormat::Json}});
}

}  // namespace tsc::cli
