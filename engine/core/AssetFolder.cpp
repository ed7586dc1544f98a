/*
 * Finds the matching files under a folder and its subfolders and hands them to a callback in
 * sorted order, once the whole list has been gathered.
 */
#include "engine/core/AssetFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

bool AssetFolder::Load(const std::string& folder, std::string_view extension, std::string_view kind,
                       const std::function<bool(const std::string&, const std::string&)>& load) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        Log::Fatal(kind, " folder ", folder, ": not found");
        return false;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == extension) files.push_back(it->path());
    if (error) {
        Log::Fatal(kind, " folder ", folder, ": ", error.message());
        return false;
    }
    std::sort(files.begin(), files.end());
    bool allGood = true;
    for (const fs::path& file : files) {
        // For folder "audio", "audio/ui/click.json" becomes "ui/click".
        const std::string path =
            file.lexically_relative(folder).replace_extension().generic_string();
        // The call stands left of && so that it still runs after an earlier file failed; swapped,
        // the first failure would skip the rest.
        allGood = load(file.string(), path) && allGood;
    }
    return allGood;
}

}  // namespace engine
