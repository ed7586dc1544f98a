#pragma once
// The save files' text form, shared by every DataSaver<T>: a record's bytes in Base64, every
// character XOR-ed with one constant so the file does not read at a glance. Also the two
// visitors through which a record hands its fields over and takes them back by name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/BinaryRecord.h"

class DataSaverCodec {
public:
    static constexpr char ScramblingConstant = 0x2A;
    /// Our save files are a few hundred bytes; anything far bigger is not one of them and is
    /// not read into memory.
    static constexpr std::size_t MaxFileSize = 1 << 20;

    /// Every character XOR-ed with the scrambling constant; Flip(Flip(s)) == s.
    static std::string Flip(std::string_view text);
    /// The file's text for a record.
    static std::string ToText(const engine::BinaryRecord& record);
    /// The record in a file's text, or nothing when the text is not exactly what ToText makes.
    static std::optional<engine::BinaryRecord> FromText(std::string_view text);

    /// Copies a record's fields into the binary record, by name.
    class FieldWriter {
    public:
        explicit FieldWriter(engine::BinaryRecord& record) : record(record) {}
        void operator()(std::string_view name, const std::int32_t& value);
        void operator()(std::string_view name, const std::string& value);
        void operator()(std::string_view name, const std::vector<std::string>& value);

    private:
        engine::BinaryRecord& record;
    };

    /// Fills a record's fields from the binary record, by name. A field the file does not hold
    /// keeps its default, so a record that gained a field still reads files saved before it; a
    /// field of the right name but another kind means the file is not ours, and Ok() turns false.
    class FieldReader {
    public:
        explicit FieldReader(const engine::BinaryRecord& record) : record(record) {}
        void operator()(std::string_view name, std::int32_t& value);
        void operator()(std::string_view name, std::string& value);
        void operator()(std::string_view name, std::vector<std::string>& value);
        bool Ok() const { return ok; }

    private:
        template <class V>
        void Take(std::string_view name, V& value);

        const engine::BinaryRecord& record;
        bool ok = true;
    };
};
