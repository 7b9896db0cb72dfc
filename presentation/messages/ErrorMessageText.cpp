#include "presentation/messages/ErrorMessageText.h"

namespace tsc {

std::string WithFullStop(const std::string& message) {
    // In UTF-8 every byte of a multi-byte character is 0x80 or above, so the
    // last byte decides exactly as the last character's first byte would.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

}  // namespace tsc
