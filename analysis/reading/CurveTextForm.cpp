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

// The numbers a comma-separated line is made of, and how many of its
// neighbouring fields could be one number with a decimal comma ("200" "5" as
// 200,5); see FirstAmbiguousCommaLine.
struct CommaPairing {
    bool onlyNumbers = true;  // no field is a word, an empty cell or a quoted text
    std::size_t fields = 0;
    bool pairs = false;  // every field is in an "integer,digits" pair
    // The most pairs that can be joined at once, neighbours without overlap.
    std::size_t joinable = 0;
    bool allWhole = true;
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
    // Joins over the fields so far, with and without the last field in a join.
    std::size_t joinsBefore = 0;
    std::size_t joinsNow = 0;
    bool previousWhole = false;
    const std::optional<std::size_t> count =
        VisitFields(line, form, [&](std::size_t index, std::string_view field) {
            if (field.find(',') != std::string_view::npos || !IsMeantAsNumber(field, form))
                pairing.onlyNumbers = false;
            bool fieldTelling = false;
            const bool fraction = IsFractionPart(field, fieldTelling);
            pairsSoFar = pairsSoFar && (index % 2 == 0 ? IsWhole(field) : fraction);
            if (index % 2 == 1 && fraction)
                telling = telling || fieldTelling;
            const std::size_t joins =
                std::max(joinsNow, previousWhole && fraction ? joinsBefore + 1 : 0);
            joinsBefore = joinsNow;
            joinsNow = joins;
            previousWhole = IsWhole(field);
            pairing.allWhole = pairing.allWhole && previousWhole;
        });
    if (!count) {
        pairing.onlyNumbers = false;
        return pairing;
    }
    pairing.fields = *count;
    pairing.joinable = joinsNow;
    pairing.pairs = pairsSoFar && *count >= 4 && *count % 2 == 0;
    pairing.telling = pairing.pairs && telling;
    return pairing;
}

// Whether joining pairs can make the line `target` numbers: the same data
// written with decimal commas between commas.
bool JoinsInto(const CommaPairing& pairing, std::size_t target) {
    return target >= 2 && pairing.fields > target && pairing.joinable >= pairing.fields - target;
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
                                                const CurveTextForm& form,
                                                std::size_t highestColumnChosen) {
    if (form.separator != FieldSeparator::Comma)
        return std::nullopt;
    const std::size_t count = std::min(dataLines.size(), kLinesLookedAt);
    // The columns the title row above the data names, 0 without one.
    std::size_t titled = 0;
    bool sawNumbers = false;
    std::optional<TextLine> firstTelling;
    std::optional<TextLine> firstJoinable;
    bool allPair = true;
    bool allJoin = true;
    for (std::size_t i = 0; i < count; ++i) {
        const CommaPairing pairing = PairUp(dataLines[i].text, form);
        if (!pairing.onlyNumbers) {
            // A header, a note, a line of words; the last one above the data titles it.
            if (!sawNumbers && pairing.fields >= 2)
                titled = pairing.fields;
            continue;
        }
        sawNumbers = true;
        // More numbers than titles, as many once decimal commas are joined.
        if (titled > highestColumnChosen && JoinsInto(pairing, titled))
            return dataLines[i];
        allPair = allPair && pairing.pairs;
        if (pairing.telling && !firstTelling)
            firstTelling = dataLines[i];
        const bool confirmed = titled == pairing.fields || highestColumnChosen > 2;
        allJoin = allJoin && !confirmed && pairing.allWhole && JoinsInto(pairing, 2);
        if (!firstJoinable)
            firstJoinable = dataLines[i];
    }
    if (allPair && firstTelling)
        return firstTelling;
    // Whole numbers only, that are a temperature and a current once joined, and
    // no title row that counts them as columns: "399,63,2" is 399 K and 63.2
    // as likely as three columns.
    if (allJoin && firstJoinable)
        return firstJoinable;
    return std::nullopt;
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
