#pragma once
// UiMatrix: a 2D affine map from a widget's own frame to canvas units (translation, rotation,
// scale), composed parent by parent down the interface hierarchy.
#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/core/Math.h"

namespace engine {

struct UiMatrix {
    // | A C Tx |
    // | B D Ty |
    float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;

    static UiMatrix Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    /// Translate, then rotate (degrees, counter-clockwise), then scale: the placement of a child.
    static UiMatrix Placement(Vec2 position, float degrees, Vec2 scale) {
        const float r = degrees * Deg2Rad, c = PortableMath::Cos(r), s = PortableMath::Sin(r);
        return {c * scale.x, s * scale.x, -s * scale.y, c * scale.y, position.x, position.y};
    }

    Vec2 Apply(Vec2 p) const { return {A * p.x + C * p.y + Tx, B * p.x + D * p.y + Ty}; }
    /// Applies the linear part only (a direction or a distance, not a point).
    Vec2 ApplyVector(Vec2 v) const { return {A * v.x + C * v.y, B * v.x + D * v.y}; }

    UiMatrix operator*(const UiMatrix& o) const {
        return {A * o.A + C * o.B, B * o.A + D * o.B,        A * o.C + C * o.D,
                B * o.C + D * o.D, A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
    }

    float Determinant() const { return A * D - B * C; }
    /// A widget scaled to nothing has no inverse: it can be neither seen nor touched.
    bool Invertible() const { return std::fabs(Determinant()) > 1e-12f; }
    UiMatrix Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) <= 1e-12f) return {0, 0, 0, 0, 0, 0};
        const float i = 1.0f / det;
        return {D * i, -B * i, -C * i, A * i, (C * Ty - D * Tx) * i, (B * Tx - A * Ty) * i};
    }

    // decomposition, for drawing through a surface that takes a rectangle and an angle
    float ScaleX() const { return std::sqrt(A * A + B * B); }
    float ScaleY() const { return std::sqrt(C * C + D * D) * (Determinant() < 0 ? -1.0f : 1.0f); }
    float RotationDegrees() const { return PortableMath::Atan2(B, A) * Rad2Deg; }
};

}  // namespace engine
