/*
 * Quotes text for a message, escaping bytes that are not printable ASCII and cutting what is too
 * long.
 */
#include "app/TerminalText.h"

namespace velmora {
namespace {

bool IsPrintable(unsigned char c) {
    return c >= 0x20 && c < 0x7F;
}

void AppendEscaped(std::string& out, unsigned char c) {
    constexpr char Hex[] = "0123456789abcdef";
    // Two hex digits, high half first: byte 0x1B becomes \x1b.
    out += "\\x";
    out += Hex[c >> 4];
    out += Hex[c & 0xF];
}

}  // namespace

std::string TerminalText::Quoted(std::string_view text) {
    const bool cut = text.size() > MaxShown;
    if (cut) text = text.substr(0, MaxShown);
    std::string out = "'";
    for (const char c : text) {
        // Plain char may be signed; a negative value would index outside Hex.
        const auto byte = static_cast<unsigned char>(c);
        if (IsPrintable(byte))
            out += c;
        else
            AppendEscaped(out, byte);
    }
    out += cut ? "'..." : "'";
    return out;
}

}  // namespace velmora
