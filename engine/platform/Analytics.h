#pragma once
// Usage analytics: each event is appended as one JSON line to a file in the data folder,
// {"event":"level_start","params":{"level":3}}. Nothing is sent anywhere.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Analytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    // the standard game events and their parameter
    static constexpr const char* LevelStart = "level_start";
    static constexpr const char* GameStart = "game_start";
    static constexpr const char* LevelEnd = "level_end";
    static constexpr const char* LevelUp = "level_up";
    static constexpr const char* TutorialComplete = "tutorial_complete";
    static constexpr const char* LevelParam = "level";

    /// One named value of an event.
    struct Param {
        Param(std::string_view name, std::int64_t value) : Name(name), Value(value) {}
        Param(std::string_view name, int value) : Name(name), Value(std::int64_t{value}) {}
        Param(std::string_view name, double value) : Name(name), Value(value) {}
        Param(std::string_view name, bool value) : Name(name), Value(value) {}
        Param(std::string_view name, std::string_view value)
            : Name(name), Value(std::string(value)) {}
        Param(std::string_view name, const char* value) : Name(name), Value(std::string(value)) {}

        std::string Name;
        std::variant<std::int64_t, double, bool, std::string> Value;
    };

    /// Appends the event. Failures are logged and otherwise ignored: analytics never stops play.
    static void LogEvent(std::string_view name, std::initializer_list<Param> params = {});
    static void LogEvent(std::string_view name, const std::vector<Param>& params);
    /// The JSON line for an event (no line break); text that is not valid UTF-8 is replaced, not
    /// passed on.
    static std::string Line(std::string_view name, const std::vector<Param>& params);
};

}  // namespace engine
