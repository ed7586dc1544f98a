#pragma once
// The game's clocks. Scaled time slows and stops with the time scale; real time does not.
// Headless runs feed exactly 1/60 s of real time per frame, so runs are repeatable.

namespace engine {

class Time {
public:
    /// Seconds of scaled time since start-up.
    static float Now() { return static_cast<float>(scaledTime); }
    static double NowPrecise() { return scaledTime; }
    /// Seconds of real time since start-up, unaffected by the time scale.
    static float RealTime() { return static_cast<float>(realTime); }
    static double RealTimePrecise() { return realTime; }
    /// This frame's scaled delta (real delta × time scale).
    static float Delta() { return static_cast<float>(scaledDelta); }
    /// This frame's real delta, capped at 1/3 s.
    static float UnscaledDelta() { return static_cast<float>(realDelta); }
    static float Scale() { return timeScale; }
    static void SetScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    /// Frames begun since start-up (the first frame is 1).
    static long Frame() { return frame; }
    /// Length of one physics step in scaled seconds.
    static constexpr double FixedDelta = 1.0 / 60.0;
    static constexpr double MaxRealDelta = 1.0 / 3.0;

    /// Called by the scene at the start of each frame.
    static void Advance(double realSeconds);
    /// Back to the start-up state (a new scene).
    static void Reset();

private:
    static inline double scaledTime = 0;
    static inline double realTime = 0;
    static inline double scaledDelta = 0;
    static inline double realDelta = 0;
    static inline float timeScale = 1;
    static inline int targetFrameRate = 60;
    static inline long frame = 0;
};

}  // namespace engine
