#pragma once
// The debug log. Game code may switch it off (the play controller does at start-up);
// the --log option forces it on for diagnosis, whatever the game asks.
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

class Log {
public:
    /// Game code's switch. Ignored while the log is forced on.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    /// The command line's --log: keep the log on even when the game switches it off.
    static void ForceOn(bool forced);

    static void Write(std::string_view level, const std::string& text);

    /// Log::Info("Could not load ", path, ": ", why) — the parts are only joined when the log is on.
    template <class... Args>
    static void Info(const Args&... args) {
        if (Enabled()) Write("info", Join(args...));
    }
    template <class... Args>
    static void Error(const Args&... args) {
        if (Enabled()) Write("error", Join(args...));
    }
    /// Problems that the person running the game must see (bad assets, bad options): always printed.
    template <class... Args>
    static void Fatal(const Args&... args) {
        Write("fatal", Join(args...));
    }

    template <class... Args>
    static std::string Join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

}  // namespace engine
