/*
 * Turns the text of an input script into a list of commands for a player to act on; nothing is
 * sent to the game here. Load reads the whole file into memory and hands it to Parse, which walks
 * it line by line, and ReadLine checks the frame number and looks up the verb in a table before a
 * LineReader fills in the values. Problems travel back as text, an empty text meaning success, and
 * Parse puts the file name and line number in front. The script is accepted whole or not at all:
 * the first bad line empties the command list.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "app/TerminalText.h"
#include "engine/core/Decimal.h"

namespace velmora {
namespace {

using engine::InputEvent;
using engine::TouchPhase;
using engine::Vec2;
using Verb = InputScript::Verb;

// The carriage return counts as a blank, so lines ending in CRLF read the same as lines ending in
// LF. The line feed is absent because Parse has already split on it.
constexpr std::string_view Blanks = " \t\r\v\f";

bool IsBlank(char c) {
    return Blanks.find(c) != std::string_view::npos;
}

// The pieces are views into `line`, not copies, so they live only as long as its text. AfterVerb
// depends on this to find where the verb sits in the line.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::string Quoted(std::string_view text) {
    return TerminalText::Quoted(text);
}

template <class T>
std::optional<T> Number(std::string_view text) {
    // The whole text must be the number: "12x" stops early and gives nothing, as do an empty text,
    // a leading plus sign and a value too large for T. A minus sign is read for signed types, so
    // callers check the range themselves.
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

/// A coordinate: a finite decimal within a float's range (engine/core/Decimal.h).
std::optional<float> Decimal(std::string_view text) { return engine::ParseDecimal(text); }

struct Verbs {
    std::string_view name;
    Verb verb;
    std::size_t fewest, most;  // fields on the line, the frame and the verb included
    std::string_view form;
};

// ReadLine checks the field count against this table before any value is read, which is what makes
// the fixed indexes in LineReader valid. "10 hold 5 5 20" has five fields, the most a hold may
// have. A click has no upper limit because its name may hold spaces, and at least three fields
// means that name is never empty.
const Verbs Table[] = {
    {"touch", Verb::Touch, 6, 6, "F touch ID began|moved|stationary|ended|cancelled X Y"},
    {"tap", Verb::Tap, 4, 4, "F tap X Y"},
    {"hold", Verb::Hold, 4, 5, "F hold X Y [FRAMES]"},
    {"swipe", Verb::Swipe, 6, 6, "F swipe X0 Y0 X1 Y1"},
    {"tap-world", Verb::TapWorld, 4, 4, "F tap-world WX WY"},
    {"hold-world", Verb::HoldWorld, 4, 5, "F hold-world WX WY [FRAMES]"},
    {"key", Verb::Key, 4, 4, "F key NAME down|up"},
    {"mouse", Verb::Mouse, 5, 5, "F mouse down|up|move X Y"},
    {"click", Verb::Click, 3, std::numeric_limits<std::size_t>::max(), "F click NAME"},
};

std::optional<TouchPhase> PhaseNamed(std::string_view name) {
    if (name == "began") return TouchPhase::Began;
    if (name == "moved") return TouchPhase::Moved;
    if (name == "stationary") return TouchPhase::Stationary;
    if (name == "ended") return TouchPhase::Ended;
    // Both spellings are taken, and both give the same phase.
    if (name == "cancelled" || name == "canceled") return TouchPhase::Canceled;
    return std::nullopt;
}

/// Reads one line's fields into a command; returns what is wrong, or an empty text.
class LineReader {
public:
    // Keeps a reference to the caller's fields, so a reader must not outlive them; ReadLine uses
    // it as a temporary within one statement.
    LineReader(const std::vector<std::string_view>& fields, std::string_view rest)
        : fields(fields), rest(rest) {}

    std::string Read(InputScript::Command& c, const Verbs& verb) {
        c.Kind = verb.verb;
        switch (verb.verb) {
            case Verb::Touch:
                return Touch(c);
            case Verb::Tap:
            case Verb::TapWorld:
                return Point(c.Point, 2, "X", "Y");
            case Verb::Hold:
            case Verb::HoldWorld:
                return Hold(c);
            case Verb::Swipe:
                return Swipe(c);
            case Verb::Key:
                return Key(c);
            case Verb::Mouse:
                return Mouse(c);
            case Verb::Click:
                // The name is taken from the raw line and not from the fields, so the spacing
                // between its words is kept as written.
                c.Name = std::string(rest);
                return {};
        }
        return {};
    }

private:
    std::string Coordinate(float& out, std::size_t i, std::string_view name) {
        auto v = Decimal(fields[i]);
        if (!v) return std::string(name) + " " + Quoted(fields[i]) + " is not a number";
        out = *v;
        return {};
    }
    std::string Point(Vec2& p, std::size_t i, std::string_view x, std::string_view y) {
        if (std::string e = Coordinate(p.x, i, x); !e.empty()) return e;
        return Coordinate(p.y, i + 1, y);
    }
    std::string Touch(InputScript::Command& c) {
        auto id = Number<int>(fields[2]);
        if (!id) return "finger ID " + Quoted(fields[2]) + " is not a whole number";
        auto phase = PhaseNamed(fields[3]);
        if (!phase) return "unknown touch phase " + Quoted(fields[3]);
        c.FingerId = *id;
        c.Phase = *phase;
        return Point(c.Point, 4, "X", "Y");
    }
    std::string Hold(InputScript::Command& c) {
        // Set first, so a hold of four fields keeps the default length and only a fifth field
        // replaces it.
        c.Frames = InputScript::DefaultHoldFrames;
        if (fields.size() == 5) {
            // Read as long long so that an oversized length gets the "too long" message; the
            // narrowing to int below happens only after the value is known to lie between 1 and
            // MaxHoldFrames (216000).
            auto n = Number<long long>(fields[4]);
            if (!n) return "hold length " + Quoted(fields[4]) + " is not a whole number of frames";
            if (*n < 1) return "hold length " + Quoted(fields[4]) + " must be at least 1 frame";
            if (*n > InputScript::MaxHoldFrames)
                return "hold length " + Quoted(fields[4]) + " is too long (at most " +
                       std::to_string(InputScript::MaxHoldFrames) + " frames, an hour)";
            c.Frames = static_cast<int>(*n);
        }
        return Point(c.Point, 2, "X", "Y");
    }
    std::string Swipe(InputScript::Command& c) {
        if (std::string e = Point(c.Point, 2, "X0", "Y0"); !e.empty()) return e;
        return Point(c.To, 4, "X1", "Y1");
    }
    std::string Key(InputScript::Command& c) {
        auto key = engine::KeyFromName(fields[2]);
        if (!key) return "unknown key " + Quoted(fields[2]);
        c.Key = *key;
        if (fields[3] != "down" && fields[3] != "up")
            return "key expects down or up, not " + Quoted(fields[3]);
        c.Down = fields[3] == "down";
        return {};
    }
    std::string Mouse(InputScript::Command& c) {
        if (fields[2] == "down")
            c.MouseKind = InputEvent::Kind::MouseDown;
        else if (fields[2] == "up")
            c.MouseKind = InputEvent::Kind::MouseUp;
        else if (fields[2] == "move")
            c.MouseKind = InputEvent::Kind::MouseMove;
        else
            return "mouse expects down, up or move, not " + Quoted(fields[2]);
        // The point starts at field 3 here, since field 2 holds down, up or move.
        return Point(c.Point, 3, "X", "Y");
    }

    const std::vector<std::string_view>& fields;
    std::string_view rest;
};

/// The text after the verb, for names that may hold spaces.
std::string_view AfterVerb(std::string_view line, std::string_view verb) {
    // `verb` must be a view into `line`, because its offset comes from subtracting the two
    // pointers. For "12 click  Play Again " the verb starts at 3 and is 5 long, so the rest starts
    // at 8 and trims to "Play Again".
    std::size_t at = static_cast<std::size_t>(verb.data() - line.data()) + verb.size();
    std::string_view rest = line.substr(at);
    std::size_t first = rest.find_first_not_of(Blanks);
    std::size_t last = rest.find_last_not_of(Blanks);
    return first == std::string_view::npos ? std::string_view{}
                                           : rest.substr(first, last - first + 1);
}

// The line must hold at least one field, as fields[0] is read unchecked; Parse skips blank lines
// before calling. On an error `c` may be partly filled, and the caller drops it.
std::string ReadLine(std::string_view line, long long lastFrame, InputScript::Command& c) {
    std::vector<std::string_view> fields = Fields(line);
    auto frame = Number<long long>(fields[0]);
    if (!frame) return "frame " + Quoted(fields[0]) + " is not a whole number";
    if (*frame < 0) return "frame " + Quoted(fields[0]) + " is negative";
    if (*frame > InputScript::MaxFrame) return "frame " + Quoted(fields[0]) + " is too large";
    // Equal frames pass, so several events can share a frame; they stay in the order of their
    // lines.
    if (*frame < lastFrame)
        return "frame " + std::to_string(*frame) + " comes before frame " +
               std::to_string(lastFrame) + " of an earlier line";
    c.Frame = *frame;
    if (fields.size() < 2) return "a verb is missing after the frame";
    const Verbs* verb = nullptr;
    for (const Verbs& v : Table)
        if (v.name == fields[1]) verb = &v;
    if (!verb) return "unknown verb " + Quoted(fields[1]);
    if (fields.size() < verb->fewest || fields.size() > verb->most)
        return "wrong number of values for " + std::string(verb->name) + ", expected " +
               std::string(verb->form);
    return LineReader(fields, AfterVerb(line, fields[1])).Read(c, *verb);
}

}  // namespace

std::string InputScript::Load(const std::string& path) {
    // Cleared before anything can fail, so a file that cannot be read leaves no commands from an
    // earlier load.
    commands.clear();
    std::error_code ignored;
    // On some systems a folder opens like a file and fails only when read, so it is caught here
    // with a clearer message. The error code overload does not throw; if the check itself fails,
    // opening the file decides.
    if (std::filesystem::is_directory(path, ignored))
        return path + ": cannot read the input script: it is a folder";
    std::ifstream file(path, std::ios::binary);
    if (!file) return path + ": cannot read the input script";
    // Read in pieces up to the cap: an endless file (/dev/zero) or a huge one stops there.
    std::string text;
    char chunk[16384];
    // The last piece is usually shorter than the buffer, which makes read() fail although bytes
    // arrived; the count keeps that piece from being lost.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        const auto got = static_cast<std::size_t>(file.gcount());
        // Comparing with the room left cannot wrap around, since the text never grows past
        // MaxBytes. A file of exactly MaxBytes is still accepted.
        if (got > MaxBytes - text.size())
            return path + ": the input script is longer than " + std::to_string(MaxBytes >> 20) +
                   " MiB; refused";
        text.append(chunk, got);
    }
    // Reaching the end also stops the loop; only bad() tells a real read error from that, so half
    // a script is not played as if it were complete.
    if (file.bad()) return path + ": cannot read the input script";
    return Parse(text, path);
}

std::string InputScript::Parse(std::string_view text, const std::string& fileName) {
    commands.clear();
    // Editors on some systems start a UTF-8 file with a byte-order mark: not part of line 1.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    long long lastFrame = 0;
    int lineNumber = 0;
    // `from` moves one past each line feed, so a last line without one is still read, and a text
    // ending in one yields a final empty line that is skipped. Blank and comment lines count too,
    // keeping the numbers in messages equal to an editor's.
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t end = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, end - from);
        from = end + 1;
        ++lineNumber;
        // The cut comes before the fields are split, so a '#' ends the line even inside a click's
        // name.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        if (Fields(line).empty()) continue;
        Command c;
        c.Line = lineNumber;
        if (std::string error = ReadLine(line, lastFrame, c); !error.empty()) {
            commands.clear();
            return fileName + ":" + std::to_string(lineNumber) + ": " + error;
        }
        lastFrame = c.Frame;
        commands.push_back(std::move(c));
    }
    return {};
}

}  // namespace velmora
