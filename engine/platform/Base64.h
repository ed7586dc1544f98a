#pragma once
// Standard Base64 (the A-Z a-z 0-9 + / alphabet), '=' padding, no line breaks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    /// Only the text Encode makes is accepted: a length that is a multiple of 4, alphabet
    /// characters only, '=' only as the last one or two, and zero in the bits the padding leaves
    /// unused. So every changed character is noticed rather than silently decoded.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
