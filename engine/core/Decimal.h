#pragma once
// Decimal numbers read the same way with every C++ library the game is built with (the
// browser's has no floating-point from_chars): -?(D+(.D*)?|.D+)([eE][+-]?D+)?, no '+' in
// front, no hex, no "inf" or "nan". The form is checked first, so strtof (in the C locale the
// game runs in) never reads a form of its own.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

/// Length of the decimal at the front of `text` (0 when there is none).
std::size_t DecimalLength(std::string_view text);
/// `text` as a whole, when it is a decimal within a float's finite range.
std::optional<float> ParseDecimal(std::string_view text);
/// Reads the decimal at the front of `text` into `value` and drops it from `text`.
bool TakeDecimal(std::string_view& text, float& value);

}  // namespace engine
