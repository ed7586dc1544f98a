#pragma once
// PauseClock: the clock the gameplay timers run on (dash length, hold detection, invincibility,
// the fireflies' strikes, the hit pause). It is real time, so slow motion does not stretch
// those timers, but it stands still while the pause menu has stopped the game: nothing of the
// hero, the fireflies or the enemies moves on under the pause popup.
//
// The pause menu also holds the time scale from the moment it pauses until its resume ramp
// has ended; meanwhile nobody else (the hit pause) may start slowing time or write the scale.

class PauseClock {
public:
    PauseClock() = delete;

    /// Seconds of real time since start-up, less every pause.
    static float Now();
    /// This frame's real delta, or 0 while paused.
    static float Delta();
    static bool Paused() { return paused; }
    /// Stops the clock (a second call while stopped changes nothing).
    static void Pause();
    /// Lets the clock run on from where it stopped.
    static void Resume();

    static bool HoldsTimeScale() { return timeScaleHeld; }
    static void HoldTimeScale(bool held) { timeScaleHeld = held; }

    /// Running, nothing held, no pause counted: as a new scene starts.
    static void Reset();

private:
    static inline bool paused = false;
    static inline bool timeScaleHeld = false;
    static inline double pausedAt = 0;
    static inline double pausedTotal = 0;
};
