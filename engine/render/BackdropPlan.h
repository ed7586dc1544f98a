#pragma once
// BackdropPlan: decides which of the frame's first layers come from a picture kept from the
// frames before instead of being drawn again. A frame's layers are its renderer components in
// drawing order, each known by its fingerprint and the box it covers in window pixels. The
// backdrop is the longest run of first layers that the last frame drew the same, or changed only
// within a small part of the screen between them (the sun's slowly turning rays over a sky and
// hills that stand still on the screen), and that ends on a layer that held still. It is drawn once
// into a texture and copied, opaque, in place of the clear and those layers; when some of them
// change, only the box they covered and cover now is drawn anew in the texture. When the changes
// grow past that, the picture is drawn again from the run of layers that holds now, or given up.
//
// A run that grows (a layer in front comes to rest) is taken into the picture once it has held
// for ExtendAfter frames, so a layer resting for a moment now and then costs no redraw each time.
// A picture covering less than LeastCover of the screen is not kept: copying it would cost more
// than it saves.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/ScreenBox.h"

namespace engine {

class BackdropPlan {
public:
    static constexpr int ExtendAfter = 30;
    /// The least share of the screen the kept layers' boxes must cover between them.
    static constexpr double LeastCover = 0.5;
    /// The largest share of the screen drawn anew in the picture in one frame.
    static constexpr double MostRepair = 0.25;

    BackdropPlan();

    /// This frame's layers (fingerprints, and the box each covers on `screen`) over a ground (the
    /// clear colour and the output's size, as one fingerprint). Returns how many of the first
    /// layers the picture stands for this frame (0: draw every layer as usual).
    int Next(std::span<const std::uint64_t> prints, std::span<const ScreenBox> boxes,
             std::uint64_t ground, const ScreenBox& screen);
    /// The whole picture must be drawn anew (from the layers Next counted) before it is shown.
    bool Redraw() const { return redraw; }
    /// Otherwise, the part of it to draw anew (empty: it stands as it is).
    const ScreenBox& Repair() const { return repair; }
    /// The picture is gone (the graphics were lost, the window changed): start again.
    void Forget();
    int Count() const { return static_cast<int>(kept.size()); }

private:
    /// How many first layers match `before` but for changes within `most` pixels; `changed`
    /// gets the box those changes touch.
    static std::size_t Run(std::span<const std::uint64_t> prints, std::span<const ScreenBox> boxes,
                           std::span<const std::uint64_t> before,
                           std::span<const ScreenBox> beforeBoxes, double most, ScreenBox& changed);
    void Keep(std::span<const std::uint64_t> prints, std::span<const ScreenBox> boxes,
              std::size_t count);

    std::vector<std::uint64_t> kept;  // the layers in the picture
    std::vector<ScreenBox> keptBoxes;
    std::vector<std::uint64_t> last;  // the last frame's layers
    std::vector<ScreenBox> lastBoxes;
    std::uint64_t keptGround = 0;
    std::uint64_t lastGround = 0;
    bool hasLast = false;
    int longerFor = 0;  // frames the run has been longer than the picture's
    bool redraw = false;
    ScreenBox repair;
};

}  // namespace engine
