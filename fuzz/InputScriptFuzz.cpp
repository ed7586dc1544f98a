// The --input script parser, fed anything. What the run relies on: a script either reads whole,
// its frames never going backwards and every number within the bounds the player allows, or is
// refused with "FILE:LINE: ..." in printable text and nothing half-read is kept.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/InputScript.h"
#include "fuzz/FuzzCheck.h"

namespace {

using velmora::InputScript;

bool Printable(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) return false;
    }
    return true;
}

bool Finite(engine::Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

void CheckCommands(const InputScript& script) {
    long long last = 0;
    for (const InputScript::Command& c : script.Commands()) {
        fuzz::Require(c.Frame >= last && c.Frame <= InputScript::MaxFrame,
                      "frames never go backwards and stay within the bound");
        fuzz::Require(Finite(c.Point) && Finite(c.To), "every position is a finite number");
        if (c.Kind == InputScript::Verb::Hold || c.Kind == InputScript::Verb::HoldWorld)
            fuzz::Require(c.Frames >= 1 && c.Frames <= InputScript::MaxHoldFrames,
                          "a hold lasts at least a frame and at most an hour");
        if (c.Kind == InputScript::Verb::Click)
            fuzz::Require(!c.Name.empty(), "a click names its button");
        last = c.Frame;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    const std::string error = script.Parse(text, "fuzz.txt");
    if (error.empty()) {
        CheckCommands(script);
        return 0;
    }
    fuzz::Require(script.Commands().empty(), "a refused script keeps no commands");
    fuzz::Require(error.starts_with("fuzz.txt:") && Printable(error),
                  "a refusal names the file and line in printable text");
    return 0;
}
