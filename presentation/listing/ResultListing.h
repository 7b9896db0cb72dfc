#pragma once

#include <string>
#include <string_view>

#include "core/TscCalculationState.h"

// The results listing as text. Lines end with "\n" (this platform's line break).
namespace tsc {

// "　温度　　　TSC 熱刺激放出電流の値" (ideographic spaces as written).
extern const char* const kListingHeader;

// The text a new listing starts with: the header, then one empty line.
std::string InitialListingText();

// What appending `line` inserts at the end of `currentText`:
//   empty, or ending in a line break -> line + "\n"
//   a last line with characters      -> "\n" + line (typed text keeps its own line)
std::string ListingInsertion(std::string_view currentText, std::string_view line);

// The listing held as a plain string: the command line's and the tests' listing.
class ResultListing {
public:
    ResultListing() : m_text(InitialListingText()) {}

    void AppendLine(std::string_view line) { m_text += ListingInsertion(m_text, line); }
    void AppendPoint(const TscPoint& point);

    const std::string& Text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

private:
    std::string m_text;
};

}  // namespace tsc
