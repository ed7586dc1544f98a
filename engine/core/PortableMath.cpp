/*
 * Works out its functions in double from short series, and the float versions round the result
 * once at the end. Each core function first folds its argument into a small range where the series
 * converges fast, then undoes the folding: quarter turns for sine and cosine, a reciprocal and a
 * shift by pi/6 for the arc tangent, powers of two for ExpD and LogD. Atan2 and Acos rest on
 * AtanD, Pow on LogD followed by ExpD. No state is kept between calls.
 */
#include "engine/core/PortableMath.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double PiD = 3.14159265358979323846;
// pi/2 in two parts, so that x - k*pi/2 keeps its precision for the angles a game turns through.
constexpr double HalfPiHigh = 1.5707963267341256e+00;
constexpr double HalfPiLow = 6.0770943833386755e-11;
// ln 2 is split for the same reason: ExpD subtracts k times each part in turn, LogD adds e times
// each.
constexpr double Ln2High = 6.93147180369123816490e-01;
constexpr double Ln2Low = 1.90821492927058770002e-10;
constexpr double Sqrt3 = 1.7320508075688772935;
constexpr double TanPiOver12 = 0.26794919243112270647;  // 2 - sqrt(3)

// Taylor series on |r| <= pi/4: 9 terms leave an error below 1e-17.
double SinSeries(double r) {
    const double r2 = r * r;
    double term = r, sum = r;
    for (int n = 1; n <= 9; ++n) {
        // Each term is made from the one before, without factorials: n = 1 turns r into -r^3/6.
        term *= -r2 / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

double CosSeries(double r) {
    const double r2 = r * r;
    double term = 1, sum = 1;
    for (int n = 1; n <= 9; ++n) {
        term *= -r2 / ((2.0 * n - 1.0) * (2.0 * n));
        sum += term;
    }
    return sum;
}

/// r = x - k*pi/2 with r in [-pi/4, pi/4]; the quarter turn k modulo 4 in `quadrant`.
double Reduce(double x, int& quadrant) {
    // For x = 3, k is 2 and r is 3 - pi, about -0.1416.
    const double k = std::nearbyint(x / (PiD / 2));
    const double r = (x - k * HalfPiHigh) - k * HalfPiLow;
    const double q = std::fmod(k, 4.0);
    // fmod keeps the sign of k, so k = -1 gives -1 and is stored as quadrant 3.
    quadrant = static_cast<int>(q < 0 ? q + 4 : q);
    return r;
}

// atan on |u| <= 2 - sqrt(3): 14 terms of the series leave an error below 1e-17.
double AtanSeries(double u) {
    const double u2 = u * u;
    double power = u, sum = u;
    for (int n = 1; n <= 14; ++n) {
        power *= -u2;
        sum += power / (2.0 * n + 1.0);
    }
    return sum;
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

double PortableMath::SinD(double x) {
    // Infinity must stop here too: Reduce would get NaN from fmod and cast it to int.
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return SinSeries(r);
        case 1: return CosSeries(r);
        case 2: return -SinSeries(r);
        default: return -CosSeries(r);
    }
}

double PortableMath::CosD(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return CosSeries(r);
        case 1: return -SinSeries(r);
        case 2: return -CosSeries(r);
        default: return SinSeries(r);
    }
}

double PortableMath::AtanD(double t) {
    if (std::isnan(t)) return t;
    const bool negative = t < 0;
    double a = negative ? -t : t;
    // atan(t) = pi/2 - atan(1/t), then atan(a) = pi/6 + atan((a*sqrt3 - 1) / (a + sqrt3)).
    const bool inverted = a > 1;
    // An infinite t becomes 0 here and so ends as pi/2.
    if (inverted) a = 1 / a;
    const bool shifted = a > TanPiOver12;
    if (shifted) a = (a * Sqrt3 - 1) / (a + Sqrt3);
    double result = AtanSeries(a);
    // The steps are undone in reverse order. For t = 1 only the shift applies: the series gives
    // pi/12, and adding pi/6 makes pi/4.
    if (shifted) result += PiD / 6;
    if (inverted) result = PiD / 2 - result;
    return negative ? -result : result;
}

double PortableMath::ExpD(double x) {
    if (std::isnan(x)) return x;
    // These two cut-offs hold k within about 1075 either way, so its cast to int below cannot
    // overflow.
    if (x > 709) return std::numeric_limits<double>::infinity();
    if (x < -745) return 0;
    const double k = std::nearbyint(x / (Ln2High + Ln2Low));
    const double r = (x - k * Ln2High) - k * Ln2Low;  // |r| <= ln2/2
    double term = 1, sum = 1;
    for (int n = 1; n <= 16; ++n) {
        term *= r / n;
        sum += term;
    }
    // e^x = e^r * 2^k: x = 1 has k = 1 and r = 0.3069, giving 1.3591 * 2 = 2.7183.
    return std::ldexp(sum, static_cast<int>(k));
}

double PortableMath::LogD(double x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);  // m in [0.5, 1), exact
    // Centres m around 1 to keep s small. For x = 8, frexp gives 0.5 and 4, which become 1 and 3,
    // so the result is 3 ln 2.
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    // log(m) = 2 atanh(s), s = (m-1)/(m+1), |s| <= 0.1716.
    const double s = (m - 1) / (m + 1), s2 = s * s;
    double power = s, sum = s;
    for (int n = 1; n <= 12; ++n) {
        power *= s2;
        sum += power / (2.0 * n + 1.0);
    }
    return 2 * sum + e * Ln2High + e * Ln2Low;
}

float PortableMath::Sin(float radians) {
    return static_cast<float>(SinD(radians));
}

float PortableMath::Cos(float radians) {
    return static_cast<float>(CosD(radians));
}

float PortableMath::Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return NaN;
    const double yd = y, xd = x;
    if (xd == 0 && yd == 0) {
        // As the C library: the signs of the zeros choose among 0, pi and their negatives.
        return static_cast<float>(std::copysign(std::signbit(x) ? PiD : 0.0, yd));
    }
    if (std::isinf(x) || std::isinf(y)) {
        // An infinite side counts as 1 against a finite one's 0 (both infinite: 1 against 1).
        const float ax = std::isinf(x) ? std::copysign(1.0f, x) : 0.0f;
        // A finite y leaves its sign on the zero, which picks pi or -pi when x is negative
        // infinity.
        const float ay = std::isinf(y) ? std::copysign(1.0f, y) : std::copysign(0.0f, y);
        return Atan2(ay, ax);
    }
    double angle;
    // Dividing the smaller side by the larger keeps the ratio within [-1, 1] and the divisor
    // nonzero, as two zeros have already returned.
    if (std::fabs(xd) >= std::fabs(yd)) {
        angle = AtanD(yd / xd);
        // AtanD only covers the right half-plane, so a negative x needs half a turn more, towards
        // y's side. For y = 1, x = -1: -pi/4 + pi = 3pi/4.
        if (xd < 0) angle += yd < 0 || (yd == 0 && std::signbit(y)) ? -PiD : PiD;
    } else {
        angle = (yd > 0 ? PiD / 2 : -PiD / 2) - AtanD(xd / yd);
    }
    return static_cast<float>(angle);
}

float PortableMath::Acos(float x) {
    if (std::isnan(x) || x < -1 || x > 1) return NaN;
    // The formula below would divide by zero at -1.
    if (x == -1) return static_cast<float>(PiD);
    const double xd = x;
    // Uses tan(acos(x)/2) = sqrt((1-x)/(1+x)): x = 0.5 gives atan(sqrt(1/3)) = pi/6, doubled to
    // pi/3.
    return static_cast<float>(2 * AtanD(std::sqrt((1 - xd) / (1 + xd))));
}

float PortableMath::Exp(float x) {
    return static_cast<float>(ExpD(x));
}

float PortableMath::Pow(float x, float y) {
    // Tested before NaN, so that NaN to the power 0 is 1, as with std::pow.
    if (y == 0) return 1;
    if (std::isnan(x) || std::isnan(y)) return NaN;
    if (x == 1) return 1;
    const double yd = y;
    if (x == 0) return yd > 0 ? 0.0f : std::numeric_limits<float>::infinity();
    if (x < 0) {
        if (std::nearbyint(yd) != yd) return NaN;
        // The logarithm needs a positive number, so the sign is put back afterwards for odd
        // powers: -2 to the power 3 is 8, negated.
        const double magnitude = ExpD(yd * LogD(-static_cast<double>(x)));
        const bool odd = std::fmod(std::fabs(yd), 2.0) == 1.0;
        return static_cast<float>(odd ? -magnitude : magnitude);
    }
    return static_cast<float>(ExpD(yd * LogD(x)));
}

}  // namespace engine
