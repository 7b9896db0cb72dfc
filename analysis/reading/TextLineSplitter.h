#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/reading/CurveTextForm.h"

// Cutting text that arrives in pieces (a file read a block at a time) into
// lines, so that a reader holds one line at a time instead of the whole text.
namespace tsc::analysis {

// Lines end at LF, CR LF or a lone CR, also where a piece ends between CR and
// LF; the last line needs no line break. A UTF-8 byte-order mark before the
// first line is dropped. Every line is handed over, empty ones too, so that the
// numbers are the editor's.
//   "a\r\nb" -> {1 "a"} {2 "b"}     "a\r" "\nb\n" (two pieces) -> {1 "a"} {2 "b"}
//   "\n\nx"  -> {1 ""} {2 ""} {3 "x"}
class TextLineSplitter {
public:
    // A line longer than maxLength bytes is not collected: Add stops and
    // returns false, and LineNumber() is then that line's number.
    explicit TextLineSplitter(std::size_t maxLength) : m_maxLength(maxLength) {}

    // Calls onLine(TextLine) for each line the piece completes. The text handed
    // over is valid during the call only.
    template <typename OnLine>
    bool Add(std::string_view piece, OnLine&& onLine);

    // Hands over the last line when the text did not end with a line break.
    template <typename OnLine>
    void Finish(OnLine&& onLine);

    // The number of the line being read: the next to be handed over.
    std::size_t LineNumber() const { return m_number; }

private:
    std::string_view WithoutByteOrderMark(std::string_view line) const;

    std::size_t m_maxLength;
    std::size_t m_number = 1;
    std::string m_partial;   // the start of a line that a piece left unfinished
    bool m_afterCr = false;  // an LF starting the next piece ends no line
};

template <typename OnLine>
bool TextLineSplitter::Add(std::string_view piece, OnLine&& onLine) {
    if (m_afterCr && !piece.empty()) {
        if (piece.front() == '\n')
            piece.remove_prefix(1);
        m_afterCr = false;
    }
    while (!piece.empty()) {
        const std::size_t end = piece.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            if (m_partial.size() + piece.size() > m_maxLength)
                return false;
            m_partial.append(piece);
            return true;
        }
        if (m_partial.size() + end > m_maxLength)
            return false;
        std::string_view line = piece.substr(0, end);
        if (!m_partial.empty()) {
            m_partial.append(line);
            line = m_partial;
        }
        onLine(TextLine{m_number, WithoutByteOrderMark(line)});
        ++m_number;
        m_partial.clear();
        const bool crLf = piece[end] == '\r' && end + 1 < piece.size() && piece[end + 1] == '\n';
        m_afterCr = piece[end] == '\r' && end + 1 == piece.size();
        piece.remove_prefix(end + (crLf ? 2 : 1));
    }
    return true;
}

template <typename OnLine>
void TextLineSplitter::Finish(OnLine&& onLine) {
    if (!m_partial.empty()) {
        onLine(TextLine{m_number, WithoutByteOrderMark(m_partial)});
        ++m_number;
        m_partial.clear();
    }
}

}  // namespace tsc::analysis
