/*
 * Builds the listing text: the header and one blank line to start, then point lines that never
 * join a typed last line.
 */
#include "presentation/listing/ResultListing.h"

#include "presentation/listing/PointLine.h"

namespace tsc {

const char* const kListingHeader = "　温度　　　TSC 熱刺激放出電流の値";

std::string InitialListingText() {
    return std::string(kListingHeader) + "\n\n";
}

std::string ListingInsertion(std::string_view currentText, std::string_view line) {
    // An empty text takes the line directly, so it never starts with a break.
    if (currentText.empty() || currentText.back() == '\n')
        return std::string(line) + "\n";
    return "\n" + std::string(line);
}

void ResultListing::AppendPoint(const TscPoint& point) {
    AppendLine(FormatPointLine(point));
}

}  // namespace tsc
