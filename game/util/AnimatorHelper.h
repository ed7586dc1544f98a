#pragma once
// AnimatorHelper: playing a state from its start and asking how far the current one has run.
#include <string_view>

#include "engine/anim/Animator.h"

namespace Zindles {

class AnimatorHelper {
public:
    AnimatorHelper() = delete;

    /// Plays `animation` from its beginning and applies it at once, so it is current within this
    /// frame; a state already playing starts over.
    static void Replay(engine::Animator& animator, std::string_view animation) {
        animator.Play(animation);
    }
    /// The current state's normalised time: 0 at its start, 1 after its first pass.
    static float PercentageDone(const engine::Animator& animator) {
        return animator.NormalizedTime();
    }
    /// The current state has run through once (and stays done while it holds its last frame).
    static bool IsDone(const engine::Animator& animator) { return PercentageDone(animator) >= 1; }
    static bool IsPlaying(const engine::Animator& animator) { return !IsDone(animator); }
};

}  // namespace Zindles
