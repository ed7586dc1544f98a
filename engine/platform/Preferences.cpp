/*
 * Serves settings from one cached map that mirrors the file. Lookups and changes both go through
 * Current, which reloads the map when the folder's path or generation no longer matches what was
 * cached. Loading accepts a text only if every line parses, and the same test decides whether a
 * file is good enough to read or to keep as the backup. A change is made on a copy, the whole file
 * is rewritten from it, and the cache is replaced only after the write succeeds.
 */
#include "engine/platform/Preferences.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

using Values = std::map<std::string, int, std::less<>>;

// A settings file holds a handful of short lines; anything far bigger is not one.
constexpr std::size_t MaxFileSize = 1 << 16;

/// The file's settings. They are read again whenever the data folder changes or is reset, so
/// the values always belong to the folder in use.
struct Loaded {
    std::string path;
    unsigned generation = 0;
    bool valid = false;
    Values values;
};
Loaded loaded;

std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    return line;
}

/// The settings in the text, or nothing when any line is malformed.
std::optional<Values> ParseWhole(std::string_view text) {
    Values values;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = TrimLineEnd(text.substr(0, end));
        // A last line without '\n' gives npos: the substr above then took all that was left, and
        // emptying the text ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty()) continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || !Preferences::IsValidName(line.substr(0, equals)))
            return std::nullopt;
        const std::string_view number = line.substr(equals + 1);
        int value = 0;
        const auto [at, error] =
            std::from_chars(number.data(), number.data() + number.size(), value);
        // The number must fill the rest of the line: "A=12x" stops at 'x', while "A=", "A= 5" and
        // a value too big for int set an error. Each rejects the whole text.
        if (error != std::errc{} || at != number.data() + number.size()) return std::nullopt;
        // A name that appears twice keeps its last value.
        values.insert_or_assign(std::string(line.substr(0, equals)), value);
    }
    return values;
}

bool IsSoundFile(std::string_view text) {
    return ParseWhole(text).has_value();
}

Values& Current() {
    const std::string path = DataFolder::FilePath(Preferences::FileName);
    if (!loaded.valid || loaded.path != path || loaded.generation != DataFolder::Generation()) {
        loaded.path = path;
        loaded.generation = DataFolder::Generation();
        // Set even when nothing could be read, so a missing file is not looked for again on every
        // lookup.
        loaded.valid = true;
        const auto text =
            DataFolder::ReadWithBackup(Preferences::FileName, MaxFileSize, IsSoundFile);
        loaded.values = text ? Preferences::Parse(*text) : Values{};
    }
    return loaded.values;
}

}  // namespace

bool Preferences::IsValidName(std::string_view name) {
    return !name.empty() && name.find_first_of("=\r\n") == std::string_view::npos &&
           name.front() != ' ' && name.back() != ' ';
}

Values Preferences::Parse(std::string_view text) {
    std::optional<Values> values = ParseWhole(text);
    if (values) return std::move(*values);
    Log::Error("Preferences file is malformed; using defaults");
    return {};
}

std::string Preferences::Format(const Values& values) {
    std::string text;
    // The map is ordered by name, so equal settings always give identical text.
    for (const auto& [name, value] : values) {
        text += name;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    return text;
}

int Preferences::GetInt(std::string_view name, int fallback) {
    const Values& values = Current();
    const auto found = values.find(name);
    return found == values.end() ? fallback : found->second;
}

bool Preferences::HasKey(std::string_view name) {
    return Current().contains(name);
}

bool Preferences::SetInt(std::string_view name, int value) {
    if (!IsValidName(name)) {
        Log::Error("Refused to store a preference named \"", name, "\"");
        return false;
    }
    // A copy, since Current returns the cache itself: editing that in place would leave the new
    // value readable after a failed write.
    Values changed = Current();
    changed.insert_or_assign(std::string(name), value);
    if (!DataFolder::WriteWithBackup(FileName, Format(changed), MaxFileSize, IsSoundFile))
        return false;
    loaded.values = std::move(changed);
    // The first write may have made the user's folder, which can change the file's path.
    loaded.path = DataFolder::FilePath(FileName);
    return true;
}

}  // namespace engine
