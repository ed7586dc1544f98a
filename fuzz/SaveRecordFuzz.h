#pragma once
// The save files' decoder, fed anything: the bytes as a file's text, the bytes the text stands
// for, and those bytes again with their checksum made right, so that the fields behind the
// checksum are reached too. What the game relies on:
//   - nothing throws or reads out of bounds, whatever the file holds;
//   - a text that decodes is exactly the text the game writes for that record (every edited
//     character is noticed), and the same for the record's bytes;
//   - a record of the saver's type that fills it re-saves and loads back to the same values.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/BinaryRecord.h"
#include "fuzz/FuzzCheck.h"
#include "game/persistence/DataSaverCodec.h"

namespace fuzz {

inline bool SameRecord(const engine::BinaryRecord& a, const engine::BinaryRecord& b) {
    if (a.TypeName() != b.TypeName() || a.Fields().size() != b.Fields().size()) return false;
    for (std::size_t i = 0; i < a.Fields().size(); ++i) {
        if (a.Fields()[i].Name != b.Fields()[i].Name) return false;
        if (a.Fields()[i].Value != b.Fields()[i].Value) return false;
    }
    return true;
}

template <class T>
bool SameValues(T a, T b) {
    engine::BinaryRecord left(T::RecordName), right(T::RecordName);
    DataSaverCodec::FieldWriter toLeft(left), toRight(right);
    a.Visit(toLeft);
    b.Visit(toRight);
    return SameRecord(left, right);
}

/// A record that decoded: its fields as the saver reads them, saved again and read back.
template <class T>
void CheckRecord(const engine::BinaryRecord& record) {
    const std::vector<std::uint8_t> bytes = record.Encode();
    const auto again = engine::BinaryRecord::Decode(bytes);
    Require(again && SameRecord(record, *again), "a decoded record encodes and decodes the same");
    if (record.TypeName() != T::RecordName) return;

    T loaded{};
    DataSaverCodec::FieldReader reader(record);
    loaded.Visit(reader);
    if (!reader.Ok()) return;
    engine::BinaryRecord saved(T::RecordName);
    DataSaverCodec::FieldWriter writer(saved);
    loaded.Visit(writer);
    const auto reread = DataSaverCodec::FromText(DataSaverCodec::ToText(saved));
    Require(reread.has_value(), "a saved record reads back");
    T reloaded{};
    DataSaverCodec::FieldReader secondReader(*reread);
    reloaded.Visit(secondReader);
    Require(secondReader.Ok() && SameValues(loaded, reloaded),
            "a loaded record re-saves to the same values");
}

inline void CheckBytes(std::span<const std::uint8_t> bytes) {
    const auto record = engine::BinaryRecord::Decode(bytes);
    if (!record) return;
    const std::vector<std::uint8_t> encoded = record->Encode();
    Require(std::equal(encoded.begin(), encoded.end(), bytes.begin(), bytes.end()),
            "the bytes of a decoded record are the ones its encoding makes");
}

template <class T>
int FuzzSaveRecord(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto record = DataSaverCodec::FromText(text)) {
        Require(DataSaverCodec::ToText(*record) == text, "a text that loads is the one saved");
        CheckRecord<T>(*record);
    }

    // The bytes under the text when it is Base64, else the input itself as bytes.
    std::vector<std::uint8_t> bytes;
    if (auto decoded = engine::Base64::Decode(DataSaverCodec::Flip(text))) {
        bytes = std::move(*decoded);
    } else {
        bytes.assign(data, data + size);
    }
    CheckBytes(bytes);
    if (bytes.size() >= 4) {
        const std::uint32_t crc =
            engine::BinaryRecord::Checksum(std::span(bytes).first(bytes.size() - 4));
        for (int i = 0; i < 4; ++i)
            bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(crc >> (8 * i));
        CheckBytes(bytes);
        if (const auto record = engine::BinaryRecord::Decode(bytes)) CheckRecord<T>(*record);
    }
    return 0;
}

}  // namespace fuzz
