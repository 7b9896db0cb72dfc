#include "analysis/reading/CurveTextForm.h"

#include <csv.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "analysis/reading/CurveNumber.h"

namespace tsc::analysis {

namespace {

// Enough lines to see past a header and a few odd lines; the rest must follow suit.
constexpr std::size_t kLinesLookedAt = 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Calls onField(index, field) for each field; returns the count.
template <typename OnField>
std::size_t VisitBlankSeparatedFields(std::string_view line, OnField&& onField) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            onField(count++, line.substr(start, i - start));
    }
    return count;
}

std::vector<std::string_view> BlankSeparatedFields(std::string_view line) {
    std::vector<std::string_view> fields;
    VisitBlankSeparatedFields(
        line, [&](std::size_t, std::string_view field) { fields.push_back(field); });
    return fields;
}

// "200  [k]       1.2E-20  [A]": T and I are fields 0 and 2.
bool IsListingPointLine(const std::vector<std::string_view>& fields) {
    return fields.size() == 4 && fields[1] == "[k]" && fields[3] == "[A]";
}

bool IsListingPointLine(std::string_view line) {
    return IsListingPointLine(BlankSeparatedFields(line));
}

bool AreNumbersWithDecimalCommas(std::string_view line) {
    if (line.find(',') == std::string_view::npos)
        return false;
    const std::vector<std::string_view> fields = BlankSeparatedFields(line);
    return fields.size() >= 2 &&
           std::all_of(fields.begin(), fields.end(), [](std::string_view field) {
               return ParseCurveNumber(field, true).has_value();
           });
}

// libcsv hands over each field and each end of a record through these.
struct CsvVisit {
    const std::function<void(std::size_t, std::string_view)>* onField;
    std::size_t count = 0;
};

void OnCsvField(void* field, std::size_t length, void* data) {
    auto* visit = static_cast<CsvVisit*>(data);
    const std::string_view text =
        field ? std::string_view(static_cast<const char*>(field), length) : std::string_view();
    (*visit->onField)(visit->count++, Trimmed(text));
}

void OnCsvRecordEnd(int, void*) {}

// With tab as the separator a tab must not be skipped as padding.
int IsPaddingBlank(unsigned char c) {
    return c == ' ';
}

std::optional<std::size_t> VisitDelimitedFields(
    std::string_view line, char delimiter,
    const std::function<void(std::size_t, std::string_view)>& onField) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw std::bad_alloc();
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    if (delimiter == '\t')
        csv_set_space_func(&parser, IsPaddingBlank);
    CsvVisit visit{&onField};
    bool parsed = false;
    try {
        parsed = csv_parse(&parser, line.data(), line.size(), OnCsvField, OnCsvRecordEnd, &visit) ==
                     line.size() &&
                 csv_fini(&parser, OnCsvField, OnCsvRecordEnd, &visit) == 0;
    } catch (...) {
        csv_free(&parser);
        throw;
    }
    const bool outOfMemory = csv_error(&parser) == CSV_ENOMEM;
    csv_free(&parser);
    if (outOfMemory)
        throw std::bad_alloc();
    if (!parsed)
        return std::nullopt;
    return visit.count;
}

// A comma inside a field where commas separate the fields was quoted to be kept.
bool DecimalCommaAllowed(std::string_view field, const CurveTextForm& form) {
    return form.decimalComma ||
           (form.separator == FieldSeparator::Comma && field.find(',') != std::string_view::npos);
}

// The numbers a comma-separated line is made of, as "integer,digits" pairs,
// when it pairs up that way; see FirstAmbiguousCommaLine.
struct CommaPairing {
    bool onlyNumbers = true;  // no field is a word, an empty cell or a quoted text
    bool pairs = false;
    bool telling = false;  // a pair's digits that no column would be written as
};

bool IsWhole(std::string_view field) {
    if (!field.empty() && (field.front() == '+' || field.front() == '-'))
        field.remove_prefix(1);
    return !field.empty() && std::all_of(field.begin(), field.end(), IsDigit);
}

// Digits, then perhaps an exponent: "5", "000000e+00", "5E-12".
bool IsFractionPart(std::string_view field, bool& telling) {
    const std::size_t exponent = field.find_first_of("eE");
    const std::string_view digits = field.substr(0, exponent);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return false;
    if (exponent != std::string_view::npos) {
        std::string_view power = field.substr(exponent + 1);
        if (!power.empty() && (power.front() == '+' || power.front() == '-'))
            power.remove_prefix(1);
        if (power.empty() || !std::all_of(power.begin(), power.end(), IsDigit))
            return false;
        telling = true;
    }
    if (digits.size() > 1 && digits.front() == '0')
        telling = true;
    return true;
}

CommaPairing PairUp(std::string_view line, const CurveTextForm& form) {
    CommaPairing pairing;
    bool pairsSoFar = true;
    bool telling = false;
    const std::optional<std::size_t> count =
        VisitFields(line, form, [&](std::size_t index, std::string_view field) {
            if (field.find(',') != std::string_view::npos || !IsMeantAsNumber(field, form))
                pairing.onlyNumbers = false;
            pairsSoFar =
                pairsSoFar && (index % 2 == 0 ? IsWhole(field) : IsFractionPart(field, telling));
        });
    if (!count) {
        pairing.onlyNumbers = false;
        return pairing;
    }
    pairing.pairs = pairsSoFar && *count >= 4 && *count % 2 == 0;
    pairing.telling = pairing.pairs && telling;
    return pairing;
}

}  // namespace

bool IsSkippedLine(std::string_view line) {
    line = Trimmed(line);
    return line.empty() || line.front() == '#';
}

CurveTextForm RecogniseForm(const std::vector<TextLine>& dataLines) {
    const std::size_t count = std::min(dataLines.size(), kLinesLookedAt);
    const auto any = [&](auto predicate) {
        return std::any_of(dataLines.begin(), dataLines.begin() + count,
                           [&](const TextLine& line) { return predicate(line.text); });
    };
    const auto contains = [](char c) {
        return [c](std::string_view text) { return text.find(c) != std::string_view::npos; };
    };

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

std::optional<TextLine> FirstAmbiguousCommaLine(const std::vector<TextLine>& dataLines,
                                                const CurveTextForm& form) {
    if (form.separator != FieldSeparator::Comma)
        return std::nullopt;
    std::optional<TextLine> first;
    const std::size_t count = std::min(dataLines.size(), kLinesLookedAt);
    for (std::size_t i = 0; i < count; ++i) {
        const CommaPairing pairing = PairUp(dataLines[i].text, form);
        if (!pairing.onlyNumbers)
            continue;  // a header, a note, a line of words
        if (!pairing.pairs)
            return std::nullopt;
        if (pairing.telling && !first)
            first = dataLines[i];
    }
    return first;
}

std::optional<std::size_t> VisitFields(
    std::string_view line, const CurveTextForm& form,
    const std::function<void(std::size_t index, std::string_view field)>& onField) {
    switch (form.separator) {
        case FieldSeparator::Comma:
            return VisitDelimitedFields(line, ',', onField);
        case FieldSeparator::Semicolon:
            return VisitDelimitedFields(line, ';', onField);
        case FieldSeparator::Tab:
            return VisitDelimitedFields(line, '\t', onField);
        case FieldSeparator::Blanks:
            break;
    }
    if (!form.listing)
        return VisitBlankSeparatedFields(line, onField);
    const std::vector<std::string_view> fields = BlankSeparatedFields(line);
    if (!IsListingPointLine(fields))
        return std::nullopt;
    onField(0, fields[0]);
    onField(1, fields[2]);
    return 2;
}

std::optional<double> FieldNumber(std::string_view field, const CurveTextForm& form) {
    return ParseCurveNumber(field, DecimalCommaAllowed(field, form));
}

bool IsMeantAsNumber(std::string_view field, const CurveTextForm& form) {
    const bool decimalComma = DecimalCommaAllowed(field, form);
    return ParseCurveNumber(field, decimalComma) || IsCurveNumberOutOfRange(field, decimalComma);
}

bool StartsLikeNumber(std::string_view field) {
    if (!field.empty() && (field.front() == '+' || field.front() == '-'))
        field.remove_prefix(1);
    if (!field.empty() && field.front() == '.')
        field.remove_prefix(1);
    return !field.empty() && IsDigit(field.front());
}

}  // namespace tsc::analysis
