#include "engine/render/BackdropPlan.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::size_t LayersReserved = 1024;
}  // namespace

BackdropPlan::BackdropPlan() {
    kept.reserve(LayersReserved);
    keptBoxes.reserve(LayersReserved);
    last.reserve(LayersReserved);
    lastBoxes.reserve(LayersReserved);
}

std::size_t BackdropPlan::Run(std::span<const std::uint64_t> prints,
                              std::span<const ScreenBox> boxes,
                              std::span<const std::uint64_t> before,
                              std::span<const ScreenBox> beforeBoxes, double most,
                              ScreenBox& changed) {
    changed = {};
    const std::size_t n =
        std::min({prints.size(), boxes.size(), before.size(), beforeBoxes.size()});
    std::size_t i = 0;
    for (; i < n; ++i) {
        if (prints[i] == before[i]) continue;
        // A changed layer needs both where it was and where it is now drawn anew.
        const ScreenBox grown = changed.Joined(boxes[i]).Joined(beforeBoxes[i]);
        if (grown.Area() > most) break;
        changed = grown;
    }
    return i;
}

void BackdropPlan::Forget() {
    kept.clear();
    keptBoxes.clear();
    hasLast = false;
    longerFor = 0;
    redraw = false;
    repair = {};
}

void BackdropPlan::Keep(std::span<const std::uint64_t> prints, std::span<const ScreenBox> boxes,
                        std::size_t count) {
    kept.assign(prints.begin(), prints.begin() + static_cast<std::ptrdiff_t>(count));
    keptBoxes.assign(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(count));
}

int BackdropPlan::Next(std::span<const std::uint64_t> prints, std::span<const ScreenBox> boxes,
                       std::uint64_t ground, const ScreenBox& screen) {
    redraw = false;
    repair = {};
    const double most = MostRepair * screen.Area();
    ScreenBox changed;
    std::size_t run =
        hasLast && ground == lastGround ? Run(prints, boxes, last, lastBoxes, most, changed) : 0;
    // A changing layer at the run's end is cheaper drawn over the picture than drawn into it
    // with everything under it.
    while (run > 0 && prints[run - 1] != last[run - 1]) --run;
    // The picture holds when its layers are all still there, changed within a small box at most.
    ScreenBox touched;
    const bool holds = !kept.empty() && ground == keptGround && prints.size() >= kept.size() &&
                       Run(prints, boxes, kept, keptBoxes, most, touched) == kept.size();
    longerFor = holds && run > kept.size() ? longerFor + 1 : 0;
    if (holds && longerFor < ExtendAfter) {
        repair = touched.Within(screen);
        Keep(prints, boxes, kept.size());
    } else {
        double cover = 0;
        for (std::size_t i = 0; i < run; ++i) cover += boxes[i].Within(screen).Area();
        Keep(prints, boxes, cover >= LeastCover * screen.Area() ? run : 0);
        keptGround = ground;
        longerFor = 0;
        redraw = !kept.empty();
    }
    last.assign(prints.begin(), prints.end());
    lastBoxes.assign(boxes.begin(), boxes.end());
    lastGround = ground;
    hasLast = true;
    return Count();
}

}  // namespace engine
