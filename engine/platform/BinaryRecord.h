#pragma once
// A plain record (a type name and named fields) in a self-describing binary form of our own,
// used by the save files:
//
//   "VLRC" version(u8)  type-name  field-count(u32)  fields...  checksum(u32, CRC-32 of all before)
//   field:  name  tag(u8)  value      tag 1: int32   tag 2: string   tag 3: count(u32) strings
//   string: length(u32) bytes         all numbers little-endian
//
// Decoding trusts nothing: every length and count is checked against the bytes left before
// anything is sized by it, and a wrong checksum, an unknown tag, a repeated field name or bytes
// after the checksum reject the whole record.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class BinaryRecord {
public:
    using Strings = std::vector<std::string>;
    using FieldValue = std::variant<std::int32_t, std::string, Strings>;
    struct Field {
        std::string Name;
        FieldValue Value;
    };

    static constexpr std::uint8_t Version = 1;

    explicit BinaryRecord(std::string typeName) : typeName(std::move(typeName)) {}

    // contents

    const std::string& TypeName() const { return typeName; }
    /// In the order they were first set.
    const std::vector<Field>& Fields() const { return fields; }
    /// Sets the named field, replacing an earlier value of that name.
    void Set(std::string_view name, FieldValue value);
    /// The named field's value, or null.
    const FieldValue* Find(std::string_view name) const;

    // bytes

    std::vector<std::uint8_t> Encode() const;
    /// The record held by `bytes`, or nothing when they are not exactly one sound record.
    static std::optional<BinaryRecord> Decode(std::span<const std::uint8_t> bytes);
    static std::uint32_t Checksum(std::span<const std::uint8_t> bytes);

private:
    std::string typeName;
    std::vector<Field> fields;
};

}  // namespace engine
