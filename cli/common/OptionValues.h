#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An option's value read as what it stands for, the same way for every
// command. Numbers are read with "." whatever the locale; anything else is a
// Complaint that names the option and quotes the value.
namespace tsc::cli {

// A usage error's complaint; the command adds its usage.
struct Complaint {
    std::string text;
};

// The pieces of an option's value between `separator`s, empty ones kept:
//   ("1,2,,5", ',') -> {"1", "2", "", "5"}   ("", ',') -> {""}
std::vector<std::string> SplitAt(const std::string& text, char separator);

//   ("--upto", "0.15") -> 0.15    ("--upto", "-1"), ("--upto", "x") or ("--upto", "inf") ->
//   Complaint
double PositiveNumber(const std::string& option, const std::string& text);

// Digits only, from `low` to `high`:
//   ("--peaks", "3", 1, 13) -> 3    ("--peaks", "3.0", 1, 13) or ("--peaks", "14", 1, 13) ->
//   Complaint
int WholeNumber(const std::string& option, const std::string& text, int low, int high);

// The value `text` names among `choices`:
//   ("--format", "json", {{"table", Table}, {"json", Json}}) -> Json
//   ("--format", "xml", ...) -> Complaint "--format: expected one of table, json, got 'xml'"
template <typename Value>
Value OneOf(const std::string& option, const std::string& text,
            const std::vector<std::pair<const char*, Value>>& choices) {
    std::string names;
    for (const auto& [name, value] : choices) {
        if (text == name)
            return value;
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    throw Complaint{option + ": expected one of " + names + ", got '" + text + "'"};
}

// A choice named as the analysis names it (`fromName`); `names` lists them for
// the complaint.
template <typename Value>
Value Named(const std::string& option, const std::string& text,
            std::optional<Value> (*fromName)(std::string_view), const std::string& names) {
    if (const std::optional<Value> value = fromName(text))
        return *value;
    throw Complaint{option + ": expected one of " + names + ", got '" + text + "'"};
}

}  // namespace tsc::cli
