/*
 * Finds one font file by running fontconfig's fc-match command and, when that gives no usable
 * answer, trying a fixed list of paths in order. The result, even an empty one, is kept for the
 * rest of the run, so a font installed meanwhile is not noticed.
 */
#include "engine/render/FontLocator.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

bool IsFile(const std::string& path) {
    // The error_code form makes a failed lookup, such as an unreadable folder, count as no file
    // instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string AskFontconfig() {
    // If the shell cannot find fc-match the pipe still opens but yields no text, so path stays
    // empty and the final check rejects it.
    FILE* pipe = popen("fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null", "r");
    if (!pipe) return {};
    std::string path;
    // A path longer than 511 characters arrives in several pieces, which the loop joins.
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe)) path += chunk.data();
    pclose(pipe);
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    // fontconfig answers with its nearest match even when DejaVu is missing: insist on it.
    return path.find("DejaVuSans-Bold") != std::string::npos && IsFile(path) ? path : std::string{};
}

std::string SearchFolders() {
    static constexpr std::array<const char*, 6> candidates{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
        "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/DejaVuSans-Bold.ttf",
    };
    for (const char* path : candidates)
        if (IsFile(path)) return path;
    return {};
}

}  // namespace

const std::string& FontLocator::BoldSans() {
    static const std::string path = [] {
        std::string found = AskFontconfig();
        return found.empty() ? SearchFolders() : found;
    }();
    return path;
}

}  // namespace engine
