/*
 * Turns the curve reader's fault record into one-line English and Japanese messages that name the
 * file and, when the line number is not 0, the line. CurveReadErrorEnglish and
 * CurveReadErrorJapanese build the location prefix from the facts' file and line. They then hand
 * the facts to EnglishWhat or JapaneseWhat, whose switch on the fault picks the sentence and fills
 * it from the facts' fields. Any piece of file text goes through QuotedFileText, which walks it
 * one UTF-8 character at a time with Utf8CharacterLength. It copies printable characters, writes
 * control characters and invalid bytes as \xNN, and stops after kQuotedCharacters characters.
 * JapaneseReason replaces the C library's English wording for the commonest errno values.
 */
#include "presentation/messages/CurveReadMessages.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "presentation/messages/EnglishCount.h"

namespace tsc {

namespace {

using analysis::CurveQuantity;
using analysis::CurveReadFacts;
using analysis::CurveReadFault;
using analysis::TemperatureUnit;

// Long enough to recognise the text, short enough to keep the message one line.
constexpr std::size_t kQuotedCharacters = 40;
// The reader keeps enough of a text for the longest quotation: four bytes a character.
static_assert(kQuotedCharacters * 4 <= analysis::kCurveReadTextKept);

// The length of the valid UTF-8 character at the start of `text`, 0 if none.
std::size_t Utf8CharacterLength(std::string_view text, std::uint32_t& codePoint) {
    // Bytes are read as unsigned so that 0x80 and above compare as their values, not as negative
    // chars. The caller must pass non-empty text, because byte(0) is read before any size check;
    // QuotedFileText's loop only calls while text is left.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    // ASCII is a single byte and needs none of the checks below.
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads 0xC0 and 0xC1 are excluded because they could only start an overlong two-byte form
        // of an ASCII character. The lead's low five bits begin the code point.
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        // Three-byte forms keep four bits of the lead. `minimum` rejects overlong encodings
        // afterwards; for example, E0 80 80 decodes to 0, which is below 0x800.
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        // Leads above 0xF4 could only encode values past U+10FFFF, the last Unicode code point, so
        // they fail at once. Even 0xF4 still needs the range check at the end.
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        // Continuation bytes (0x80–0xBF) and 0xF5–0xFF cannot begin a character. The caller then
        // escapes just this one byte.
        return 0;
    }
    // A character cut off by the end of the text, such as E6 B8 alone, is invalid. Returning 0
    // makes the caller escape only its first byte and retry from the next.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        // Each following byte must have the form 10xxxxxx and adds its low six bits. Example: E6
        // B8 A9 starts at 0x6, then 0x6<<6|0x38 gives 0x1B8, then 0x1B8<<6|0x29 gives 0x6E29.
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // Three cases are rejected: surrogate values, which are not characters in UTF-8; a value below
    // `minimum`, which is an overlong form; and anything past U+10FFFF from an F4 lead.
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

// Covers the C0 controls, DEL and the C1 range. A terminal may act on any of them, so
// QuotedFileText escapes them rather than copying them.
bool IsControl(std::uint32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// Writes each byte as a backslash, x and two upper-case hex digits, so the escape byte 0x1B
// becomes \x1B. The eight-byte buffer holds those four characters plus the terminating zero.
void AppendEscaped(std::string& quoted, std::string_view bytes) {
    for (const char c : bytes) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
        quoted += escaped;
    }
}

// "512 MiB" for the reader's limits, which are whole MiB; bytes otherwise.
std::string SizeText(std::uint64_t bytes) {
    // Exact multiples of 2^20 are shown in MiB: 536870912 % 1048576 == 0, so it reads "512 MiB". A
    // value of 1000 stays "1000 bytes".
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    if (bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

// Every value other than Temperature reads as current.
const char* English(CurveQuantity quantity) {
    return quantity == CurveQuantity::Temperature ? "temperature" : "current";
}

const char* Japanese(CurveQuantity quantity) {
    return quantity == CurveQuantity::Temperature ? "温度" : "電流";
}

// The leading blank is part of the text, so callers can append it straight after a number: "300" +
// " K".
const char* UnitText(TemperatureUnit unit) {
    return unit == TemperatureUnit::Celsius ? " °C" : " K";
}

// The C library's reason is English; the usual ones are said in Japanese.
std::string JapaneseReason(int error) {
    // Only ENOENT, EACCES, EPERM and EISDIR have Japanese wording. Any other errno falls back to
    // strerror's text, so a Japanese message can carry an English reason.
    switch (error) {
        case ENOENT:
            return "ファイルがありません";
        case EACCES:
        case EPERM:
            return "読み取りの権限がありません";
        case EISDIR:
            return "フォルダです";
        default:
            return std::strerror(error);
    }
}

// Builds the sentence that follows "file: ", so it starts in lower case and ends with a full stop.
// `column` and `quoted` are prepared once, even for faults that do not use them. The temperatures
// in BelowAbsoluteZero and NotIncreasing are inserted as they stand, next to their unit, rather
// than quoted.
std::string EnglishWhat(const CurveReadFacts& f) {
    const std::string column = std::to_string(f.column);
    const std::string quoted = QuotedFileText(f.text);
    switch (f.fault) {
        case CurveReadFault::BadColumnOptions:
            return "the columns of temperature and current must be two different numbers from 1 "
                   "on.";
        case CurveReadFault::CannotOpen:
            return std::string("the file cannot be opened: ") + std::strerror(f.errorNumber) + ".";
        case CurveReadFault::CannotRead:
            return std::string("the file cannot be read: ") + std::strerror(f.errorNumber) + ".";
        case CurveReadFault::OutOfMemory:
            return "the file cannot be read: there is not enough memory for its curve.";
        case CurveReadFault::TooLarge:
            return "the file is larger than " + SizeText(f.limit) +
                   ", more than any measured curve needs; it is not read.";
        case CurveReadFault::Utf16:
            return "the file is UTF-16 text; save it as UTF-8 or plain ASCII text.";
        case CurveReadFault::ZeroByte:
            return "the line holds a zero byte: this is not a text file.";
        case CurveReadFault::LineTooLong:
            return "the line is longer than " + SizeText(f.limit) +
                   ", more than any line of a curve needs: this is not a curve file.";
        case CurveReadFault::NoData:
            return "the file holds no data.";
        case CurveReadFault::OnlyHeader:
            return "the file holds no data, only the line " + quoted + ".";
        case CurveReadFault::BrokenQuote:
            return "a quoted field is not closed or is followed by other text: " + quoted + ".";
        case CurveReadFault::NotAListingLine:
            return "this is not a point line of the listing (\"T  [k]  I  [A]\"): " + quoted + ".";
        case CurveReadFault::TooFewNumbers:
            return "the first line of data holds fewer than two numbers (temperature and "
                   "current): " +
                   quoted + ".";
        case CurveReadFault::AmbiguousDecimalComma:
            return "commas separate the columns and seem to be decimal commas as well, so the "
                   "line " +
                   quoted +
                   " can be read in more than one way. Separate the columns with ';' or tabs, "
                   "or put each number in double quotes (\"200,5\",\"1,5E-12\").";
        case CurveReadFault::MissingColumn:
            // The plural s follows columnCount: 1 gives "1 column", 3 gives "3 columns".
            return "the line has " + std::to_string(f.columnCount) + " column" +
                   (f.columnCount == 1 ? "" : "s") + ", so column " + column + " (the " +
                   English(f.quantity) + ") is missing.";
        case CurveReadFault::ColumnCountChanged:
            return "the line " + quoted + " has " + std::to_string(f.columnCount) + " column" +
                   (f.columnCount == 1 ? "" : "s") + " where the data from line " +
                   std::to_string(f.previousLine) + " on has " + std::to_string(f.fileColumnCount) +
                   ", so it is not read: correct the line (a decimal comma between commas "
                   "adds a column; put such a number in double quotes).";
        case CurveReadFault::MixedDecimalMarks:
            // The mark named is the one the current text uses: any comma in f.text makes it a
            // decimal comma, otherwise a decimal point. The earlier line's text is quoted beside
            // it for comparison.
            return std::string("the ") + English(f.quantity) + " in column " + column + ", " +
                   quoted + ", is written with a decimal " +
                   (f.text.find(',') != std::string::npos ? "comma" : "point") + " where line " +
                   std::to_string(f.previousLine) + " has " + QuotedFileText(f.previousText) +
                   ", so its value is uncertain: write the column's numbers one way.";
        case CurveReadFault::NotANumber:
            return std::string("the ") + English(f.quantity) + " in column " + column + ", " +
                   quoted + ", is not a number.";
        case CurveReadFault::OutOfRange:
            return std::string("the ") + English(f.quantity) + " in column " + column + ", " +
                   quoted +
                   ", is out of range: a number must be 0 or between about 5e-324 and 1.8e308 "
                   "in size.";
        case CurveReadFault::NotFinite:
            return std::string("the ") + English(f.quantity) + " " + quoted +
                   " is not a finite number.";
        case CurveReadFault::BelowAbsoluteZero:
            return "the temperature " + f.text + UnitText(f.unit) + " is not above absolute zero.";
        case CurveReadFault::NotIncreasing: {
            const char* const unit = UnitText(f.unit);
            std::string message = "the temperature " + f.text + unit + " is not above the " +
                                  f.previousText + unit + " of line " +
                                  std::to_string(f.previousLine) +
                                  "; the temperatures of a curve must increase from line to line.";
            // Only for a listing is the hint appended that a temperature which stops rising means
            // the listing holds a further run.
            if (f.listing)
                message += " The listing holds more than one run: keep only the run to fit.";
            return message;
        }
        case CurveReadFault::SeveralCurves:
            // Counted gives the singular for one curve. The --curve range runs from 1 to the
            // count, so 3 curves give "(1 to 3)".
            return "the file holds " + Counted(static_cast<long long>(f.curves), "curve") +
                   ", named in its column " + std::to_string(f.column) +
                   " \"curve\"; choose one with --curve N (1 to " + std::to_string(f.curves) + ").";
        case CurveReadFault::NoSuchCurve:
            return "there is no curve " + std::to_string(f.curve) + ": the file holds " +
                   Counted(static_cast<long long>(f.curves), "curve") + ".";
    }
    // Reached only for a fault value outside the enumerators listed. The caller then returns just
    // the location prefix and ": ".
    return {};
}

// The Japanese counterpart of EnglishWhat, with the same cases and fields but no final full stop,
// since the window adds one. Error numbers are worded through JapaneseReason.
std::string JapaneseWhat(const CurveReadFacts& f) {
    const std::string column = std::to_string(f.column);
    const std::string quoted = QuotedFileText(f.text);
    switch (f.fault) {
        case CurveReadFault::BadColumnOptions:
            return "温度と電流の列は 1 以上の異なる 2 つの番号で指定してください";
        case CurveReadFault::CannotOpen:
            return "ファイルを開けません: " + JapaneseReason(f.errorNumber);
        case CurveReadFault::CannotRead:
            return "ファイルを読み取れません: " + JapaneseReason(f.errorNumber);
        case CurveReadFault::OutOfMemory:
            return "ファイルを読み取れません: 曲線を読み込むためのメモリが足りません";
        case CurveReadFault::TooLarge:
            return "ファイルが " + SizeText(f.limit) +
                   " より大きく、測定曲線のファイルとしては大きすぎるため読み取りません";
        case CurveReadFault::Utf16:
            return "ファイルが UTF-16 のテキストです。UTF-8 か ASCII のテキストとして保存してくだ"
                   "さい";
        case CurveReadFault::ZeroByte:
            return "この行に値 0 のバイトがあります。テキスト ファイルではありません";
        case CurveReadFault::LineTooLong:
            return "この行は " + SizeText(f.limit) +
                   " より長く、曲線のファイルの行としては長すぎます。曲線のファイルではありません";
        case CurveReadFault::NoData:
            return "ファイルにデータがありません";
        case CurveReadFault::OnlyHeader:
            return "ファイルにデータがなく、" + quoted + " の行だけがあります";
        case CurveReadFault::BrokenQuote:
            return "引用符で囲んだ欄が閉じていないか、その後ろに別の文字があります: " + quoted;
        case CurveReadFault::NotAListingLine:
            return "結果の一覧の点の行 (\"T  [k]  I  [A]\") ではありません: " + quoted;
        case CurveReadFault::TooFewNumbers:
            return "データの最初の行に温度と電流の 2 つの数がありません: " + quoted;
        case CurveReadFault::AmbiguousDecimalComma:
            return "コンマが列の区切りにも小数点にも使われているようで、" + quoted +
                   " の行は何通りにも読めます。列をセミコロン (;) かタブで区切るか、数を 1 つずつ"
                   "二重引用符で囲んでください (\"200,5\",\"1,5E-12\")";
        case CurveReadFault::MissingColumn:
            return "この行は " + std::to_string(f.columnCount) + " 列しかないため、" + column +
                   " 列目 (" + Japanese(f.quantity) + ") がありません";
        case CurveReadFault::ColumnCountChanged:
            return quoted + " の行は " + std::to_string(f.columnCount) + " 列で、" +
                   std::to_string(f.previousLine) + " 行目からのデータの " +
                   std::to_string(f.fileColumnCount) +
                   " 列と違うため読みません。行を直してください (コンマ区切りの中の小数点の"
                   "コンマは列を増やします。そのような数は二重引用符で囲んでください)";
        case CurveReadFault::MixedDecimalMarks:
            return column + " 列目の" + Japanese(f.quantity) + " " + quoted + " は小数点が" +
                   (f.text.find(',') != std::string::npos ? "コンマ" : "ピリオド") + "ですが、" +
                   std::to_string(f.previousLine) + " 行目は " + QuotedFileText(f.previousText) +
                   " で、値が確かではありません。列の数は 1 つの書き方にそろえてください";
        case CurveReadFault::NotANumber:
            return column + " 列目の" + Japanese(f.quantity) + " " + quoted + " は数ではありません";
        case CurveReadFault::OutOfRange:
            return column + " 列目の" + Japanese(f.quantity) + " " + quoted +
                   " は扱える範囲を外れています。数は 0 か、大きさが約 5e-324 から 1.8e308 まで"
                   "でなければなりません";
        case CurveReadFault::NotFinite:
            return std::string(Japanese(f.quantity)) + " " + quoted + " は有限の数ではありません";
        case CurveReadFault::BelowAbsoluteZero:
            return "温度 " + f.text + UnitText(f.unit) + " は絶対零度以下です";
        case CurveReadFault::NotIncreasing: {
            const char* const unit = UnitText(f.unit);
            std::string message = "温度 " + f.text + unit + " が " +
                                  std::to_string(f.previousLine) + " 行目の " + f.previousText +
                                  unit +
                                  " より高くありません。曲線の温度は行ごとに上がっていなければ"
                                  "なりません";
            if (f.listing)
                message +=
                    "。結果の一覧に複数の測定があります。フィットする測定だけを残してください";
            return message;
        }
        case CurveReadFault::SeveralCurves:
            // The count is a bare number here rather than going through Counted, because Japanese
            // nouns take no plural.
            return "ファイルに曲線が " + std::to_string(f.curves) + " 本あります（" +
                   std::to_string(f.column) +
                   " 列目 \"curve\" が曲線の名前）。1 本を選んでください";
        case CurveReadFault::NoSuchCurve:
            return "ファイルの曲線は " + std::to_string(f.curves) + " 本で、" +
                   std::to_string(f.curve) + " 本目はありません";
    }
    return {};
}

}  // namespace

// Consumes `text` from the front, one character or one invalid byte per round, so `shown` counts
// an escaped byte as one character. A C1 control such as C2 9B is one valid character, yet it is
// written as two \xNN groups. The ellipsis appears only when bytes remain after the limit, so a
// text of exactly 40 characters gets none.
std::string QuotedFileText(std::string_view text) {
    std::string quoted = "\"";
    std::size_t shown = 0;
    while (!text.empty() && shown < kQuotedCharacters) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Utf8CharacterLength(text, codePoint);
        if (length == 0)
            AppendEscaped(quoted, text.substr(0, 1));
        else if (IsControl(codePoint))
            AppendEscaped(quoted, text.substr(0, length));
        else
            quoted += text.substr(0, length);
        // An invalid byte advances by only one, so the next byte gets its own chance to start a
        // character. With E6 B8 at the end, E6 is escaped, then B8.
        text.remove_prefix(length == 0 ? 1 : length);
        ++shown;
    }
    return quoted + (text.empty() ? "\"" : "…\"");
}

std::string CurveReadErrorEnglish(const analysis::CurveReadError& error) {
    const CurveReadFacts& facts = error.facts();
    const std::string where =
        facts.line == 0 ? facts.file : facts.file + ", line " + std::to_string(facts.line);
    return where + ": " + EnglishWhat(facts);
}

std::string CurveReadErrorJapanese(const analysis::CurveReadError& error) {
    const CurveReadFacts& facts = error.facts();
    const std::string where = "「" + facts.file + "」" +
                              (facts.line == 0 ? "" : "の " + std::to_string(facts.line) + " 行目");
    return where + ": " + JapaneseWhat(facts);
}

}  // namespace tsc
