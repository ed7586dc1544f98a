/*
 * Converts key codes to names and back through one table whose position is the code, so both
 * directions agree.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {

// Indexed by KeyCode; the letters and digits are spelled as the keys are labelled.
constexpr std::array<std::string_view, KeyCodeCount> Names = {
    "none", "left", "right", "up", "down", "escape", "space", "return", "tab", "backspace",
    "a",    "b",    "c",     "d",  "e",    "f",      "g",     "h",      "i",   "j",
    "k",    "l",    "m",     "n",  "o",    "p",      "q",     "r",      "s",   "t",
    "u",    "v",    "w",     "x",  "y",    "z",      "0",     "1",      "2",   "3",
    "4",    "5",    "6",     "7",  "8",    "9",
};
// A missing name leaves the last slot empty, which fails the build here.
static_assert(Names[KeyCodeCount - 1] == "9", "one name per key code, in order");

// Changes ASCII letters alone, whatever the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

std::string_view KeyName(KeyCode key) {
    int k = static_cast<int>(key);
    // Out-of-range codes, Count included, read as "none".
    return k >= 0 && k < KeyCodeCount ? Names[k] : Names[0];
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    // An alias: the table holds only "return" for this key.
    if (SameIgnoringCase(name, "enter")) return KeyCode::Return;
    // Starts at 1, so "none" gives nothing rather than KeyCode::None.
    for (int k = 1; k < KeyCodeCount; ++k)
        if (SameIgnoringCase(name, Names[k])) return static_cast<KeyCode>(k);
    return std::nullopt;
}

}  // namespace engine
