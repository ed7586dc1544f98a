/*
 * Converts bytes to Base64 text and back, working through a 24-bit group that holds three bytes or
 * four 6-bit digits. The decode table is built at compile time from the same alphabet that
 * encoding indexes, so the two directions cannot drift apart. Decoding gives up at the first fault
 * and returns no partial result.
 */
#include "engine/platform/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t NotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = NotInAlphabet;
    for (size_t i = 0; i < Alphabet.size(); ++i) {
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}
constexpr std::array<std::uint8_t, 256> DecodeTable = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Each started group of three bytes becomes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        text += Alphabet[group >> 18 & 63];
        text += Alphabet[group >> 12 & 63];
        text += Alphabet[group >> 6 & 63];
        text += Alphabet[group & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The one or two bytes left sit at the top of the group with zeros below. The single byte
        // 0x4D gives digits 19 and 16, so the text is "TQ==".
        const std::uint32_t group = bytes[i] << 16 | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += Alphabet[group >> 18 & 63];
        text += Alphabet[group >> 12 & 63];
        text += rest == 2 ? Alphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // A non-empty text has at least four characters here, so size() - 2 is in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        const size_t digits = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            std::uint32_t value = 0;
            if (k < digits) {
                value = DecodeTable[static_cast<unsigned char>(text[at + k])];
                // '=' is not in the alphabet either, so one standing before the counted padding is
                // rejected here.
                if (value == NotInAlphabet) return std::nullopt;
            }
            group = group << 6 | value;
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (digits >= 3) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (digits == 4) bytes.push_back(static_cast<std::uint8_t>(group));
        // Bits below the last whole byte must be zero, as Encode leaves them.
        if (digits == 2 && (group & 0xFFFF) != 0) return std::nullopt;
        // Three digits carry 18 bits for two bytes, leaving two over. "TWE=" passes, but "TWF="
        // leaves 0x40 in the low byte and is rejected.
        if (digits == 3 && (group & 0xFF) != 0) return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
