#pragma once
// Reads and writes one record type to one file in the persistent data folder ("cacher.dat",
// "skillzers.dat"). Loading never fails: whatever is wrong with the file, the caller gets the
// defaults it passed in, and the broken file stays as it is until the next save replaces it.
//
// A record describes itself to the saver:
//
//   struct SavedGame {
//       static constexpr const char* RecordName = "SavedGame";
//       std::int32_t Level = 1;
//       template <class V> void Visit(V& v) { v("Level", Level); }
//   };
//
// Fields are 32-bit integers, strings or lists of strings, stored and found again by name.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/BinaryRecord.h"
#include "engine/platform/DataFolder.h"
#include "game/persistence/DataSaverCodec.h"

template <class T>
class DataSaver {
public:
    explicit DataSaver(std::string filename) : filename(std::move(filename)) {}

    const std::string& Filename() const { return filename; }

    /// Scrambles and unscrambles a save file's text (the same operation both ways).
    static std::string Flip(std::string_view str) { return DataSaverCodec::Flip(str); }

    /// Replaces the file with the record. The old file survives an interrupted write, since the
    /// new text only takes its place once it is wholly on disk. False (and a log line) on failure.
    bool Save(T data) const {
        engine::BinaryRecord record(T::RecordName);
        DataSaverCodec::FieldWriter writer(record);
        data.Visit(writer);
        if (engine::DataFolder::Write(filename, DataSaverCodec::ToText(record))) return true;
        engine::Log::Error("Could not save ", filename);
        return false;
    }

    /// The saved record, or `defaults` when there is none or it cannot be read as a T: missing,
    /// edited, cut short, of another record type. Creates and changes no file.
    T Load(T defaults) const {
        const auto text = engine::DataFolder::Read(filename, DataSaverCodec::MaxFileSize);
        if (!text) return defaults;
        const auto record = DataSaverCodec::FromText(*text);
        if (!record || record->TypeName() != T::RecordName) return defaults;
        T loaded = defaults;
        DataSaverCodec::FieldReader reader(*record);
        loaded.Visit(reader);
        return reader.Ok() ? loaded : defaults;
    }

private:
    std::string filename;
};
