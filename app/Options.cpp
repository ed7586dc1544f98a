/*
 * Turns the command line into the fields of Options, or into one line of text saying why it
 * cannot. Parse splits each argument into a name and a value, looks the name up in a table of
 * rules and calls that rule's function, which checks the value and stores it. An empty string
 * means success throughout, and the first error ends the parse with earlier fields already set.
 * Once all arguments are read, CheckCombinations judges the options against each other, so their
 * order on the command line does not matter. It relies on the defaults in Options to tell an
 * option that was not given from one that was.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "app/TerminalText.h"

namespace velmora {
namespace {

// Levels above this would overflow the difficulty sums the game derives from the level.
constexpr int MaxLevel = 100000;
// Room for an 8K display (7680 x 4320) and within the texture size most graphics drivers allow.
// A headless run with a screenshot at 8192 x 8192 already takes about 1 GB and 4 s; at twice the
// side it took 3.3 GB and 25 s.
constexpr int MaxSide = 8192;

// Accepts the text only if all of it is one decimal number within [least, most]. from_chars skips
// no spaces and takes no leading plus, and it reports a number too big for T as an error instead
// of wrapping it. The caller gets nullopt for each kind of failure and words the message itself.
template <class T>
std::optional<T> WholeNumber(std::string_view text, T least, T most) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number followed by anything else is refused here: for "10x" from_chars reads 10 and stops
    // at the x, short of end.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    if (value < least || value > most) return std::nullopt;
    return value;
}

// Text from the user that is repeated in an error passes through here; the option names in those
// messages come from literals.
std::string Quoted(std::string_view text) {
    return TerminalText::Quoted(text);
}

// Shared by the options that count frames. The least value is 1, so a field still at 0 means the
// option was not given, which CheckCombinations relies on.
std::string Count(Options& o, int& field, std::string_view name, std::string_view text) {
    auto n = WholeNumber<int>(text, 1, std::numeric_limits<int>::max());
    if (!n) return std::string(name) + " expects a whole number of at least 1, not " + Quoted(text);
    field = *n;
    return {};
}

std::string Frames(Options& o, std::string_view v) {
    return Count(o, o.Frames, "--frames", v);
}
std::string DumpEvery(Options& o, std::string_view v) {
    return Count(o, o.DumpEvery, "--dump-every", v);
}

// 0 is a valid seed. The field is an optional, so a given 0 still differs from no seed at all.
std::string Seed(Options& o, std::string_view v) {
    auto n = WholeNumber<std::uint64_t>(v, 0, std::numeric_limits<std::uint64_t>::max());
    if (!n) return "--seed expects a whole number of 0 or more, not " + Quoted(v);
    o.Seed = *n;
    return {};
}

std::string MonkeySeed(Options& o, std::string_view v) {
    auto n = WholeNumber<std::uint64_t>(v, 0, std::numeric_limits<std::uint64_t>::max());
    if (!n) return "--monkey expects a whole number of 0 or more, not " + Quoted(v);
    o.MonkeySeed = *n;
    return {};
}

std::string Level(Options& o, std::string_view v) {
    auto n = WholeNumber<int>(v, 1, MaxLevel);
    if (!n)
        return "--level expects a level from 1 to " + std::to_string(MaxLevel) + ", not " +
               Quoted(v);
    o.Level = *n;
    return {};
}

// Splits at the first x: "1600x900" has it at index 4, giving "1600" and "900". In "1x2x3" the
// height text is "2x3", which WholeNumber refuses.
std::string Size(Options& o, std::string_view v) {
    std::size_t x = v.find('x');
    std::optional<int> w, h;
    if (x != std::string_view::npos) {
        // Parsed up to the largest int, not MaxSide, so that a well-formed but oversized value
        // such as 9000x900 gets the message about size below rather than the one about form.
        w = WholeNumber<int>(v.substr(0, x), 1, std::numeric_limits<int>::max());
        h = WholeNumber<int>(v.substr(x + 1), 1, std::numeric_limits<int>::max());
    }
    if (!w || !h) return "--size expects WIDTHxHEIGHT in pixels (like 1600x900), not " + Quoted(v);
    if (*w > MaxSide || *h > MaxSide)
        return "--size " + Quoted(v) + " is too large: at most " + std::to_string(MaxSide) +
               " pixels a side";
    o.Width = *w;
    o.Height = *h;
    return {};
}

// No word selects Menus, so any other value of Start shows that the option was given.
std::string Start(Options& o, std::string_view v) {
    if (v == "level")
        o.Start = Options::StartMode::Level;
    else if (v == "infinity")
        o.Start = Options::StartMode::Infinity;
    else if (v == "tutorial")
        o.Start = Options::StartMode::Tutorial;
    else
        return "--start expects level, infinity or tutorial, not " + Quoted(v);
    return {};
}

// Checks the form of a key only, not whether such a skill exists. The ranges are spelled out so
// that the result does not depend on the locale.
bool IsSkillKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

// "all" and "none" have their meaning only as the whole value; inside a list they are read as
// ordinary keys. Keys are kept in the order given, repeats included.
std::string Skills(Options& o, std::string_view v) {
    if (v == "all") {
        o.Skills = Options::SkillChoice::All;
        return {};
    }
    if (v == "none") {
        o.Skills = Options::SkillChoice::None;
        return {};
    }
    o.Skills = Options::SkillChoice::Listed;
    for (std::size_t from = 0;;) {
        // With no comma left, find gives npos and min turns it into the end of the text. For "a,b"
        // the first pass has comma 1 and key "a", the second starts at 2, has comma 3 and key "b",
        // and stops. A trailing comma leaves an empty last key, which IsSkillKey refuses.
        std::size_t comma = std::min(v.find(',', from), v.size());
        std::string_view key = v.substr(from, comma - from);
        if (!IsSkillKey(key))
            return "--skills expects all, none or skill names separated by commas, not " +
                   Quoted(v);
        o.SkillKeys.emplace_back(key);
        if (comma == v.size()) return {};
        from = comma + 1;
    }
}

// Walks the list as Skills does, so an empty entry, as in "10,,20", refuses the whole option.
std::string ScreenshotAt(Options& o, std::string_view v) {
    for (std::size_t from = 0;;) {
        std::size_t comma = std::min(v.find(',', from), v.size());
        auto frame =
            WholeNumber<int>(v.substr(from, comma - from), 1, std::numeric_limits<int>::max());
        if (!frame)
            return "--screenshot-at expects frame numbers of at least 1 separated by commas, not " +
                   Quoted(v);
        o.ScreenshotAt.push_back(*frame);
        if (comma == v.size()) break;
        from = comma + 1;
    }
    // Sorting must come first, since unique drops only neighbouring repeats: "30,10,30" becomes
    // 10, 30. CheckCombinations takes back() as the latest frame and needs this order.
    std::sort(o.ScreenshotAt.begin(), o.ScreenshotAt.end());
    o.ScreenshotAt.erase(std::unique(o.ScreenshotAt.begin(), o.ScreenshotAt.end()),
                         o.ScreenshotAt.end());
    return {};
}

// An empty path is refused because an empty field stands for an option not given. Whether the path
// exists is not looked at here.
std::string Path(std::string& field, std::string_view name, std::string_view v) {
    if (v.empty()) return std::string(name) + " expects a path, not an empty text";
    field = std::string(v);
    return {};
}

/// One option: its name, whether a value follows it, and what reading it does.
struct OptionRule {
    std::string_view name;
    bool takesValue;
    // Returns an empty string on success, otherwise the error to show. A plain function pointer is
    // enough because the lambdas in the table capture nothing.
    std::string (*apply)(Options&, std::string_view);
};

// The names Parse accepts are exactly those listed here. The flag entries use the comma operator
// to set the field and then return the empty string that means success.
const OptionRule OptionRules[] = {
    {"--headless", false,
     [](Options& o, std::string_view) { return o.Headless = true, std::string(); }},
    {"--mute", false, [](Options& o, std::string_view) { return o.Mute = true, std::string(); }},
    {"--autoplay", false,
     [](Options& o, std::string_view) { return o.Autoplay = true, std::string(); }},
    {"--uncapped", false,
     [](Options& o, std::string_view) { return o.Uncapped = true, std::string(); }},
    {"--log", false, [](Options& o, std::string_view) { return o.Log = true, std::string(); }},
    {"--help", false, [](Options& o, std::string_view) { return o.Help = true, std::string(); }},
    {"--frames", true, Frames},
    {"--seed", true, Seed},
    {"--monkey", true, MonkeySeed},
    {"--data-dir", true,
     [](Options& o, std::string_view v) { return Path(o.DataDir, "--data-dir", v); }},
    {"--size", true, Size},
    {"--start", true, Start},
    {"--level", true, Level},
    {"--skills", true, Skills},
    {"--input", true,
     [](Options& o, std::string_view v) { return Path(o.InputFile, "--input", v); }},
    {"--replay", true,
     [](Options& o, std::string_view v) { return Path(o.ReplayFile, "--replay", v); }},
    {"--dump", true, [](Options& o, std::string_view v) { return Path(o.DumpFile, "--dump", v); }},
    {"--dump-every", true, DumpEvery},
    {"--screenshot", true,
     [](Options& o, std::string_view v) { return Path(o.ScreenshotFile, "--screenshot", v); }},
    {"--screenshot-at", true, ScreenshotAt},
};

// Matches the full name only, with no abbreviations. The pointer stays valid because the table
// lives as long as the program.
const OptionRule* Find(std::string_view name) {
    for (const OptionRule& rule : OptionRules)
        if (rule.name == name) return &rule;
    return nullptr;
}

/// Options that only make sense together.
std::string CheckCombinations(const Options& o) {
    // A request for help is never refused for a missing partner, though an error in a single
    // option has already ended the parse before this point.
    if (o.Help) return {};
    if (!o.ReplayFile.empty()) {
        // A replay is the run as it was kept: anything that would play differently is refused.
        if (!o.InputFile.empty()) return "--replay plays a kept run; it takes no --input";
        // Tests whether a seed was given, not its value, so --monkey 0 is refused as well. The
        // same holds for Seed below.
        if (o.MonkeySeed) return "--replay plays a kept run; it takes no --monkey";
        if (o.Autoplay) return "--replay plays a kept run; it takes no --autoplay";
        if (o.Seed) return "--replay plays a kept run with its own seed; it takes no --seed";
        if (o.Start != Options::StartMode::Menus || o.Level ||
            o.Skills != Options::SkillChoice::Saved)
            return "--replay plays a kept run as it began; it takes no --start, --level or "
                   "--skills";
        // Size sets both sides together and to at least 1, so the width alone shows whether --size
        // was given.
        if (o.Width > 0)
            return "--replay plays a kept run on its own screen size; it takes no --size";
    }
    // A replay is exempt: ReplayKeeper starts its proving program with --headless and --replay but
    // no --frames.
    if (o.Headless && o.Frames == 0 && o.ReplayFile.empty())
        return "--headless needs --frames N (how many frames to run)";
    if (o.DumpEvery > 0 && o.DumpFile.empty()) return "--dump-every needs --dump FILE";
    if (!o.ScreenshotAt.empty() && o.ScreenshotFile.empty())
        return "--screenshot-at needs --screenshot FILE";
    // A shot after the last frame would never be taken; say so rather than skip it.
    if (o.Frames > 0 && !o.ScreenshotAt.empty() && o.ScreenshotAt.back() > o.Frames)
        return "--screenshot-at frame " + std::to_string(o.ScreenshotAt.back()) +
               " comes after the last frame (--frames " + std::to_string(o.Frames) + ")";
    return {};
}

}  // namespace

std::string Options::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> seen;
    for (int i = 1; i < argc; ++i) {
        // A null entry is read as empty text and then refused as an unexpected argument.
        std::string_view arg = argv[i] ? argv[i] : "";
        // Both "--frames 10" and "--frames=10" are accepted.
        std::optional<std::string_view> inlineValue;
        // Only the first equals sign splits, so "--input=a=b" gives the name "--input" and the
        // value "a=b".
        if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const OptionRule* rule = Find(arg);
        if (!rule) {
            if (!arg.starts_with("-"))
                return "unexpected argument " + Quoted(arg) + " (see --help)";
            return "unknown option " + Quoted(arg) + " (see --help)";
        }
        // Checked before the rule is applied, since a second --skills or --screenshot-at would add
        // to the list of the first. The name from the rule is compared, so both spellings of an
        // option count as the same.
        if (std::find(seen.begin(), seen.end(), rule->name) != seen.end())
            return std::string(rule->name) + " is given twice";
        seen.push_back(rule->name);
        std::string_view value;
        if (!rule->takesValue) {
            // Even "--mute=" is refused, because an empty inline value is still a value.
            if (inlineValue) return std::string(rule->name) + " takes no value";
        } else if (inlineValue) {
            value = *inlineValue;
        } else {
            std::string_view next = i + 1 < argc && argv[i + 1] ? argv[i + 1] : "";
            // A following argument that begins with two dashes is taken for the next option, so
            // "--input --mute" lacks a value; such a value can still be given after an equals
            // sign. A single dash passes, which lets "--frames -5" reach Count and its clearer
            // message.
            if (i + 1 >= argc || next.starts_with("--"))
                return std::string(rule->name) + " needs a value";
            value = next;
            // Steps over the value so that the loop does not read it as an argument of its own.
            ++i;
        }
        if (std::string error = rule->apply(*this, value); !error.empty()) return error;
    }
    return CheckCombinations(*this);
}

// Written by hand, apart from the rule table and MaxSide: a change to either has to be repeated in
// this text.
std::string Options::Usage() {
    return "usage: velmora [--headless] [--frames N] [--seed S] [--data-dir DIR] [--size WxH]\n"
           "               [--start level|infinity|tutorial] [--level N] [--skills "
           "all|none|KEY,KEY]\n"
           "               [--log] [--input FILE] [--dump FILE] [--dump-every K]\n"
           "               [--screenshot FILE] [--screenshot-at F[,F...]] [--mute]\n"
           "               [--monkey SEED] [--autoplay] [--replay FILE] [--uncapped]\n"
           "\n"
           "  --headless          no window and no sound device; needs --frames\n"
           "  --frames N          run N frames, then quit\n"
           "  --seed S            seed the random source\n"
           "  --data-dir DIR      keep saves and preferences in DIR instead of the user's folder\n"
           "  --size WxH          window size in pixels, at most 8192 a side\n"
           "  --start MODE        skip the menus: play the current level, the endless mode or the "
           "tutorial\n"
           "  --level N           current and highest level N, in memory only\n"
           "  --skills WHICH      count all, none or the named skills as bought, in memory only\n"
           "  --log               keep the debug log on\n"
           "  --input FILE        play the touches, keys and clicks written in FILE\n"
           "  --dump FILE         write the game state as JSON lines to FILE\n"
           "  --dump-every K      dump every K frames instead of the last frame only\n"
           "  --screenshot FILE   save a PNG of the last frame (or of each --screenshot-at frame)\n"
           "  --screenshot-at F   frames to take screenshots at, separated by commas\n"
           "  --mute              no sound\n"
           "  --autoplay          a competent player plays endless runs back to back\n"
           "  --uncapped          the window draws as fast as it can (no vsync, no cap)\n"
           "  --monkey SEED       a careless seeded player; stops with status 3 and the frame when\n"
           "                      something that must always hold does not\n"
           "  --replay FILE       play back a run kept for a leaderboard score (in the window, or\n"
           "                      headless: then it says whether the run reproduces its score)\n"
           "  --help              show this text\n";
}

}  // namespace velmora
