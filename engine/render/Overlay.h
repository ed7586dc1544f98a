#pragma once
// Something drawn after the world, in window pixels (the UI canvas, debug text).
namespace engine {

class Draw2D;

class Overlay {
public:
    virtual ~Overlay() = default;
    virtual void DrawOverlay(Draw2D& draw) = 0;
};

}  // namespace engine
