#pragma once
// The game's own sine, cosine, arc tangent, arc cosine, power and exponential. The C libraries
// of the desktop and of the browser round these differently in the last bit for some inputs
// (sinf and cosf about 1 in 80, atan2f 1 in 400, acosf 1 in 40), which is enough for a
// scripted run to drift apart between the two builds. These are made only of +, -, *, / and
// sqrt, which every IEEE machine rounds alike, so a run gives the same numbers in both.
// Accuracy: within one float ulp of the true value over the ranges the game uses.
namespace engine {

class PortableMath {
public:
    static float Sin(float radians);
    static float Cos(float radians);
    /// The angle of (x, y) in radians, in [-pi, pi], as std::atan2(y, x).
    static float Atan2(float y, float x);
    /// In [0, pi]; NaN outside [-1, 1].
    static float Acos(float x);
    static float Exp(float x);
    /// x to the power y as std::pow for x >= 0 and for a negative x with a whole y; NaN for a
    /// negative x with a fractional y.
    static float Pow(float x, float y);

    // the double-precision workings, for the tests
    static double SinD(double radians);
    static double CosD(double radians);
    static double AtanD(double t);
    static double ExpD(double x);
    static double LogD(double x);
};

}  // namespace engine
