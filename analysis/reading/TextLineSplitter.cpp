/*
 * Strips a UTF-8 byte-order mark from the first line only, as Add and Finish hand lines over.
 */
#include "analysis/reading/TextLineSplitter.h"

namespace tsc::analysis {

std::string_view TextLineSplitter::WithoutByteOrderMark(std::string_view line) const {
    constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
    // m_number is still 1 here because Add raises it only after onLine returns.
    if (m_number == 1 && line.starts_with(kUtf8ByteOrderMark))
        line.remove_prefix(kUtf8ByteOrderMark.size());
    return line;
}

}  // namespace tsc::analysis
