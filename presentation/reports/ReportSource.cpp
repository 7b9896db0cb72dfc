/*
 * Describes where a saved fit came from: the program name and the settings the user asked for,
 * written as JSON members or as CSV comment lines. NamesOf turns the optional peak count, the
 * optional background and the three fix flags into text once. Both writers take their text from
 * it, so "auto" and the fixed list read the same in either form.
 */
#include "presentation/reports/ReportSource.h"

#include <algorithm>
#include <vector>

#include "presentation/numbers/ReportNumbers.h"
#include "presentation/reports/ReportText.h"

namespace tsc {

namespace {

// What the user asked for, as names; "auto" where the fit was left to choose.
struct AskedNames {
    std::string peaks, background, fixed;
    std::vector<std::string> fixedNames;
};

AskedNames NamesOf(const analysis::FitSettings& asked) {
    AskedNames names;
    // An unset option is left to the fit and written "auto". For example, a peak count of 3 gives
    // "3".
    names.peaks = asked.peakCount ? std::to_string(*asked.peakCount) : "auto";
    names.background =
        asked.background ? std::string(analysis::BackgroundName(*asked.background)) : "auto";
    if (asked.fixE)
        names.fixedNames.push_back("E");
    if (asked.fixV)
        names.fixedNames.push_back("V");
    if (asked.fixB)
        names.fixedNames.push_back("b");
    // The fixed names follow the order E, V, b, so fixE and fixB give "E, b". With nothing fixed
    // the CSV gets "none", while the JSON writes an empty list.
    for (std::size_t i = 0; i < names.fixedNames.size(); ++i)
        names.fixed += (i == 0 ? "" : ", ") + names.fixedNames[i];
    if (names.fixed.empty())
        names.fixed = "none";
    return names;
}

}  // namespace

std::string_view ReportProgram() {
    // Adjacent literals join at compile time, so TSCSIM_VERSION must expand to a string literal.
    // The view points at static storage and stays valid.
    return "tscsim " TSCSIM_VERSION;
}

std::string JsonAskedSettings(const analysis::FitSettings& asked) {
    const AskedNames names = NamesOf(asked);
    return "\"area_mm2\": " + JsonNumber(asked.area_mm2) +
           ", \"order\": " + JsonString(analysis::OrderName(asked.order)) +
           ", \"peaks\": " + (asked.peakCount ? names.peaks : JsonString(names.peaks)) +
           ", \"background\": " + JsonString(names.background) +
           ", \"weights\": " + JsonString(analysis::WeightingName(asked.weights)) +
           ", \"energy_range_eV\": " + JsonArray({asked.energy_eV.low, asked.energy_eV.high}) +
           ", \"frequency_range_per_s\": " +
           JsonArray({asked.frequency_per_s.low, asked.frequency_per_s.high}) +
           ", \"fixed\": " + JsonStrings(names.fixedNames);
}

std::string CsvCommentLine(std::string_view key, const std::string& value) {
    std::string line = value;
    // Every byte below 0x20, tab included, becomes '?'. The unsigned cast keeps UTF-8 bytes of
    // 0x80 and above, such as those in "mm²", from counting as control bytes. The key is left
    // unchanged.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
    return "# " + std::string(key) + ": " + line + "\n";
}

std::string CsvAskedSettings(const analysis::FitSettings& asked) {
    const AskedNames names = NamesOf(asked);
    return CsvCommentLine("area", CsvNumber(asked.area_mm2) + " mm²") +
           CsvCommentLine("order", std::string(analysis::OrderName(asked.order))) +
           CsvCommentLine("peaks", names.peaks) + CsvCommentLine("background", names.background) +
           CsvCommentLine("weights", std::string(analysis::WeightingName(asked.weights))) +
           CsvCommentLine("energy range", CsvNumber(asked.energy_eV.low) + " to " +
                                              CsvNumber(asked.energy_eV.high) + " eV") +
           CsvCommentLine("frequency range", CsvNumber(asked.frequency_per_s.low) + " to " +
                                                 CsvNumber(asked.frequency_per_s.high) + " 1/s") +
           CsvCommentLine("fixed", names.fixed);
}

}  // namespace tsc
