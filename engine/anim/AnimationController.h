#pragma once
// AnimationController: one animated thing's states, read from a JSON file in assets/anim/:
//
//   { "default": "Idle",
//     "states": { "Idle":  { "frames": ["hero/idle_1", "hero/idle_2"], "length": 0.8, "loop": true
//     },
//                 "Slash": { "frames": ["hero/slash_1"], "length": 0.4,
//                            "events": [ {"t": 0.4, "action": "Hit"}, {"t": 0.1, "audio":
//                            "kova_dash"} ] } },
//     "triggers": { "Hit": "GotHit" } }
//
// Frames are sprite resource paths shown in equal shares of the state's length; events sit at
// normalised times (0 start, 1 end of a pass); a trigger names the state it moves to. "default"
// may be left out: the first state listed is then the default.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Scene;
class Sprite;

class AnimationController {
public:
    struct Event {
        enum class Kind { Action, Audio };
        /// Normalised time within a pass, 0..1.
        float Time = 0;
        Kind Type = Kind::Action;
        /// FrameAction's argument or FrameAudio's audio name.
        std::string Argument;
    };

    struct State {
        std::string Name;
        std::vector<std::string> Frames;
        /// The frames' sprites, once resolved against a scene (null where missing).
        std::vector<const Sprite*> Sprites;
        /// Seconds of one pass (always above 0).
        float Length = 1;
        bool Loop = false;
        /// Sorted by time.
        std::vector<Event> Events;
    };

    /// Reads a controller. On failure returns null and sets `problem` to one short line.
    static std::unique_ptr<AnimationController> Parse(std::string_view json, std::string name,
                                                      std::string& problem);

    const std::string& Name() const { return name; }
    std::size_t StateCount() const { return states.size(); }
    const State& StateAt(int index) const { return states[static_cast<std::size_t>(index)]; }
    /// The state's index, or -1.
    int FindState(std::string_view stateName) const;
    /// The index of the state the trigger moves to, or -1.
    int FindTrigger(std::string_view trigger) const;
    int DefaultState() const { return defaultState; }

    /// Looks every frame up among the scene's sprites. False, with the first missing frame in
    /// `problem`, when some are missing (the others still resolve).
    bool ResolveSprites(const Scene& scene, std::string& problem);

    /// True the first time an unknown name is complained about (so each is logged once).
    bool FirstComplaint(std::string_view unknown) const;

private:
    struct Trigger {
        std::string Name;
        int Target = -1;
    };

    std::string name;
    std::vector<State> states;
    std::vector<Trigger> triggers;
    int defaultState = 0;
    mutable std::unordered_set<std::string> complaints;
};

}  // namespace engine
