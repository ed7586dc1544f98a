#pragma once
// CamState: how the camera follows the hero right now.

enum class CamState {
    /// Locked on the hero's aim point.
    Follow = 0,
    /// Lagging behind while enemies are in view, closing in slowly.
    FollowWithOffset = 1,
    /// Gliding after the hero, faster and faster, until it locks on.
    Tween = 2,
    /// Held where it is (a dash, a death, the dash back to the menu).
    Stop = 3,
};
