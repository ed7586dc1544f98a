#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/WebStorage.h"

namespace engine {
namespace {

constexpr const char* Organisation = "Velmora";
constexpr const char* AppName = "Velmora";

constexpr std::string_view TempSuffix = ".tmp";
constexpr std::string_view BackupSuffix = ".bak";

// What the folder knows; Reset() puts all of it back as a fresh process has it.
struct State {
    std::string chosenDir;  // --data-dir, with a trailing '/'
    std::string userDir;    // the user's folder as SDL made it, once something was written
    bool userDirMade = false;
    std::function<bool(std::string_view)> refuseRead;
    std::function<bool(std::string_view)> refuseWrite;
};
State state;
unsigned generation = 0;

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

/// Where SDL will put the user's folder, worked out without creating it: SDL_GetPrefPath makes
/// the folder as a side effect, which a run that only reads must not do.
std::string ExpectedUserDir() {
#if defined(__EMSCRIPTEN__)
    // SDL's folder in the page, where the page mounts its lasting storage.
    return std::string("/libsdl/") + Organisation + "/" + AppName + "/";
#elif defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        base = WithSlash(xdg);
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = WithSlash(home) + ".local/share/";
    }
    if (!base.empty()) return base + Organisation + "/" + AppName + "/";
#endif
    return {};
}

/// The user's folder, made on disk; only called when something is about to be written.
std::string MadeUserDir() {
    if (!state.userDirMade) {
        char* path = SDL_GetPrefPath(Organisation, AppName);
        if (path == nullptr) {
            Log::Error("No data folder for this user: ", SDL_GetError());
            return {};
        }
        state.userDir = WithSlash(path);
        SDL_free(path);
        state.userDirMade = true;
    }
    return state.userDir;
}

/// The folder to write into, created if it is missing; empty on failure.
std::string FolderForWriting() {
    if (state.chosenDir.empty()) return MadeUserDir();
    std::error_code error;
    std::filesystem::create_directories(state.chosenDir, error);
    if (error) {
        Log::Error("Could not create the data folder ", state.chosenDir, ": ", error.message());
        return {};
    }
    return state.chosenDir;
}

bool WriteFully(int fd, std::string_view text) {
    const char* at = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

/// Makes the rename itself durable; a failure here does not undo the write, so it is not fatal.
void SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

/// The rest of an open plain file, or nothing when it is something else (a pipe, a device, a
/// folder) or holds more than `maxBytes`.
std::optional<std::string> ReadPlainFile(int fd, std::size_t maxBytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return std::nullopt;
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return text;
        // The file may have grown since fstat.
        if (static_cast<std::size_t>(got) > maxBytes - text.size()) return std::nullopt;
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

/// A new temporary file to write into. Never opens what is already there (a planted link would
/// send the save's bytes to its target): a leftover is unlinked (a link itself, not its target)
/// and the file made anew; a second one in the way fails.
int CreateTempFile(const std::string& temp) {
    constexpr int Flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), Flags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
        fd = ::open(temp.c_str(), Flags, 0644);
    return fd;
}

bool EndsWithNewline(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size == 0) return true;
    char last = '\n';
    if (::pread(fd, &last, 1, info.st_size - 1) != 1) return true;
    return last == '\n';
}

/// Hands a finished write on to lasting storage where the files live in memory (the page). A
/// page whose storage was refused keeps the file for this visit only, so the write is not done.
bool Persisted(std::string_view name) {
    WebStorage::Persist();
    if (!WebStorage::Refused()) return true;
    Log::Error("Could not keep ", name, ": this browser refused to store it");
    return false;
}

}  // namespace

void DataFolder::SetPath(std::string dir) {
    state.chosenDir = WithSlash(std::move(dir));
    ++generation;
}

void DataFolder::Reset() {
    state = State{};
    ++generation;
}

unsigned DataFolder::Generation() {
    return generation;
}

void DataFolder::RefuseReads(std::function<bool(std::string_view name)> refuse) {
    state.refuseRead = std::move(refuse);
}

void DataFolder::RefuseWrites(std::function<bool(std::string_view name)> refuse) {
    state.refuseWrite = std::move(refuse);
}

std::string DataFolder::Path() {
    if (!state.chosenDir.empty()) return state.chosenDir;
    if (state.userDirMade) return state.userDir;
    return ExpectedUserDir();
}

bool DataFolder::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string DataFolder::FilePath(std::string_view name) {
    const std::string dir = Path();
    if (dir.empty() || !IsPlainName(name)) return {};
    return dir + std::string(name);
}

std::string DataFolder::TempName(std::string_view name) {
    return std::string(name) + std::string(TempSuffix);
}

std::string DataFolder::BackupName(std::string_view name) {
    return std::string(name) + std::string(BackupSuffix);
}

std::optional<std::string> DataFolder::Read(std::string_view name, std::size_t maxBytes) {
    const std::string path = FilePath(name);
    if (path.empty()) return std::nullopt;
    if (state.refuseRead && state.refuseRead(name)) return std::nullopt;
    // Without blocking: opening a named pipe that nobody writes to would wait forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text = ReadPlainFile(fd, maxBytes);
    ::close(fd);
    if (!text) Log::Error("Could not read ", path, ": not a plain file of a sound size");
    return text;
}

bool DataFolder::Exists(std::string_view name) {
    const std::string path = FilePath(name);
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

std::optional<std::string> DataFolder::ReadWithBackup(std::string_view name, std::size_t maxBytes,
                                                      const IsGood& isGood) {
    std::optional<std::string> text = Read(name, maxBytes);
    if (text && isGood(*text)) return text;
    if (!text && !Exists(name)) return std::nullopt;
    std::optional<std::string> backup = Read(BackupName(name), maxBytes);
    if (!backup || !isGood(*backup)) return std::nullopt;
    Log::Error(name, " cannot be read or is damaged; using its backup");
    return backup;
}

bool DataFolder::WriteWithBackup(std::string_view name, std::string_view text, std::size_t maxBytes,
                                 const IsGood& isGood) {
    const std::string backupName = BackupName(name);
    const std::optional<std::string> current = Read(name, maxBytes);
    if (current && isGood(*current) && Read(backupName, maxBytes) != current) {
        // A backup that cannot be kept does not stop the save: the new text is good too.
        if (!Write(backupName, *current)) Log::Error("Could not keep a backup of ", name);
    }
    return Write(name, text);
}

bool DataFolder::Write(std::string_view name, std::string_view text) {
    if (!IsPlainName(name)) {
        Log::Error("Refused to write a data file named \"", name, "\"");
        return false;
    }
    if (state.refuseWrite && state.refuseWrite(name)) {
        Log::Error("Could not write ", name, ": the data folder refused it");
        return false;
    }
    const std::string dir = FolderForWriting();
    if (dir.empty()) return false;
    const std::string target = dir + std::string(name);
    const std::string temp = dir + TempName(name);

    const int fd = CreateTempFile(temp);
    if (fd < 0) {
        Log::Error("Could not write ", temp, ": ", std::strerror(errno));
        return false;
    }
    bool ok = WriteFully(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        Log::Error("Could not write ", target, ": ", std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(dir);
    return Persisted(name);
}

bool DataFolder::AppendLine(std::string_view name, std::string_view line) {
    if (!IsPlainName(name) || line.find('\n') != std::string_view::npos) {
        Log::Error("Refused to append to a data file named \"", name, "\"");
        return false;
    }
    const std::string dir = FolderForWriting();
    if (dir.empty()) return false;
    const std::string path = dir + std::string(name);
    // Not through a link, and without blocking on a pipe, which would also swallow the lines.
    const int fd = ::open(path.c_str(),
                          O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not append to ", path, ": ", std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Error("Could not append to ", path, ": not a plain file");
        ::close(fd);
        return false;
    }
    std::string text;
    if (!EndsWithNewline(fd)) text.push_back('\n');
    text.append(line);
    text.push_back('\n');
    bool ok = WriteFully(fd, text);
    ok = (::close(fd) == 0) && ok;
    if (!ok) Log::Error("Could not append to ", path, ": ", std::strerror(errno));
    return ok && Persisted(name);
}

bool DataFolder::Remove(std::string_view name) {
    if (!IsPlainName(name)) return false;
    const std::string dir = Path();
    if (dir.empty()) return false;
    const std::string path = dir + std::string(name);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Log::Error("Could not remove ", path, ": ", std::strerror(errno));
        return false;
    }
    return Persisted(name);
}

void DataFolder::RemoveLeftovers() {
    const std::string dir = Path();
    if (dir.empty()) return;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(TempSuffix)) continue;
        // unlink takes away a link itself, never its target, and leaves folders alone.
        if (::unlink(it->path().c_str()) == 0) Log::Info("Removed the leftover ", name);
    }
}

}  // namespace engine
