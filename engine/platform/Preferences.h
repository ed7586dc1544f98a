#pragma once
// Named integer settings kept in a small text file in the data folder ("ClickDash" and the like).
// One "Name=value" line per setting. Every change is written at once, and safely, keeping the
// file it replaces as "preferences.txt.bak" when that one was sound; a file that cannot be read
// or is malformed gives way to that backup.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static constexpr const char* FileName = "preferences.txt";

    /// The stored value, or `fallback` when the name is not stored.
    static int GetInt(std::string_view name, int fallback);
    static bool HasKey(std::string_view name);
    /// Stores the value and writes the file at once. False when the name cannot be stored
    /// (empty, or holding '=' or a line break) or the file could not be written; the value is
    /// then not kept either, so what the game reads back is what is on disk.
    static bool SetInt(std::string_view name, int value);

    /// Reads a settings file's text. Anything malformed makes the whole text read as empty:
    /// a half-understood file is no better than none.
    static std::map<std::string, int, std::less<>> Parse(std::string_view text);
    static std::string Format(const std::map<std::string, int, std::less<>>& values);
    static bool IsValidName(std::string_view name);
};

}  // namespace engine
