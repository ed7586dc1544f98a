#pragma once
// Plays an input script into the engine's input queue, the same way real fingers, mice and
// keys arrive, so a scripted run exercises exactly what a player's run does.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace velmora {

class ScriptPlayer {
public:
    /// Scripted gestures use their own fingers, numbered from here in script order (or from
    /// above the highest finger the script's touch lines name, if that is higher).
    static constexpr int FirstGestureFinger = 100;

    explicit ScriptPlayer(const InputScript& script);

    /// World point → screen pixels (origin bottom left), by the main camera; asked once per
    /// world gesture, at the frame it begins. Set by the app once the camera exists.
    std::function<engine::Vec2(engine::Vec2)> WorldToScreen;
    /// Where the active button named (or labelled) so stands, in screen pixels; nothing when
    /// there is none. A click is a real tap there. Set by the app once the UI exists.
    std::function<std::optional<engine::Vec2>(const std::string&)> Click;

    /// Pushes every event due at or before this frame into the input queue and makes the due
    /// clicks. Call at the start of each frame, before the input builds the frame's touches.
    void PlayFrame(long long frame);
    /// Whether every event of the script has been played.
    bool Finished() const { return next == schedule.size(); }

private:
    struct Step {
        enum class Kind { Raw, WorldTouch, Click, ClickRelease };
        long long Frame = 0;
        Kind Type = Kind::Raw;
        engine::InputEvent Event;
        /// WorldTouch: the world gesture it belongs to. Click: the command with the name.
        int Index = 0;
    };
    struct WorldGesture {
        engine::Vec2 World;
        std::optional<engine::Vec2> Screen;  // placed when the gesture begins
        int Line = 0;
    };

    void Add(const InputScript::Command& c, int commandIndex, int& gestures);
    void AddGesture(const InputScript::Command& c, Step::Kind kind, int finger, int index);
    void Play(const Step& step);
    void PlayWorldTouch(const Step& step);
    void PlayClick(const Step& step);
    std::optional<engine::Vec2> Place(const WorldGesture& g) const;

    std::vector<Step> schedule;
    std::size_t next = 0;
    std::vector<WorldGesture> worldGestures;
    std::vector<std::string> clickNames;
    std::vector<int> clickLines;
    std::vector<int> clickFingers;
    /// Where each click went down, once it has.
    std::vector<std::optional<engine::Vec2>> clickPoints;
};

}  // namespace velmora
