#pragma once
// Transparent hashing for maps keyed by audio names, so a post can look a name up from a
// std::string_view without building a std::string on the per-frame path.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
    std::size_t operator()(const std::string& name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
    std::size_t operator()(const char* name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
};

}  // namespace engine
