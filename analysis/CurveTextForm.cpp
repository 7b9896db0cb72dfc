/*
 * Works out how a curve file's lines are laid out and cuts each line into trimmed text fields.
 * SplitIntoLines numbers the lines, RecogniseForm looks at no more than the first 20 lines it is
 * given and picks the separator, decimal comma and listing form, and SplitFields cuts each line by
 * that form. Comma, semicolon and tab lines go through libcsv in strict mode; blank-separated
 * lines are split here.
 */
#include "CurveTextForm.h"

#include <csv.h>

#include <algorithm>
#include <cstring>

#include "CurveNumber.h"

namespace tsc::analysis {

namespace {

// Stripped only at the very start of the text, before the lines are cut.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// Enough lines to see past a header and a few odd lines; the rest must follow suit.
constexpr std::size_t kLinesLookedAt = 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Runs of spaces and tabs of any length separate fields, and leading or trailing blanks give no
// empty field: "  200\t 1.5 " gives "200" and "1.5".
std::vector<std::string> BlankSeparatedFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            fields.emplace_back(line.substr(start, i - start));
    }
    return fields;
}

// Matches "200  [k]  1.2E-20  [A]": exactly four fields, with the unit markers second and fourth;
// the numbers themselves are not checked here.
bool IsListingPointLine(const std::vector<std::string>& fields) {
    return fields.size() == 4 && fields[1] == "[k]" && fields[3] == "[A]";
}

bool IsListingPointLine(std::string_view line) {
    return IsListingPointLine(BlankSeparatedFields(line));
}

// True for "200 1,5E-12": two or more blank-separated fields, each read as a number with a decimal
// comma. "200,1.5" is a single field and "200, 1.5" has a field ending in a comma, so both fail
// and such files keep ',' as the separator.
bool AreNumbersWithDecimalCommas(std::string_view line) {
    if (line.find(',') == std::string_view::npos)
        return false;
    const std::vector<std::string> fields = BlankSeparatedFields(line);
    return fields.size() >= 2 &&
           std::all_of(fields.begin(), fields.end(), [](const std::string& field) {
               return ParseCurveNumber(field, true).has_value();
           });
}

// libcsv hands over each field and each end of a record through these.
struct CsvLineFields {
    std::vector<std::string> fields;
};

// Each field is trimmed of spaces and tabs; a null field pointer is stored as an empty field.
void OnCsvField(void* field, std::size_t length, void* data) {
    auto* collected = static_cast<CsvLineFields*>(data);
    const char* text = field ? static_cast<const char*>(field) : "";
    collected->fields.emplace_back(Trimmed(std::string_view(text, field ? length : 0)));
}

// Each parse covers one line, so the end of a record needs no action.
void OnCsvRecordEnd(int, void*) {}

// With tab as the separator a tab must not be skipped as padding.
int IsPaddingBlank(unsigned char c) {
    return c == ' ';
}

// Strict parsing with the strict finish rejects broken quoting, including a quote left open at the
// line's end, and gives nullopt. Running out of memory is thrown as std::bad_alloc, after the
// parser is freed.
std::optional<std::vector<std::string>> DelimitedFields(std::string_view line, char delimiter) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw std::bad_alloc();
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    if (delimiter == '\t')
        csv_set_space_func(&parser, IsPaddingBlank);
    CsvLineFields collected;
    const bool parsed = csv_parse(&parser, line.data(), line.size(), OnCsvField, OnCsvRecordEnd,
                                  &collected) == line.size() &&
                        csv_fini(&parser, OnCsvField, OnCsvRecordEnd, &collected) == 0;
    const bool outOfMemory = csv_error(&parser) == CSV_ENOMEM;
    csv_free(&parser);
    if (outOfMemory)
        throw std::bad_alloc();
    if (!parsed)
        return std::nullopt;
    return std::move(collected.fields);
}

}  // namespace

// For "a\r\nb\rc\n" the lines are 1 "a", 2 "b" and 3 "c": a CR LF pair counts as one break, and a
// final break adds no empty line.
std::vector<TextLine> SplitIntoLines(std::string_view text) {
    if (text.starts_with(kUtf8ByteOrderMark))
        text.remove_prefix(kUtf8ByteOrderMark.size());
    std::vector<TextLine> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.push_back({lines.size() + 1, text.substr(start, i - start)});
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back({lines.size() + 1, text.substr(start)});
    return lines;
}

bool IsSkippedLine(std::string_view line) {
    line = Trimmed(line);
    return line.empty() || line.front() == '#';
}

CurveTextForm RecogniseForm(const std::vector<TextLine>& dataLines) {
    // With no lines, count is 0: every any() is false but the tab test holds vacuously, so the tab
    // form is returned.
    const std::size_t count = std::min(dataLines.size(), kLinesLookedAt);
    const auto any = [&](auto predicate) {
        return std::any_of(dataLines.begin(), dataLines.begin() + count,
                           [&](const TextLine& line) { return predicate(line.text); });
    };
    const auto contains = [](char c) {
        return [c](std::string_view text) { return text.find(c) != std::string_view::npos; };
    };

    // A ';' on any line wins over tabs on every line, and a decimal comma is allowed in every form
    // except the plain comma one.
    if (any([](std::string_view text) { return IsListingPointLine(text); }))
        return {FieldSeparator::Blanks, true, true};
    if (any(contains(';')))
        return {FieldSeparator::Semicolon, true, false};
    // Aligned columns often mix tabs and blanks; only a tab on every line makes
    // the tab the separator, with its empty fields and fields holding blanks.
    if (std::all_of(dataLines.begin(), dataLines.begin() + count,
                    [&](const TextLine& line) { return contains('\t')(line.text); }))
        return {FieldSeparator::Tab, true, false};
    if (any(contains(','))) {
        if (any(AreNumbersWithDecimalCommas))
            return {FieldSeparator::Blanks, true, false};
        return {FieldSeparator::Comma, false, false};
    }
    return {FieldSeparator::Blanks, false, false};
}

std::optional<std::vector<std::string>> SplitFields(std::string_view line,
                                                    const CurveTextForm& form) {
    switch (form.separator) {
        case FieldSeparator::Comma:
            return DelimitedFields(line, ',');
        case FieldSeparator::Semicolon:
            return DelimitedFields(line, ';');
        case FieldSeparator::Tab:
            return DelimitedFields(line, '\t');
        case FieldSeparator::Blanks:
            break;
    }
    std::vector<std::string> fields = BlankSeparatedFields(line);
    // In the listing only point lines give fields, and of those only the two numbers: "200 [k]
    // 1.2E-20 [A]" gives "200" and "1.2E-20".
    if (!form.listing)
        return fields;
    if (!IsListingPointLine(fields))
        return std::nullopt;
    return std::vector<std::string>{fields[0], fields[2]};
}

}  // namespace tsc::analysis
