/*
 * Turns the text of one animation file into a controller, checking it on the way so that the code
 * playing it can rely on the result. Parse passes each state to ReadState, which passes each event
 * to ReadEvent; the first problem found ends the reading and comes back in `problem`. Triggers and
 * the default become indexes into the state list, so they are read after the states. Frames stay
 * plain paths until ResolveSprites, a separate step, looks them up in a scene.
 */
#include "engine/anim/AnimationController.h"

#include "engine/platform/JsonErrorProbe.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Each failing return uses the comma operator: the message is assigned first, then false is
// returned.
bool ReadEvent(const Json& j, AnimationController::Event& event, std::string& problem) {
    if (!j.is_object()) return (problem = "an event is not an object", false);
    auto t = j.find("t");
    if (t == j.end() || !t->is_number()) return (problem = "an event has no number \"t\"", false);
    const double time = t->get<double>();
    // Animator::NextEventAfter relies on this range: with a time outside it, the search gives up
    // and the events are walked on every update.
    if (!(time >= 0 && time <= 1)) return (problem = "an event's \"t\" is outside 0..1", false);
    event.Time = static_cast<float>(time);
    auto action = j.find("action"), audio = j.find("audio");
    // The two tests are equal when both keys are there or neither is. Past this point, no action
    // therefore means there is an audio.
    if ((action != j.end()) == (audio != j.end()))
        return (problem = "an event needs exactly one of \"action\" and \"audio\"", false);
    const auto& arg = action != j.end() ? *action : *audio;
    if (!arg.is_string()) return (problem = "an event's argument is not a string", false);
    event.Type = action != j.end() ? AnimationController::Event::Kind::Action
                                   : AnimationController::Event::Kind::Audio;
    event.Argument = arg.get<std::string>();
    return true;
}

// Every key may be left out: the state then keeps no frames, a length of 1 second, no looping and
// no events. On failure `state` may be half filled, and Parse drops it.
bool ReadState(const std::string& name, const Json& j, AnimationController::State& state,
               std::string& problem) {
    auto fail = [&](const std::string& why) {
        problem = "state " + Quoted(name) + ": " + why;
        return false;
    };
    if (!j.is_object()) return fail("is not an object");
    state.Name = name;
    if (auto frames = j.find("frames"); frames != j.end()) {
        if (!frames->is_array()) return fail("\"frames\" is not a list");
        for (const Json& f : *frames) {
            if (!f.is_string()) return fail("a frame is not a sprite path");
            state.Frames.push_back(f.get<std::string>());
        }
    }
    if (auto length = j.find("length"); length != j.end()) {
        // Judged as the float the animator divides by: a length too small for one would round
        // to 0 and one too large has no float at all; either would stop the playhead for good.
        const double raw = length->is_number() ? length->get<double>() : 0.0;
        // The range is checked before the cast, which is undefined for a double too large for a
        // float. 1e300 is stopped here; 1e-60 gets through, turns into 0 as a float and is refused
        // below.
        const bool fits = raw > 0 && raw <= std::numeric_limits<float>::max();
        const float seconds = fits ? static_cast<float>(raw) : 0.0f;
        if (!(seconds > 0)) return fail("\"length\" must be a number of seconds above 0");
        state.Length = seconds;
    }
    if (auto loop = j.find("loop"); loop != j.end()) {
        if (!loop->is_boolean()) return fail("\"loop\" must be true or false");
        state.Loop = loop->get<bool>();
    }
    if (auto events = j.find("events"); events != j.end()) {
        if (!events->is_array()) return fail("\"events\" is not a list");
        for (const Json& e : *events) {
            AnimationController::Event event;
            std::string why;
            if (!ReadEvent(e, event, why)) return fail(why);
            state.Events.push_back(std::move(event));
        }
        // Animator::FireEvents stops at the first event ahead of the playhead, so the list must be
        // in time order. The stable sort keeps events with equal times in the file's order, which
        // is the order they fire in.
        std::stable_sort(state.Events.begin(), state.Events.end(),
                         [](const auto& a, const auto& b) { return a.Time < b.Time; });
    }
    // One empty slot per frame lets ResolveSprites write by index, and gives the animator, which
    // counts Sprites and not Frames, the right number.
    state.Sprites.assign(state.Frames.size(), nullptr);
    return true;
}

}  // namespace

std::unique_ptr<AnimationController> AnimationController::Parse(std::string_view text,
                                                                std::string name,
                                                                std::string& problem) {
    // With exceptions turned off, broken text gives a discarded value that does not say what was
    // wrong. Only then is the text read a second time, through the probe, to get a description.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        JsonErrorProbe error;
        Json::sax_parse(text, &error);
        problem = error.Description;
        return nullptr;
    }
    if (!doc.is_object()) return (problem = "the file is not a JSON object", nullptr);
    auto controller = std::make_unique<AnimationController>();
    controller->name = std::move(name);
    auto states = doc.find("states");
    if (states == doc.end() || !states->is_object() || states->empty())
        return (problem = "no \"states\" object with at least one state", nullptr);
    // The ordered JSON type keeps the file's order, so index 0 is the first state listed. That is
    // what defaultState holds when no "default" is given.
    for (auto& [stateName, j] : states->items()) {
        State state;
        if (!ReadState(stateName, j, state, problem)) return nullptr;
        controller->states.push_back(std::move(state));
    }
    if (auto triggers = doc.find("triggers"); triggers != doc.end()) {
        if (!triggers->is_object()) return (problem = "\"triggers\" is not an object", nullptr);
        for (auto& [trigger, target] : triggers->items()) {
            // A target that is not a string gets the same -1 as an unknown name, so both end in
            // the complaint below.
            const int index =
                target.is_string() ? controller->FindState(target.get<std::string>()) : -1;
            if (index < 0)
                return (problem = "trigger " + Quoted(trigger) + " names no state", nullptr);
            controller->triggers.push_back({trigger, index});
        }
    }
    if (auto initial = doc.find("default"); initial != doc.end()) {
        controller->defaultState =
            initial->is_string() ? controller->FindState(initial->get<std::string>()) : -1;
        if (controller->defaultState < 0) return (problem = "\"default\" names no state", nullptr);
    }
    return controller;
}

int AnimationController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].Name == stateName) return static_cast<int>(i);
    return -1;
}

// Parse refuses triggers without a valid target, so -1 here means only that the trigger is
// unknown; any other result can go straight to StateAt.
int AnimationController::FindTrigger(std::string_view trigger) const {
    for (const Trigger& t : triggers)
        if (t.Name == trigger) return t.Target;
    return -1;
}

bool AnimationController::ResolveSprites(const Scene& scene, std::string& problem) {
    bool all = true;
    for (State& state : states) {
        for (std::size_t i = 0; i < state.Frames.size(); ++i) {
            state.Sprites[i] = scene.LoadResource<Sprite>(state.Frames[i]);
            // `all` also marks whether a miss was already reported, so later misses do not
            // overwrite the first message while the loop goes on resolving.
            if (!state.Sprites[i] && all) {
                problem = "state " + Quoted(state.Name) + ": no sprite " + Quoted(state.Frames[i]);
                all = false;
            }
        }
    }
    return all;
}

// emplace tells whether the name was new. States and triggers share the one set, so a name unknown
// as both is reported once.
bool AnimationController::FirstComplaint(std::string_view unknown) const {
    return complaints.emplace(unknown).second;
}

}  // namespace engine
