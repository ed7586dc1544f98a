/*
 * Writes a record's type name and fields as bytes ending in a checksum, and rebuilds a record from
 * such bytes. The Put helpers and the Reader methods mirror each other, so a change to one side's
 * layout needs the same change on the other. Decoding verifies the checksum before it parses
 * anything, then walks the body with a Reader whose position only moves forward. The first failed
 * read abandons the whole record.
 */
#include "engine/platform/BinaryRecord.h"

#include <array>
#include <set>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 4> Magic = {'V', 'L', 'R', 'C'};

enum class Tag : std::uint8_t { Int32 = 1, String = 2, StringList = 3 };

// The fewest bytes a field can take: an empty name, its tag and the smallest value (4 bytes).
constexpr size_t SmallestField = 4 + 1 + 4;
constexpr size_t ChecksumSize = 4;

// Emits the low byte first whatever the machine's own byte order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutString(std::vector<std::uint8_t>& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void PutValue(std::vector<std::uint8_t>& out, const BinaryRecord::FieldValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        out.push_back(static_cast<std::uint8_t>(Tag::Int32));
        // The cast keeps the bit pattern, so -1 is stored as FF FF FF FF and the cast back in
        // Reader::Value restores it.
        PutU32(out, static_cast<std::uint32_t>(*number));
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        out.push_back(static_cast<std::uint8_t>(Tag::String));
        PutString(out, *text);
    } else {
        // std::get throws on a wrong type, so a new alternative in FieldValue needs its own branch
        // above, as well as a tag and a case in Reader::Value.
        const auto& list = std::get<BinaryRecord::Strings>(value);
        out.push_back(static_cast<std::uint8_t>(Tag::StringList));
        PutU32(out, static_cast<std::uint32_t>(list.size()));
        for (const auto& item : list) PutString(out, item);
    }
}

/// Reads from untrusted bytes; every read checks what is left first.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    // The position never passes the end, because each read checks the space before advancing; that
    // keeps this unsigned subtraction from wrapping.
    size_t Left() const { return bytes.size() - at; }

    bool U8(std::uint8_t& value) {
        if (Left() < 1) return false;
        value = bytes[at++];
        return true;
    }
    bool U32(std::uint32_t& value) {
        if (Left() < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[at++]) << (8 * i);
        return true;
    }
    bool String(std::string& text) {
        std::uint32_t length = 0;
        // U32 has already moved past the length, so Left() counts only the bytes after it.
        // Comparing with what is left, rather than adding the length to the position, leaves no
        // sum that could overflow.
        if (!U32(length) || length > Left()) return false;
        text.assign(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
        return true;
    }
    bool Strings(BinaryRecord::Strings& list) {
        std::uint32_t count = 0;
        // Each string needs at least its length, so a count beyond that is a lie.
        if (!U32(count) || count > Left() / 4) return false;
        list.resize(count);
        for (auto& item : list) {
            if (!String(item)) return false;
        }
        return true;
    }
    bool Value(BinaryRecord::FieldValue& value) {
        std::uint8_t tag = 0;
        if (!U8(tag)) return false;
        switch (static_cast<Tag>(tag)) {
            case Tag::Int32: {
                std::uint32_t raw = 0;
                if (!U32(raw)) return false;
                value = static_cast<std::int32_t>(raw);
                return true;
            }
            case Tag::String: {
                std::string text;
                if (!String(text)) return false;
                value = std::move(text);
                return true;
            }
            case Tag::StringList: {
                BinaryRecord::Strings list;
                if (!Strings(list)) return false;
                value = std::move(list);
                return true;
            }
        }
        // A tag byte that matches no case, such as 0 or 4, ends up here and fails the record.
        return false;
    }

private:
    std::span<const std::uint8_t> bytes;
    size_t at = 0;
};

}  // namespace

// Replacing a value keeps the field's place in the order. Names stay unique this way, which Decode
// requires of the bytes it accepts.
void BinaryRecord::Set(std::string_view name, FieldValue value) {
    for (auto& field : fields) {
        if (field.Name == name) {
            field.Value = std::move(value);
            return;
        }
    }
    fields.push_back({std::string(name), std::move(value)});
}

// The pointer leads into the fields vector, so a later Set that adds a field may leave it
// dangling.
const BinaryRecord::FieldValue* BinaryRecord::Find(std::string_view name) const {
    for (const auto& field : fields) {
        if (field.Name == name) return &field.Value;
    }
    return nullptr;
}

std::uint32_t BinaryRecord::Checksum(std::span<const std::uint8_t> bytes) {
    // CRC-32 (the zip and PNG one): it notices every change within 32 neighbouring bits, so any
    // one edited character of a save file is caught.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::vector<std::uint8_t> BinaryRecord::Encode() const {
    std::vector<std::uint8_t> out(Magic.begin(), Magic.end());
    out.push_back(Version);
    PutString(out, typeName);
    PutU32(out, static_cast<std::uint32_t>(fields.size()));
    for (const auto& field : fields) {
        PutString(out, field.Name);
        PutValue(out, field.Value);
    }
    // The checksum is computed before PutU32 appends to the buffer, so it covers everything except
    // itself.
    PutU32(out, Checksum(out));
    return out;
}

std::optional<BinaryRecord> BinaryRecord::Decode(std::span<const std::uint8_t> bytes) {
    // At least 4 + 1 + 4 = 9 bytes are needed; with fewer than four, the first() and last() calls
    // below would be out of range.
    if (bytes.size() < Magic.size() + 1 + ChecksumSize) return std::nullopt;
    const auto body = bytes.first(bytes.size() - ChecksumSize);
    Reader tail(bytes.last(ChecksumSize));
    std::uint32_t stored = 0;
    if (!tail.U32(stored) || stored != Checksum(body)) return std::nullopt;

    Reader in(body);
    std::uint8_t magic = 0;
    for (const std::uint8_t expected : Magic) {
        if (!in.U8(magic) || magic != expected) return std::nullopt;
    }
    std::uint8_t version = 0;
    // Only the current version is read, so raising Version makes records written earlier
    // undecodable unless a branch for them is added.
    if (!in.U8(version) || version != Version) return std::nullopt;
    std::string typeName;
    std::uint32_t count = 0;
    // Dividing what is left bounds the count without a multiplication that might overflow: 20
    // bytes left allow at most 20 / 9 = 2 fields.
    if (!in.String(typeName) || !in.U32(count) || count > in.Left() / SmallestField) {
        return std::nullopt;
    }
    BinaryRecord record(std::move(typeName));
    std::set<std::string, std::less<>> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name;
        FieldValue value;
        // The set stores its own copy of the name, so moving the name into the record afterwards
        // is fine.
        if (!in.String(name) || !in.Value(value) || !seen.insert(name).second) {
            return std::nullopt;
        }
        record.fields.push_back({std::move(name), std::move(value)});
    }
    // Bytes between the last field and the checksum also reject the record, even though the
    // checksum matched.
    if (in.Left() != 0) return std::nullopt;
    return record;
}

}  // namespace engine
