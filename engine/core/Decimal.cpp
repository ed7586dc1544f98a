/*
 * Reads decimals in two passes: a scan decides how many characters form a number, then strtof
 * converts exactly that slice. ParseDecimal wants the scan to cover the whole text, while
 * TakeDecimal uses it to eat one number off the front, changing its arguments only on success.
 */
#include "engine/core/Decimal.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {
std::size_t Digits(std::string_view text, std::size_t& at) {
    const std::size_t from = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at - from;
}
}  // namespace

std::size_t DecimalLength(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    std::size_t digits = Digits(text, at);
    // The point is stepped over before the second count, so "5." has one digit and length 2, while
    // "-." has none and yields 0.
    if (at < text.size() && text[at] == '.') digits += Digits(text, ++at);
    if (digits == 0) return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        // "2e" or "2em" is the number 2 followed by something else, as strtof would read it.
        if (Digits(text, exponent) > 0) at = exponent;
    }
    return at;
}

std::optional<float> ParseDecimal(std::string_view text) {
    if (text.empty() || DecimalLength(text) != text.size()) return std::nullopt;
    const std::string copy(text);  // strtof needs the NUL that a slice of a line lacks
    char* end = nullptr;
    // strtof never clears errno, so an ERANGE left by an earlier call would reject a good number.
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    // "1e99" has a valid form but overflows a float, and is turned away here.
    if (errno == ERANGE || end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool TakeDecimal(std::string_view& text, float& value) {
    const std::size_t length = DecimalLength(text);
    if (length == 0) return false;
    const std::optional<float> read = ParseDecimal(text.substr(0, length));
    if (!read) return false;
    value = *read;
    text.remove_prefix(length);
    return true;
}

}  // namespace engine
