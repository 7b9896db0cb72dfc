#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Recognising how a measured-curve file is laid out, and cutting its lines into
// fields. Knows nothing of temperatures or currents: that is MeasuredCurve's.
namespace tsc::analysis {

// One line of the file, without its line break, and its 1-based number.
struct TextLine {
    std::size_t number = 0;
    std::string_view text;
};

// The file's text cut at LF, CR LF or a lone CR, after a UTF-8 byte-order mark.
// Every line is kept, empty ones too, so that the numbers are the editor's.
std::vector<TextLine> SplitIntoLines(std::string_view text);

// Lines that hold no data: empty, blanks only, or a comment starting with '#'.
bool IsSkippedLine(std::string_view line);

enum class FieldSeparator { Comma, Semicolon, Tab, Blanks };

struct CurveTextForm {
    FieldSeparator separator = FieldSeparator::Blanks;
    bool decimalComma = false;  // "1,5" reads as 1.5; never where ',' separates fields
    // The program's own listing: lines "T  [k]       I  [A]", whose two numbers
    // are the fields; any other line is not data.
    bool listing = false;
};

// Decided from the first lines that hold data, in this order:
//   a line "200  [k]       1.2E-20  [A]"         -> the listing (decimal comma allowed)
//   a ';'                                        -> ';' separates, decimal comma allowed
//   a tab on every line                          -> tab separates, decimal comma allowed
//   a ',' and a line of blank-separated numbers
//   written with decimal commas ("200 1,5E-12")  -> blanks separate, decimal comma
//   a ',' otherwise                              -> ',' separates
//   nothing of these                             -> blanks separate
CurveTextForm RecogniseForm(const std::vector<TextLine>& dataLines);

// The line's fields in that form, trimmed of blanks; quoted fields ("a;b",
// "say ""x""") are unquoted. nullopt when the quoting is broken, or, in the
// listing, when the line is not a point line.
std::optional<std::vector<std::string>> SplitFields(std::string_view line,
                                                    const CurveTextForm& form);

}  // namespace tsc::analysis
