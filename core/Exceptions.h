#pragma once

#include <stdexcept>
#include <string>

// The failures that end a calculation run. Each carries the fixed message the
// user sees (UTF-8); the application shows it in its error box, the command
// line prints it. Nothing in the core catches them.
namespace tsc {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A field's text is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// 0/0, inf - inf, 0 * inf, inf / inf.
class EInvalidOp : public Exception {
public:
    EInvalidOp();
};

// A finite non-zero number divided by zero.
class EZeroDivide : public Exception {
public:
    EZeroDivide();
};

// A result beyond the range of its format (for a stored value: the double range).
class EOverflow : public Exception {
public:
    EOverflow();
};

// The silent abort: shown nowhere.
class EAbort : public Exception {
public:
    explicit EAbort(const std::string& message = {}) : Exception(message) {}
};

// A run whose parameters would keep it going forever (the temperature or the
// node counter no longer grows). Raised before the step that would repeat.
class ENeverEndingRun : public Exception {
public:
    using Exception::Exception;
};

// "'<text>' は浮動小数点数ではありません": the whole field text, blanks included;
// a NUL in it is shown as "\0" so that the text after it is not lost.
//   "1\0x" (three characters) -> "'1\\0x' は浮動小数点数ではありません"
EConvertError NotANumberError(const std::string& fieldText);

extern const char* const kInvalidOpMessage;
extern const char* const kZeroDivideMessage;
extern const char* const kOverflowMessage;
extern const char* const kTemperatureStuckMessage;
extern const char* const kNodeCounterStuckMessage;

}  // namespace tsc
