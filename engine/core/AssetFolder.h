#pragma once
// AssetFolder: walks a data folder for files of one kind, in sorted order, so loading (and its
// log) reads the same on every machine.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AssetFolder {
public:
    /// Calls `load(file, path)` for every file under `folder` ending in `extension`, where `path`
    /// is the file's resource path (relative, without the extension, '/'-separated). A missing
    /// or unreadable folder is one fatal log line naming `kind` and the folder. True when the
    /// folder was read and every load returned true (every file is tried either way).
    static bool Load(
        const std::string& folder, std::string_view extension, std::string_view kind,
        const std::function<bool(const std::string& file, const std::string& path)>& load);
};

}  // namespace engine
