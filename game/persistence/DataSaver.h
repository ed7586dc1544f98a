#pragma once
// Reads and writes one record type to one file in the persistent data folder ("cacher.dat",
// "skillzers.dat"). Loading never fails: whatever is wrong with the file, the caller gets the
// last good save kept beside it ("cacher.dat.bak"), or else the defaults it passed in, and the
// broken file stays as it is until the next save replaces it.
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

    /// Replaces the file with the record, keeping the save it replaces as the backup when that
    /// one reads as a T. The old file survives an interrupted write, since the new text only
    /// takes its place once it is wholly on disk. False (and a log line) on failure.
    bool Save(T data) const {
        engine::BinaryRecord record(T::RecordName);
        DataSaverCodec::FieldWriter writer(record);
        data.Visit(writer);
        if (engine::DataFolder::WriteWithBackup(filename, DataSaverCodec::ToText(record),
                                                DataSaverCodec::MaxFileSize, IsRecord))
            return true;
        engine::Log::Error("Could not save ", filename);
        return false;
    }

    /// The saved record. When the file is there but cannot be read as a T (unreadable, edited,
    /// cut short, of another record type), the backup's record; when there is no file, or the
    /// backup is no better, `defaults`. Creates and changes no file.
    T Load(T defaults) const {
        const auto text =
            engine::DataFolder::ReadWithBackup(filename, DataSaverCodec::MaxFileSize, IsRecord);
        if (!text) return defaults;
        T loaded = defaults;
        return Decode(*text, loaded) ? loaded : defaults;
    }

private:
    /// Fills `into` from a file's text; false when the text is not a T.
    static bool Decode(std::string_view text, T& into) {
        const auto record = DataSaverCodec::FromText(text);
        if (!record || record->TypeName() != T::RecordName) return false;
        DataSaverCodec::FieldReader reader(*record);
        into.Visit(reader);
        return reader.Ok();
    }
    static bool IsRecord(std::string_view text) {
        T probe{};
        return Decode(text, probe);
    }

    std::string filename;
};
