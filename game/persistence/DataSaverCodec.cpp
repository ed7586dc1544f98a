/*
 * Turns a record into scrambled Base64 text and back, and carries named fields between a record
 * type's Visit and the binary record. Saving runs FieldWriter and then ToText; loading runs
 * FromText and then FieldReader. The reader's Ok() means something only after the fields have been
 * visited.
 */
#include "game/persistence/DataSaverCodec.h"

#include "engine/platform/Base64.h"

std::string DataSaverCodec::Flip(std::string_view text) {
    std::string flipped(text);
    // XOR with 0x2A undoes itself: 'A' (0x41) becomes 'k' (0x6B), and a second pass gives 'A'
    // again.
    for (char& c : flipped) c = static_cast<char>(c ^ ScramblingConstant);
    return flipped;
}

std::string DataSaverCodec::ToText(const engine::BinaryRecord& record) {
    return Flip(engine::Base64::Encode(record.Encode()));
}

std::optional<engine::BinaryRecord> DataSaverCodec::FromText(std::string_view text) {
    // Checked before Flip copies the text; a text of exactly MaxFileSize still passes.
    if (text.size() > MaxFileSize) return std::nullopt;
    const auto bytes = engine::Base64::Decode(Flip(text));
    if (!bytes) return std::nullopt;
    return engine::BinaryRecord::Decode(*bytes);
}

void DataSaverCodec::FieldWriter::operator()(std::string_view name, const std::int32_t& value) {
    record.Set(name, value);
}
void DataSaverCodec::FieldWriter::operator()(std::string_view name, const std::string& value) {
    record.Set(name, value);
}
void DataSaverCodec::FieldWriter::operator()(std::string_view name,
                                             const std::vector<std::string>& value) {
    record.Set(name, value);
}

template <class V>
void DataSaverCodec::FieldReader::Take(std::string_view name, V& value) {
    const engine::BinaryRecord::FieldValue* stored = record.Find(name);
    if (stored == nullptr) return;
    if (const V* typed = std::get_if<V>(stored)) {
        value = *typed;
    } else {
        // One mismatch sticks: later fields are still filled, but ok never turns true again.
        ok = false;
    }
}

void DataSaverCodec::FieldReader::operator()(std::string_view name, std::int32_t& value) {
    Take(name, value);
}
void DataSaverCodec::FieldReader::operator()(std::string_view name, std::string& value) {
    Take(name, value);
}
void DataSaverCodec::FieldReader::operator()(std::string_view name,
                                             std::vector<std::string>& value) {
    Take(name, value);
}
