#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* Organisation = "Velmora";
constexpr const char* AppName = "Velmora";

std::string chosenDir;  // --data-dir, with a trailing '/'
std::string userDir;    // the user's folder as SDL made it, once something was written
bool userDirMade = false;

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

/// Where SDL will put the user's folder, worked out without creating it: SDL_GetPrefPath makes
/// the folder as a side effect, which a run that only reads must not do.
std::string ExpectedUserDir() {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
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
    if (!userDirMade) {
        char* path = SDL_GetPrefPath(Organisation, AppName);
        if (path == nullptr) {
            Log::Error("No data folder for this user: ", SDL_GetError());
            return {};
        }
        userDir = WithSlash(path);
        SDL_free(path);
        userDirMade = true;
    }
    return userDir;
}

/// The folder to write into, created if it is missing; empty on failure.
std::string FolderForWriting() {
    if (chosenDir.empty()) return MadeUserDir();
    std::error_code error;
    std::filesystem::create_directories(chosenDir, error);
    if (error) {
        Log::Error("Could not create the data folder ", chosenDir, ": ", error.message());
        return {};
    }
    return chosenDir;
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

bool EndsWithNewline(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size == 0) return true;
    char last = '\n';
    if (::pread(fd, &last, 1, info.st_size - 1) != 1) return true;
    return last == '\n';
}

}  // namespace

void DataFolder::SetPath(std::string dir) {
    chosenDir = WithSlash(std::move(dir));
}

std::string DataFolder::Path() {
    if (!chosenDir.empty()) return chosenDir;
    if (userDirMade) return userDir;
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
    return std::string(name) + ".tmp";
}

std::optional<std::string> DataFolder::Read(std::string_view name, std::size_t maxBytes) {
    const std::string path = FilePath(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > maxBytes - text.size()) return std::nullopt;
        text.append(chunk, got);
    }
    if (in.bad()) return std::nullopt;
    return text;
}

bool DataFolder::Write(std::string_view name, std::string_view text) {
    if (!IsPlainName(name)) {
        Log::Error("Refused to write a data file named \"", name, "\"");
        return false;
    }
    const std::string dir = FolderForWriting();
    if (dir.empty()) return false;
    const std::string target = dir + std::string(name);
    const std::string temp = dir + TempName(name);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    return true;
}

bool DataFolder::AppendLine(std::string_view name, std::string_view line) {
    if (!IsPlainName(name) || line.find('\n') != std::string_view::npos) {
        Log::Error("Refused to append to a data file named \"", name, "\"");
        return false;
    }
    const std::string dir = FolderForWriting();
    if (dir.empty()) return false;
    const std::string path = dir + std::string(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not append to ", path, ": ", std::strerror(errno));
        return false;
    }
    std::string text;
    if (!EndsWithNewline(fd)) text.push_back('\n');
    text.append(line);
    text.push_back('\n');
    bool ok = WriteFully(fd, text);
    ok = (::close(fd) == 0) && ok;
    if (!ok) Log::Error("Could not append to ", path, ": ", std::strerror(errno));
    return ok;
}

}  // namespace engine
