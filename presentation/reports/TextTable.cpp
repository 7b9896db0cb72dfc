/*
 * Lays out rows of cells as aligned text in two passes: the first finds each column's widest cell
 * in displayed characters, and the second writes the cells with padding.
 */
#include "presentation/reports/TextTable.h"

#include <algorithm>
#include <string_view>

namespace tsc {

namespace {

// UTF-8 continuation bytes take no room of their own.
std::size_t DisplayWidth(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // A byte of the form 10xxxxxx continues a UTF-8 character, so "±", which takes two bytes,
        // counts once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::string TextTable(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            text += row[i];
            // The last cell of a row gets no padding. Any other cell is padded to the column width
            // plus three, so "1" in a column four wide gets 4 − 1 + 3 = 6 blanks.
            if (i + 1 < row.size())
                text += std::string(widths[i] - DisplayWidth(row[i]) + 3, ' ');
        }
        text += "\n";
    }
    return text;
}

}  // namespace tsc
