#pragma once
// The app's persistent data folder: save files, preferences, the local leaderboard and the
// analytics log all live here. The folder is the user's by default, or the one --data-dir names.
//
// Nothing is created on disk before the first write, so a run that stops early (rejected
// options, a read-only look at progress) leaves no trace.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // where

    /// Uses `dir` instead of the user's folder (the --data-dir option). It is created on the
    /// first write, not now. An empty `dir` goes back to the user's folder.
    static void SetPath(std::string dir);
    /// The folder, ending in '/'. Empty when no folder can be found for this user.
    static std::string Path();
    /// Path() followed by `name`; empty when `name` is not a plain file name.
    static std::string FilePath(std::string_view name);
    /// A plain file name: not empty, not "." or "..", no '/', '\\' or NUL.
    static bool IsPlainName(std::string_view name);

    // reading and writing whole files

    /// The whole file, or nothing when it is missing, unreadable or longer than `maxBytes` (so a
    /// huge file in the folder's place is never pulled into memory).
    static std::optional<std::string> Read(std::string_view name,
                                           std::size_t maxBytes = std::size_t(-1));
    /// Replaces the file so that an interrupted write never loses the old content: the text goes
    /// to a temporary file beside it, reaches the disk, and only then takes the file's place.
    /// Creates the folder if needed. False (and a log line) on any failure; the old file stays.
    static bool Write(std::string_view name, std::string_view text);
    /// Adds one line at the end of the file (creating it), for logs that only ever grow. A line
    /// left unfinished by an earlier interrupted append is closed first, so lines never merge.
    static bool AppendLine(std::string_view name, std::string_view line);
    /// The name of the temporary file Write uses for `name`.
    static std::string TempName(std::string_view name);
};

}  // namespace engine
