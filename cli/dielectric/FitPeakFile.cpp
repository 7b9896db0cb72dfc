/*
 * Reads the JSON that a fit writes and takes one peak's Debye relaxation from it. The whole file
 * is read into memory and parsed by a small recursive JsonParser into a tree of JsonValue. The
 * chosen item of "peaks" is then checked for first order, a positive E, a positive τ0 (from tau0_s
 * or 1/V_per_s) and an optional width. Every failure, whether of the file, the JSON or the peak,
 * is thrown as a FitPeakFileError whose text names the file; NotJson never leaves this file.
 */
#include "cli/dielectric/FitPeakFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace tsc::cli {

namespace {

// A fit's JSON is a few kilobytes; anything far larger is not one.
constexpr std::size_t kLargestFitFile = std::size_t{16} << 20;
// Deeper nesting than any fit writes ends the reading before the stack does.
constexpr int kDeepestNesting = 64;

// Just enough of JSON for a fit's own output: objects, arrays, strings,
// numbers and the three words.
struct JsonValue {
    // A Boolean keeps only its kind, since nothing read here needs true or false; Null is also the
    // kind of a default-constructed value.
    enum class Kind { Null, Boolean, Number, String, Array, Object } kind = Kind::Null;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    // A repeated key keeps the last value parsed, because Value assigns over the earlier one.
    std::map<std::string, JsonValue> members;

    // The pointer points into `members` and stays valid while this value lives unchanged.
    const JsonValue* member(const std::string& key) const {
        const auto found = members.find(key);
        return found == members.end() ? nullptr : &found->second;
    }
};

struct NotJson {};

class JsonParser {
public:
    // Only a reference is kept, so `text` must outlive the parser, as it does for the temporary
    // parser in ReadFitPeakRelaxation.
    explicit JsonParser(const std::string& text) : m_text(text) {}

    JsonValue Document() {
        JsonValue value = Value(0);
        SkipBlanks();
        // Only blanks may follow the one top-level value: "{} x" is NotJson.
        if (m_at != m_text.size())
            throw NotJson{};
        return value;
    }

private:
    void SkipBlanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' ||
                                        m_text[m_at] == '\r' || m_text[m_at] == '\t'))
            ++m_at;
    }

    bool Take(char c) {
        SkipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    void Expect(char c) {
        if (!Take(c))
            throw NotJson{};
    }

    // No blanks are skipped here, because Value calls this right after SkipBlanks. compare stops
    // at the end of the text, so "nul" at the end fails; in "nullx" the word is taken and the
    // leftover "x" fails later.
    bool TakeWord(const char* word) {
        const std::string_view w(word);
        if (m_text.compare(m_at, w.size(), w) != 0)
            return false;
        m_at += w.size();
        return true;
    }

    std::string String() {
        Expect('"');
        std::string text;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            char c = m_text[m_at++];
            // The escaped character is kept as itself, so \" keeps a quote inside the string and
            // \n is stored as 'n'.
            if (c == '\\') {
                if (m_at >= m_text.size())
                    throw NotJson{};
                c = m_text[m_at++];
                // Escapes matter to no key or value read here; they are kept
                // only well enough to skip past them.
                if (c == 'u') {
                    // The four hex digits are skipped without being checked; if they run past the
                    // end, the loop stops and the test below throws.
                    m_at += 4;
                    c = '?';
                }
            }
            text += c;
        }
        if (m_at >= m_text.size())
            throw NotJson{};
        ++m_at;
        return text;
    }

    JsonValue Value(int depth) {
        // The root is at depth 0, so up to 65 nested levels are read.
        if (depth > kDeepestNesting)
            throw NotJson{};
        SkipBlanks();
        if (m_at >= m_text.size())
            throw NotJson{};
        JsonValue value;
        const char c = m_text[m_at];
        if (c == '{') {
            ++m_at;
            value.kind = JsonValue::Kind::Object;
            // This handles "{}"; a trailing comma, as in {"a":1,}, fails in String's Expect.
            if (Take('}'))
                return value;
            do {
                SkipBlanks();
                std::string key = String();
                Expect(':');
                value.members[key] = Value(depth + 1);
            } while (Take(','));
            Expect('}');
        } else if (c == '[') {
            ++m_at;
            value.kind = JsonValue::Kind::Array;
            if (Take(']'))
                return value;
            do
                value.items.push_back(Value(depth + 1));
            while (Take(','));
            Expect(']');
        } else if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = String();
        } else if (TakeWord("null")) {
            value.kind = JsonValue::Kind::Null;
        } else if (TakeWord("true") || TakeWord("false")) {
            value.kind = JsonValue::Kind::Boolean;
        } else {
            value.kind = JsonValue::Kind::Number;
            const char* begin = m_text.data() + m_at;
            // Anything not taken above ends up here: "tru" parses as no number and fails, and an
            // out-of-range number such as 1e999 returns an error and is NotJson too.
            const auto [end, fault] =
                std::from_chars(begin, m_text.data() + m_text.size(), value.number);
            if (fault != std::errc() || end == begin)
                throw NotJson{};
            m_at += static_cast<std::size_t>(end - begin);
        }
        return value;
    }

    const std::string& m_text;
    std::size_t m_at = 0;
};

std::optional<double> NumberOf(const JsonValue& peak, const char* key) {
    const JsonValue* value = peak.member(key);
    // A value that is not a number, or not finite, counts as absent.
    if (value && value->kind == JsonValue::Kind::Number && std::isfinite(value->number))
        return value->number;
    return std::nullopt;
}

}  // namespace

FitPeakRelaxation ReadFitPeakRelaxation(const std::string& path, std::optional<int> peak) {
    // Binary mode reads the bytes without newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw FitPeakFileError{path + ": the fit's file cannot be opened."};
    std::string text;
    char block[65536];
    // The short last block is taken too: read fails at the end of the file, but gcount still holds
    // the bytes it got.
    while (file.read(block, sizeof block) || file.gcount() > 0) {
        text.append(block, static_cast<std::size_t>(file.gcount()));
        // The size is checked after each block, so at most one block beyond the limit is read
        // before the reading stops.
        if (text.size() > kLargestFitFile)
            throw FitPeakFileError{path + ": far larger than a fit's JSON; is it the right file?"};
    }
    // bad() means a read error; reaching the end of the file sets only eof and fail, which are
    // expected here.
    if (file.bad())
        throw FitPeakFileError{path + ": the fit's file cannot be read."};

    JsonValue root;
    try {
        root = JsonParser(text).Document();
    } catch (const NotJson&) {
        throw FitPeakFileError{path +
                               ": not JSON; --from takes what 'tscsim-cli fit --format "
                               "json' writes."};
    }
    const JsonValue* peaks = root.member("peaks");
    if (!peaks || peaks->kind != JsonValue::Kind::Array)
        throw FitPeakFileError{path +
                               ": no \"peaks\" list, so not a fit's JSON; --from takes "
                               "what 'tscsim-cli fit --format json' writes."};
    const std::size_t count = peaks->items.size();
    if (count == 0)
        throw FitPeakFileError{path + ": the fit found no peak."};
    // Without --peak, a single peak is taken and several peaks need a choice; both --peak errors
    // pass true as the error's second argument.
    if (!peak && count > 1)
        throw FitPeakFileError{path + ": the fit has " + std::to_string(count) +
                                   " peaks; choose one with --peak N (1 to " +
                                   std::to_string(count) + ").",
                               true};
    const int chosen = peak.value_or(1);
    // With 3 peaks, --peak 4 or --peak 0 ends up here.
    if (chosen < 1 || static_cast<std::size_t>(chosen) > count)
        throw FitPeakFileError{
            "--peak: the fit in " + path + " has " +
                (count == 1 ? std::string("one peak") : std::to_string(count) + " peaks") +
                ", so there is no peak " + std::to_string(chosen) + ".",
            true};
    const JsonValue& item = peaks->items[static_cast<std::size_t>(chosen - 1)];
    const std::string name = path + ": peak " + std::to_string(chosen);
    // Only a string "order" other than "first" is rejected; a peak without an "order", or with one
    // that is not a string, passes.
    if (const JsonValue* order = item.member("order");
        order && order->kind == JsonValue::Kind::String && order->text != "first")
        throw FitPeakFileError{name + " is of " + order->text +
                               " order; a Debye relaxation is a first-order peak."};

    FitPeakRelaxation relaxation;
    const std::optional<double> E = NumberOf(item, "E_eV");
    // NumberOf has already dropped non-finite values, so this rejects zero and negatives.
    if (!E || !(*E > 0))
        throw FitPeakFileError{name + " has no positive \"E_eV\"."};
    relaxation.E_eV = *E;
    // tau0_s is used when it is positive; otherwise V_per_s is used, and 1e12 per second gives τ0
    // = 1e-12 s.
    if (const std::optional<double> tau0 = NumberOf(item, "tau0_s"); tau0 && *tau0 > 0) {
        relaxation.tau0_s = *tau0;
    } else if (const std::optional<double> V = NumberOf(item, "V_per_s"); V && *V > 0) {
        relaxation.tau0_s = 1 / *V;
    } else {
        throw FitPeakFileError{name + " has neither a positive \"tau0_s\" nor \"V_per_s\"."};
    }
    // A V so small that 1/V overflows, such as 1e-309, gives an infinite τ0, which is stopped
    // here.
    if (!(relaxation.tau0_s > 0) || !std::isfinite(relaxation.tau0_s))
        throw FitPeakFileError{name + ": τ0 = 1/V is not a number to compute with."};
    // A width that is absent or not a finite number leaves FitPeakRelaxation's default; a width of
    // zero is taken.
    if (const std::optional<double> width = NumberOf(item, "E_width_eV")) {
        if (*width < 0)
            throw FitPeakFileError{name + " has a negative \"E_width_eV\"."};
        relaxation.width_eV = *width;
    }
    return relaxation;
}

}  // namespace tsc::cli
