/*
 * Turns one frame and its events into bytes and back. A flags byte comes first and names the
 * optional parts, which follow in a fixed order: step, size, events. Write and Read, like
 * WriteEvent and ReadEvent, must change together, since nothing in the bytes marks where a part
 * starts. Read checks every value against a range before it is cast to an enum or an int, and one
 * refusal fails the whole frame.
 */
#include "game/replay/ReplayFrame.h"

#include <cmath>

namespace {

// What a frame's first byte says follows it.
enum Flags : std::uint8_t {
    HasEvents = 1 << 0,
    HasSize = 1 << 1,
    StartsEndless = 1 << 2,
    StepInMicros = 1 << 3,
    StepExact = 1 << 4,
    // A new flag must be added here too, or Read refuses every frame that carries it.
    KnownFlags = HasEvents | HasSize | StartsEndless | StepInMicros | StepExact,
};

constexpr int MaxSide = 1 << 16;
constexpr int MouseButtons = 3;

using Kind = engine::InputEvent::Kind;

// Tells whether a step survives being stored as whole microseconds: 0.016667 gives 16667 and
// passes, 0.0166664 rounds to 16666 and fails. Written this way round, the first test also turns
// down NaN.
bool WholeMicros(double seconds, std::uint64_t& micros) {
    if (!(seconds >= 0) || seconds > 3600) return false;
    const double m = std::round(seconds * 1e6);
    // The same division Read does, so a step that passes comes back bit for bit.
    if (m / 1e6 != seconds) return false;
    micros = static_cast<std::uint64_t>(m);
    return true;
}

bool Finite(engine::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void ReplayFrame::Write(ReplayBytes::Writer& out, const ReplayFrame& frame,
                        const std::vector<engine::InputEvent>& events) {
    std::uint8_t flags = 0;
    std::uint64_t micros = 0;
    if (!events.empty()) flags |= HasEvents;
    if (frame.SizeChanged) flags |= HasSize;
    if (frame.EndlessStarted) flags |= StartsEndless;
    // The headless step sets neither flag; Read then leaves the default in Seconds. Other steps go
    // as microseconds when that loses nothing, and as all eight bytes of the double otherwise.
    if (frame.Seconds != FixedStep)
        flags |= WholeMicros(frame.Seconds, micros) ? StepInMicros : StepExact;
    out.Byte(flags);
    if (flags & StepInMicros) out.Varint(micros);
    if (flags & StepExact) out.Double(frame.Seconds);
    if (flags & HasSize) {
        out.Varint(static_cast<std::uint64_t>(frame.Width));
        out.Varint(static_cast<std::uint64_t>(frame.Height));
    }
    if (flags & HasEvents) {
        out.Varint(events.size());
        for (const engine::InputEvent& e : events) WriteEvent(out, e);
    }
}

bool ReplayFrame::Read(ReplayBytes::Reader& in, ReplayFrame& frame,
                       std::vector<engine::InputEvent>& events) {
    events.clear();
    // Parts that are absent keep these defaults, so nothing leaks in from the frame read before:
    // the step is 1/60 s, and width and height are 0 unless the size changed.
    frame = ReplayFrame{};
    std::uint8_t flags = 0;
    if (!in.Byte(flags) || (flags & ~KnownFlags) != 0) return false;
    // Write sets at most one of the two step flags.
    if ((flags & StepInMicros) && (flags & StepExact)) return false;
    if (flags & StepInMicros) {
        std::uint64_t micros = 0;
        if (!in.Varint(micros) || micros > 3600ull * 1000000ull) return false;
        frame.Seconds = static_cast<double>(micros) / 1e6;
    }
    if ((flags & StepExact) &&
        (!in.Double(frame.Seconds) || !(frame.Seconds >= 0) || frame.Seconds > 3600))
        return false;
    if (flags & HasSize) {
        std::uint64_t w = 0, h = 0;
        if (!in.Varint(w) || !in.Varint(h) || w < 1 || h < 1 || w > MaxSide || h > MaxSide)
            return false;
        frame.SizeChanged = true;
        frame.Width = static_cast<int>(w);
        frame.Height = static_cast<int>(h);
    }
    frame.EndlessStarted = (flags & StartsEndless) != 0;
    if (flags & HasEvents) {
        std::uint64_t count = 0;
        // Zero is refused because Write sets HasEvents only when there are events. The upper limit
        // keeps a damaged count from growing the vector without end.
        if (!in.Varint(count) || count == 0 || count > MaxEvents) return false;
        for (std::uint64_t i = 0; i < count; ++i) {
            engine::InputEvent e;
            if (!ReadEvent(in, e)) return false;
            events.push_back(e);
        }
    }
    return true;
}

// The kind byte decides what follows: first the fields of that kind, then a position for touches
// and mouse events. CancelAll is the kind byte alone.
void ReplayFrame::WriteEvent(ReplayBytes::Writer& out, const engine::InputEvent& e) {
    out.Byte(static_cast<std::uint8_t>(e.Type));
    switch (e.Type) {
        case Kind::Touch:
            out.Signed(e.FingerId);
            out.Byte(static_cast<std::uint8_t>(e.Phase));
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            out.Byte(static_cast<std::uint8_t>(e.Button));
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            out.Varint(static_cast<std::uint64_t>(e.Key));
            break;
        case Kind::MouseMove:
        case Kind::CancelAll:
            break;
    }
    if (e.Type == Kind::Touch || e.Type == Kind::MouseDown || e.Type == Kind::MouseUp ||
        e.Type == Kind::MouseMove) {
        out.Float(e.Position.x);
        out.Float(e.Position.y);
        // A touch has no such byte, and ReadEvent expects none.
        if (e.Type != Kind::Touch) out.Byte(e.FromTouch ? 1 : 0);
    }
}

bool ReplayFrame::ReadEvent(ReplayBytes::Reader& in, engine::InputEvent& e) {
    std::uint8_t kind = 0;
    // Kinds are stored by their enum number, so renumbering them changes what existing files mean,
    // and a kind placed after CancelAll would be refused here.
    if (!in.Byte(kind) || kind > static_cast<std::uint8_t>(Kind::CancelAll)) return false;
    e.Type = static_cast<Kind>(kind);
    switch (e.Type) {
        case Kind::Touch: {
            std::int64_t finger = 0;
            std::uint8_t phase = 0;
            if (!in.Signed(finger) || finger < -(1 << 30) || finger > (1 << 30)) return false;
            if (!in.Byte(phase) || phase > static_cast<std::uint8_t>(engine::TouchPhase::Canceled))
                return false;
            e.FingerId = static_cast<int>(finger);
            e.Phase = static_cast<engine::TouchPhase>(phase);
            break;
        }
        case Kind::MouseDown:
        case Kind::MouseUp: {
            std::uint8_t button = 0;
            if (!in.Byte(button) || button >= MouseButtons) return false;
            e.Button = button;
            break;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            std::uint64_t key = 0;
            if (!in.Varint(key) || key >= static_cast<std::uint64_t>(engine::KeyCodeCount))
                return false;
            e.Key = static_cast<engine::KeyCode>(key);
            break;
        }
        case Kind::MouseMove:
        case Kind::CancelAll:
            break;
    }
    if (e.Type == Kind::Touch || e.Type == Kind::MouseDown || e.Type == Kind::MouseUp ||
        e.Type == Kind::MouseMove) {
        // Float accepts any bit pattern, so NaN and infinity have to be stopped here.
        if (!in.Float(e.Position.x) || !in.Float(e.Position.y) || !Finite(e.Position)) return false;
        if (e.Type != Kind::Touch) {
            std::uint8_t fromTouch = 0;
            if (!in.Byte(fromTouch) || fromTouch > 1) return false;
            e.FromTouch = fromTouch == 1;
        }
    }
    return true;
}
