/*
 * Turns the keyword values of the module's Python functions into the text the command line would
 * take, then runs that text through the command line's own checks (CheckedReadOptions,
 * CheckedFitOptions). Numbers become command-line text through NumberText, sequences are joined
 * with ':' or ',' by ListText, and names are taken only as str. FitOptionsFrom refuses any keyword
 * outside kFitKeywords before it reads a value. A cli::Complaint from the checks comes back as
 * ValueError, with its "--option" words rewritten as keyword names by KeywordSentence.
 */
#include "python/module/KeywordOptions.h"

#include <set>

#include "cli/common/CurveOptions.h"
#include "presentation/listing/PointCsv.h"

namespace tsc::python {

namespace {

// A str as it is; a sequence of numbers (or of such sequences, `inner`
// joining their items) joined by `separator`: (0.5, 2) -> "0.5:2".
std::string ListText(const py::handle& value, const std::string& keyword, char separator,
                     char inner = 0) {
    // A str goes through untouched, so "0.5:2" reaches the checks exactly as typed.
    if (py::isinstance<py::str>(value))
        return value.cast<std::string>();
    // A lone number is not joined: 3 -> "3".
    if (!py::isinstance<py::sequence>(value))
        return NumberText(value, keyword);
    std::string text;
    bool first = true;
    // Only two levels: the inner call gets the default inner of 0, so a sequence nested deeper
    // reaches NumberText and raises TypeError. With ',' and ':', ((1.2, 3), (0.9, 5)) gives
    // "1.2:3,0.9:5". A str item is kept as it is.
    for (const py::handle item : value) {
        if (!first)
            text += separator;
        first = false;
        text += inner != 0 && py::isinstance<py::sequence>(item) && !py::isinstance<py::str>(item)
                    ? ListText(item, keyword, inner)
                    : NumberText(item, keyword);
    }
    return text;
}

// A keyword's text, "" when it was not given (or None); an empty text given
// is refused, as the command line refuses an empty value.
std::string Given(const py::dict& options, const char* keyword,
                  std::string (*text)(const py::handle&, const std::string&)) {
    // Absent and None both give "", the same text as a keyword that was never written.
    if (!options.contains(keyword) || options[keyword].is_none())
        return {};
    std::string value = text(options[keyword], keyword);
    // An empty str, or an empty tuple (ListText joins nothing), lands here: heating_rate=() is
    // refused.
    if (value.empty())
        throw py::value_error(std::string(keyword) + ": expected a value, got ''");
    return value;
}

// Unlike NumberText, a number is not accepted: order=2 raises TypeError.
std::string Word(const py::handle& value, const std::string& keyword) {
    if (!py::isinstance<py::str>(value))
        throw py::type_error(keyword + ": expected a str, got " +
                             py::repr(value).cast<std::string>());
    return value.cast<std::string>();
}

std::string Range(const py::handle& value, const std::string& keyword) {
    return ListText(value, keyword, ':');
}

std::string Rates(const py::handle& value, const std::string& keyword) {
    return ListText(value, keyword, ',');
}

std::string Starts(const py::handle& value, const std::string& keyword) {
    return ListText(value, keyword, ',', ':');
}

// A str or a single number only; a list goes to NumberText and raises TypeError.
std::string Peaks(const py::handle& value, const std::string& keyword) {
    return py::isinstance<py::str>(value) ? value.cast<std::string>() : NumberText(value, keyword);
}

// Any keyword missing from this set makes FitOptionsFrom raise TypeError before any value is
// converted.
const std::set<std::string> kFitKeywords = {"heating_rate",
                                            "peaks",
                                            "area",
                                            "order",
                                            "kind",
                                            "distribution",
                                            "background",
                                            "energy_range",
                                            "frequency_range",
                                            "usual_frequency",
                                            "weights",
                                            "start",
                                            "fix",
                                            "temperature_unit",
                                            "columns",
                                            "invert"};

}  // namespace

std::string NumberText(const py::handle& value, const std::string& keyword) {
    if (py::isinstance<py::str>(value))
        return value.cast<std::string>();
    // bool is tested first because Python's bool is a subclass of int; otherwise True would pass
    // through py::str as "True".
    if (py::isinstance<py::bool_>(value) ||
        !(py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value)))
        throw py::type_error(keyword + ": expected a number, got " +
                             py::repr(value).cast<std::string>());
    // An int goes through Python's str, so a large int keeps all its digits instead of being
    // rounded through a double.
    if (py::isinstance<py::int_>(value))
        return py::str(value).cast<std::string>();
    return ShortestRoundTrip(value.cast<double>());
}

std::string KeywordSentence(const std::string& complaint) {
    std::string sentence;
    for (std::size_t i = 0; i < complaint.size(); ++i) {
        // "--" opens an option only before a lowercase letter and at the start or after a space,
        // so "x--y" and "--5" are copied unchanged.
        const bool optionStart = complaint.compare(i, 2, "--") == 0 && i + 2 < complaint.size() &&
                                 complaint[i + 2] >= 'a' && complaint[i + 2] <= 'z' &&
                                 (i == 0 || complaint[i - 1] == ' ');
        if (!optionStart) {
            sentence += complaint[i];
            continue;
        }
        std::string keyword;
        // Lowercase letters and hyphens make up the option name, and hyphens become underscores:
        // "--energy-range" -> "energy_range".
        for (i += 2; i < complaint.size() &&
                     ((complaint[i] >= 'a' && complaint[i] <= 'z') || complaint[i] == '-');
             ++i)
            keyword += complaint[i] == '-' ? '_' : complaint[i];
        // Steps back so that the outer loop's ++i does not skip the character that ended the name.
        --i;
        // `from` is a word Python keeps for itself: the keyword is from_fit.
        sentence += keyword == "from" ? "from_fit" : keyword;
    }
    return sentence;
}

analysis::CurveReadOptions ReadOptionsFrom(const py::handle& unit, const py::handle& columns,
                                           bool invert) {
    cli::RawReadOptions raw;
    raw.unit = Word(unit, "temperature_unit");
    // None leaves raw.columns as it was; (1, 3) becomes "1,3".
    if (!columns.is_none())
        raw.columns = ListText(columns, "columns", ',');
    raw.invert = invert;
    try {
        return cli::CheckedReadOptions(raw);
    } catch (const cli::Complaint& complaint) {
        throw py::value_error(KeywordSentence(complaint.text));
    }
}

analysis::CurveReadOptions ReadOptionsFrom(const py::dict& keywords) {
    // A keyword that is absent or None takes `otherwise`; reinterpret_borrow takes a new reference
    // to the dict's item.
    const auto given = [&](const char* keyword, py::object otherwise) -> py::object {
        return keywords.contains(keyword) && !keywords[keyword].is_none()
                   ? py::reinterpret_borrow<py::object>(keywords[keyword])
                   : otherwise;
    };
    return ReadOptionsFrom(given("temperature_unit", py::str("K")), given("columns", py::none()),
                           given("invert", py::bool_(false)).cast<bool>());
}

cli::FitCommandOptions FitOptionsFrom(const py::dict& options,
                                      const std::vector<std::string>& files) {
    for (const auto& [key, value] : options)
        if (!kFitKeywords.contains(py::str(key).cast<std::string>()))
            throw py::type_error("unexpected keyword " + py::repr(key).cast<std::string>());
    cli::RawFitOptions raw;
    raw.files = files;
    raw.heatingRate = Given(options, "heating_rate", Rates);
    raw.peaks = Given(options, "peaks", Peaks);
    raw.area = Given(options, "area", NumberText);
    raw.energyRange = Given(options, "energy_range", Range);
    raw.frequencyRange = Given(options, "frequency_range", Range);
    raw.usualFrequency = Given(options, "usual_frequency", Range);
    raw.start = Given(options, "start", Starts);
    // These five must be str. A field is assigned only when its keyword is given, so otherwise it
    // keeps its default.
    for (const auto& [field, keyword] :
         {std::pair{&raw.order, "order"}, std::pair{&raw.kind, "kind"},
          std::pair{&raw.background, "background"}, std::pair{&raw.weights, "weights"},
          std::pair{&raw.distribution, "distribution"}})
        if (const std::string word = Given(options, keyword, Word); !word.empty())
            *field = word;
    if (options.contains("fix") && !options["fix"].is_none()) {
        const py::handle fix = options["fix"];
        // A single str is one name. Any other value is iterated, and each item must be a str:
        // fix=("b", "s") gives two names.
        if (py::isinstance<py::str>(fix))
            raw.fixed.push_back(fix.cast<std::string>());
        else
            for (const py::handle name : fix)
                raw.fixed.push_back(Word(name, "fix"));
    }
    try {
        return cli::CheckedFitOptions(raw);
    } catch (const cli::Complaint& complaint) {
        throw py::value_error(KeywordSentence(complaint.text));
    }
}

}  // namespace tsc::python
