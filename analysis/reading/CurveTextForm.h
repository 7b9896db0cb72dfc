#pragma once

#include <cstddef>
#include <functional>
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

// Lines that hold no data: empty, blanks only, or a comment starting with '#'.
bool IsSkippedLine(std::string_view line);

enum class FieldSeparator { Comma, Semicolon, Tab, Blanks };

struct CurveTextForm {
    FieldSeparator separator = FieldSeparator::Blanks;
    // "1,5" reads as 1.5; where ',' separates the fields, only in quoted fields (FieldNumber)
    bool decimalComma = false;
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

// Where commas separate the fields, "200,5,0,000000e+00" may be four columns as
// well as two numbers written with decimal commas, and nothing in the line says
// which. Such a line is returned, the first among those RecogniseForm looks at:
//  - its numbers, once neighbours "integer,digits" are joined, are as many as
//    the title row above the data names ("T,I" over "399,63,2");
//  - every line of only numbers pairs up as "integer,digits" (four fields or
//    more) and some pair's digits are written as no column would be: with a
//    leading zero before more ("05", "000000e+00") or an exponent ("5E-12");
//  - every line of only numbers joins into two (a temperature and a current)
//    and no title row counts its fields as columns.
// A title row that counts the fields, or a chosen column beyond those the
// joined line would have (highestColumnChosen, 1-based, 0 for none), settles
// it as columns. nullopt in the other forms.
//   "200,5,0,000000e+00"          -> that line       "200,5,1,5E-12" -> that line
//   "399,63,2" ; "T,I\n399,63,2"  -> that line
//   "T,I,R\n399,63,2" ; "200,1e-12" ; "\"200,5\",\"1,5\"" -> nullopt
std::optional<TextLine> FirstAmbiguousCommaLine(const std::vector<TextLine>& dataLines,
                                                const CurveTextForm& form,
                                                std::size_t highestColumnChosen = 0);

// Hands the line's fields in that form to `onField(index, text)` one after the
// other, trimmed of blanks, quoted fields ("a;b", "say ""x""") unquoted, and
// returns how many there were. nullopt when the quoting is broken, or, in the
// listing, when the line is not a point line (whose fields are T and I). Only
// the field being handed over is held, so a line of many columns costs no more
// than its longest field.
std::optional<std::size_t> VisitFields(
    std::string_view line, const CurveTextForm& form,
    const std::function<void(std::size_t index, std::string_view field)>& onField);

// The number a field of a line in that form holds (ParseCurveNumber). Where
// commas separate the fields, a field that holds one was quoted to protect it,
// so that comma is a decimal comma: "\"200,5\",\"1,5\"" reads as 200.5 and 1.5.
std::optional<double> FieldNumber(std::string_view field, const CurveTextForm& form);

// Whether the field is meant as a number, whether or not it reads as one: a
// number (FieldNumber), or one beyond a double's range ("1e-400").
bool IsMeantAsNumber(std::string_view field, const CurveTextForm& form);

// Whether the field starts as a number does: a digit, or a sign or a point and
// then a digit ("0x10", "-5V", ".5e"). Such a field that is no number is data
// the reader failed to understand rather than a word of a header.
bool StartsLikeNumber(std::string_view field);

}  // namespace tsc::analysis
