/*
 * Appends numbers and texts to a byte vector and takes them back through a cursor that stops at
 * the buffer's end, each Reader method undoing the Writer method of the same name. Values carry no
 * tags, so they must be read in exactly the order they were written. A failed read may already
 * have moved the cursor, so the caller has to stop at the first false.
 */
#include "game/replay/ReplayBytes.h"

#include <cstring>

void ReplayBytes::Writer::Varint(std::uint64_t v) {
    while (v >= 0x80) {
        // Seven bits a byte, lowest first, the high bit meaning more follow: 300 becomes AC 02.
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

void ReplayBytes::Writer::Signed(std::int64_t v) {
    // Zigzag: small negative numbers stay short.
    const auto u = static_cast<std::uint64_t>(v);
    // -3 becomes 5 and 3 becomes 6; the sign ends up in the lowest bit.
    Varint((u << 1) ^ (v < 0 ? ~std::uint64_t{0} : 0));
}

void ReplayBytes::Writer::Float(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ReplayBytes::Writer::Double(double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ReplayBytes::Writer::Text(std::string_view text) {
    Varint(text.size());
    out.insert(out.end(), text.begin(), text.end());
}

void ReplayBytes::Writer::Raw(const std::uint8_t* data, std::size_t size) {
    out.insert(out.end(), data, data + size);
}

bool ReplayBytes::Reader::Byte(std::uint8_t& b) {
    if (at == end) return false;
    b = *at++;
    return true;
}

bool ReplayBytes::Reader::Varint(std::uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        std::uint8_t b = 0;
        if (!Byte(b)) return false;
        v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if ((b & 0x80) == 0) return true;
    }
    return false;  // longer than any 64-bit number
}

bool ReplayBytes::Reader::Signed(std::int64_t& v) {
    std::uint64_t u = 0;
    if (!Varint(u)) return false;
    // The lowest bit turns into a mask of all ones or zeros: 5 gives 2 with every bit flipped,
    // which is -3.
    v = static_cast<std::int64_t>((u >> 1) ^ (~(u & 1) + 1));
    return true;
}

bool ReplayBytes::Reader::Float(float& f) {
    if (Left() < 4) return false;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(*at++) << (8 * i);
    std::memcpy(&f, &bits, sizeof f);
    return true;
}

bool ReplayBytes::Reader::Double(double& d) {
    if (Left() < 8) return false;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(*at++) << (8 * i);
    std::memcpy(&d, &bits, sizeof d);
    return true;
}

bool ReplayBytes::Reader::Text(std::string& text, std::size_t maxBytes) {
    std::uint64_t size = 0;
    // Both limits are checked before the assign, so a damaged length can neither allocate hugely
    // nor run past the end.
    if (!Varint(size) || size > maxBytes || size > Left()) return false;
    text.assign(reinterpret_cast<const char*>(at), static_cast<std::size_t>(size));
    at += size;
    return true;
}

bool ReplayBytes::Reader::Raw(const std::uint8_t*& data, std::size_t size) {
    if (size > Left()) return false;
    // Nothing is copied: the pointer is good only as long as the reader's buffer.
    data = at;
    at += size;
    return true;
}

std::uint64_t ReplayBytes::Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    // An empty input gives the starting value.
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}
