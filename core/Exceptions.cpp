#include "Exceptions.h"

namespace tsc {

const char* const kInvalidOpMessage = "不正な浮動小数点数演算命令";
const char* const kZeroDivideMessage = "0 による浮動小数点数除算";
const char* const kOverflowMessage = "浮動小数点数のオーバーフロー";
const char* const kTemperatureStuckMessage =
    "温度が大きすぎて 1 K 上げても変わらないため、測定終了温度に到達できません";
const char* const kNodeCounterStuckMessage =
    "積分精度が大きすぎて積分の分点を数えきれないため、計算が終わりません";

EInvalidOp::EInvalidOp() : Exception(kInvalidOpMessage) {}
EZeroDivide::EZeroDivide() : Exception(kZeroDivideMessage) {}
EOverflow::EOverflow() : Exception(kOverflowMessage) {}

EConvertError NotANumberError(const std::string& fieldText) {
    // A NUL would end the message wherever it is handled as a C string (what(),
    // the terminal, the box's label) and hide the rest of the text, so it is
    // written as the two visible characters "\0".
    std::string quoted;
    quoted.reserve(fieldText.size());
    for (const char c : fieldText) {
        if (c == '\0')
            quoted += "\\0";
        else
            quoted += c;
    }
    return EConvertError("'" + quoted + "' は浮動小数点数ではありません");
}

}  // namespace tsc
