#pragma once
// The app's persistent data folder: save files, preferences, the local leaderboard and the
// analytics log all live here. The folder is the user's by default, or the one --data-dir names.
//
// Nothing is created on disk before the first write, so a run that stops early (rejected
// options, a read-only look at progress) leaves no trace.
//
// The folder is the player's, but anything may have been put in it: only plain files are read
// (a named pipe or a device in a file's place reads as unreadable instead of holding the game),
// and a write never follows a link planted where its temporary file goes.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    /// Says whether a file's text is one the caller wrote (a save that decodes, a sound
    /// preferences file); used to decide which of a file and its backup to trust.
    using IsGood = std::function<bool(std::string_view text)>;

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
    /// Back to how a fresh process finds it: the user's folder (looked for again when next
    /// needed) and no refused reads or writes. A new run calls it before choosing its folder, so
    /// nothing an earlier run in the same process learnt lingers.
    static void Reset();
    /// Grows with every SetPath and Reset, so that what was read from the folder before can be
    /// known to be stale.
    static unsigned Generation();

    // reading and writing whole files

    /// The whole file, or nothing when it is missing, unreadable, not a plain file or longer
    /// than `maxBytes` (so a huge file in the folder's place is never pulled into memory).
    static std::optional<std::string> Read(std::string_view name,
                                           std::size_t maxBytes = std::size_t(-1));
    /// Whether anything of that name is in the folder, readable or not.
    static bool Exists(std::string_view name);
    /// Replaces the file so that an interrupted write never loses the old content: the text goes
    /// to a temporary file beside it, reaches the disk, and only then takes the file's place.
    /// The temporary file is always made new, never opened through something already there.
    /// Creates the folder if needed. False (and a log line) on any failure; the old file stays.
    static bool Write(std::string_view name, std::string_view text);
    /// Adds one line at the end of the file (creating it), for logs that only ever grow. A line
    /// left unfinished by an earlier interrupted append is closed first, so lines never merge.
    /// Only a plain file is appended to, never one reached through a link.
    static bool AppendLine(std::string_view name, std::string_view line);
    /// Takes the file away (a link itself, never its target; never a folder). True when it is
    /// gone, or was never there.
    static bool Remove(std::string_view name);
    /// The name of the temporary file Write uses for `name`.
    static std::string TempName(std::string_view name);

    // files kept with a backup (the saves, the preferences)

    /// The name of the file that keeps the last good content of `name`.
    static std::string BackupName(std::string_view name);
    /// The file's text when it reads and is good. When it is there but cannot be read or is not
    /// good, its backup's text if that is good. Otherwise nothing, and the caller uses its
    /// defaults. A missing file gives nothing: a player who deleted a save starts afresh.
    static std::optional<std::string> ReadWithBackup(std::string_view name, std::size_t maxBytes,
                                                     const IsGood& isGood);
    /// Write, after keeping the file it replaces as the backup when that file is good, so the
    /// last good content survives a later file that cannot be read. A file that is not good
    /// leaves the backup as it is.
    static bool WriteWithBackup(std::string_view name, std::string_view text, std::size_t maxBytes,
                                const IsGood& isGood);

    // start-up

    /// Removes the temporary files that interrupted writes left in the folder (links and files,
    /// never folders). Creates nothing.
    static void RemoveLeftovers();

    // testing

    /// Makes every read of a file for which `refuse` says yes fail as a file the player may not
    /// read would. Tests run as root, whom file modes do not stop. Reset() lifts it.
    static void RefuseReads(std::function<bool(std::string_view name)> refuse);
    /// Makes every Write of a file for which `refuse` says yes fail as a read-only or full
    /// folder would: nothing reaches the disk and the old file stays. Reset() lifts it.
    static void RefuseWrites(std::function<bool(std::string_view name)> refuse);
};

}  // namespace engine
