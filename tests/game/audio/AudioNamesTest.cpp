// Every audio name the game's code can send must be in the sound bank, or the moment it marks
// plays silence. The sources are read for each call that posts an event, plays a clip or sets a
// state or parameter; a call whose name is not written out where it is made must say below
// where its names come from, so a new one cannot slip past unread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "nlohmann/json.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path Root = VELMORA_SOURCE_DIR;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so the tests check for expected names and counts to notice it.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The string literals in a piece of code, in order.
std::vector<std::string> Literals(const std::string& code) {
    // A backslash is matched together with the character after it, so an escaped quote does not
    // end the literal. Group 1 is the text between the quotes with its escapes left as written.
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), literal);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

/// The arguments of the call whose '(' is at `open`, split at its top-level commas.
std::vector<std::string> Arguments(const std::string& code, std::size_t open) {
    // Starts with one empty argument, so the result is never empty, even for a call with no
    // arguments; NamesOf relies on this when it takes the first one.
    std::vector<std::string> args(1);
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open + 1; i < code.size(); ++i) {
        char c = code[i];
        if (quoted) {
            if (c == '\\' && i + 1 < code.size()) {
                args.back() += c;
                c = code[++i];  // the escaped character cannot end the literal
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            // The depth is tested before it is lowered: a closing bracket met at depth 0 is the
            // call's own and ends the scan. In Post(a, Pick(x, y)) the comma inside Pick is met at
            // depth 1 and does not split.
            if (depth-- == 0) break;
        } else if (c == ',' && depth == 0) {
            args.emplace_back();
            // Skips the append below, so the comma belongs to neither argument.
            continue;
        }
        args.back() += c;
    }
    for (std::string& arg : args) {
        // If an argument is all blanks, the search finds nothing and this erase clears it. The
        // next search then returns npos, and adding 1 wraps to 0, which is a valid place to erase
        // from in an empty string.
        arg.erase(0, arg.find_first_not_of(" \n\t"));
        arg.erase(arg.find_last_not_of(" \n\t") + 1);
    }
    return args;
}

/// The body of the function `name` defined in code, braces included; empty when not found.
std::string FunctionBody(const std::string& code, const std::string& name) {
    std::smatch match;
    // Looks for "::name(" followed by a '{' with no ';' in between, which tells a definition from
    // a qualified call that ends its statement. The name goes into the pattern unescaped, so it
    // must be a plain identifier.
    if (!std::regex_search(code, match, std::regex("::" + name + R"(\([^;{]*\{)"))) return {};
    // The match ends on the opening brace, so one step back from its end is where the body starts.
    std::size_t start = static_cast<std::size_t>(match.position(0) + match.length(0)) - 1;
    int depth = 0;
    for (std::size_t i = start; i < code.size(); ++i) {
        if (code[i] == '{') ++depth;
        if (code[i] == '}' && --depth == 0) return code.substr(start, i - start + 1);
    }
    // Reached when the braces never balance; the caller sees the same empty result as for a
    // function not found.
    return {};
}

// One audio call as written in the sources, before its names are worked out.
struct Call {
    std::string File;  // relative to the source folder
    std::string Api;   // Post, PlayClip, SetState, SetParameter
    // Holds at least one entry. The first is the name being sent; for SetState that is the group,
    // and the state comes second.
    std::vector<std::string> Args;
};

// The iterator throws when one of these folders is missing, so a moved folder fails the test
// instead of quietly shrinking what is read.
std::vector<fs::path> CodeFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {"game", "content", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(Root / folder)) {
            const fs::path& p = entry.path();
            if (p.extension() == ".cpp" || p.extension() == ".h") files.push_back(p);
        }
    return files;
}

std::vector<Call> AudioCalls() {
    // Works on plain text, so it finds the call with or without a namespace in front. The match
    // ends on the '(' that Arguments needs.
    static const std::regex call(R"(AudioBus::(Post|PlayClip|SetState|SetParameter)\s*\()");
    std::vector<Call> calls;
    for (const fs::path& path : CodeFiles()) {
        const std::string code = ReadText(path);
        for (auto it = std::sregex_iterator(code.begin(), code.end(), call);
             it != std::sregex_iterator(); ++it) {
            std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0)) - 1;
            // The generic form uses forward slashes on every platform, which the comparison with
            // the file names in Indirects depends on.
            calls.push_back({fs::relative(path, Root).generic_string(), (*it)[1].str(),
                             Arguments(code, open)});
        }
    }
    return calls;
}

/// Names that animation frames ask for ("audio" of a frame event).
void CollectFrameAudio(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        // The key is picked up at any depth, and the walk goes on into the same object's other
        // values. For example, {"frames": [{"audio": "x"}]} yields x.
        auto it = node.find("audio");
        if (it != node.end() && it->is_string()) names.insert(it->get<std::string>());
        for (const auto& item : node.items()) CollectFrameAudio(item.value(), names);
    } else if (node.is_array()) {
        for (const auto& item : node) CollectFrameAudio(item, names);
    }
}

std::set<std::string> AnimationFrameNames() {
    std::set<std::string> names;
    // Parsing is told not to throw: a malformed file becomes a discarded value, neither object nor
    // array, and so adds no names.
    for (const auto& entry : fs::recursive_directory_iterator(Root / "assets" / "anim"))
        if (entry.path().extension() == ".json")
            CollectFrameAudio(nlohmann::json::parse(ReadText(entry.path()), nullptr, false),
                              names);
    return names;
}

/// The clips the scene gives its sound players and event players.
std::set<std::string> PlayerClipNames() {
    // Finds two shapes, a call to AddPlayer<T>( and an assignment of a literal to Audio. Either
    // match ends on the character that tells them apart, a '(' or a quote.
    static const std::regex players(R"(AddPlayer<\w+>\s*\(|\bAudio\s*=\s*")");
    std::set<std::string> names;
    for (const fs::path& path : CodeFiles()) {
        // Only the content and app folders are of interest here, as that is where players are
        // given their clips.
        if (path.generic_string().find("/game/") != std::string::npos) continue;
        const std::string code = ReadText(path);
        for (auto it = std::sregex_iterator(code.begin(), code.end(), players);
             it != std::sregex_iterator(); ++it) {
            std::size_t at = static_cast<std::size_t>(it->position(0) + it->length(0)) - 1;
            if (code[at] == '"') {
                // Reads from the opening quote to the end of the statement, so a conditional
                // between two names yields both.
                for (const std::string& name : Literals(code.substr(at, code.find(';', at) - at)))
                    names.insert(name);
                continue;
            }
            std::vector<std::string> args = Arguments(code, at);
            // Only the last argument holds clips; literals in the earlier ones are not sound
            // names.
            for (const std::string& name : Literals(args.back())) names.insert(name);
        }
    }
    return names;
}

// Shares one sound bank among the suite's tests, loaded once before the first of them.
class AudioNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bank = new engine::SoundBank;
        // A failed load is only recorded here. Each test that uses the bank asserts loaded first
        // and prints loadError.
        loaded = bank->Load(Root / "assets" / "audio", loadError);
    }
    static void TearDownTestSuite() { delete bank; }

    /// Where the names of a call that does not spell its name come from.
    enum class Source { AnimationFrames, PlayerClips, Returns };
    // One known call whose name is not a literal. Both the file and the exact text of the first
    // argument must match, so rewriting that argument in the game code means updating its entry.
    struct Indirect {
        const char* File;
        const char* Argument;
        Source From;
        const char* Function;  // for Returns: the function whose returned literals are the names
    };
    // EventPlayer.cpp is listed twice because its two calls differ only in case, Audio and audio,
    // and draw on different sources.
    static constexpr Indirect Indirects[] = {
        {"game/enemy/EnemyState.cpp", "audio", Source::AnimationFrames, nullptr},
        {"game/hero/HeroStates.cpp", "ThrowSound()", Source::Returns, "ThrowSound"},
        {"game/audio/SoundPlayer.h", "Zindles::RandomUtil::GetRandom(AudioSources)",
         Source::PlayerClips, nullptr},
        {"game/audio/EventPlayer.cpp", "Audio", Source::PlayerClips, nullptr},
        {"game/audio/EventPlayer.cpp", "audio", Source::AnimationFrames, nullptr},
    };

    /// The names a call can send: its literal first argument(s), or its indirect source's.
    static std::set<std::string> NamesOf(const Call& call, std::string& unread) {
        const std::string& first = call.Args.front();
        std::vector<std::string> literals = Literals(first);
        // Literals win over the table. A choice such as hit ? "a" : "b" returns both names, so
        // both branches get checked.
        if (!literals.empty()) return {literals.begin(), literals.end()};
        for (const Indirect& indirect : Indirects) {
            if (call.File != indirect.File || first != indirect.Argument) continue;
            switch (indirect.From) {
                case Source::AnimationFrames:
                    return AnimationFrameNames();
                case Source::PlayerClips:
                    return PlayerClipNames();
                case Source::Returns: {
                    // The function has to be defined in the same file as the call, since that is
                    // the only file searched.
                    std::string body =
                        FunctionBody(ReadText(Root / indirect.File), indirect.Function);
                    std::vector<std::string> returned = Literals(body);
                    return {returned.begin(), returned.end()};
                }
            }
        }
        // Nothing matched: the caller tells this from an empty source by the text left in unread.
        unread = call.File + ": AudioBus::" + call.Api + "(" + first + ", ...)";
        return {};
    }

    static engine::SoundBank* bank;
    static bool loaded;
    static std::string loadError;
};
engine::SoundBank* AudioNames::bank = nullptr;
bool AudioNames::loaded = false;
std::string AudioNames::loadError;

TEST_F(AudioNames, EveryNameTheCodeSendsIsInTheBank) {
    ASSERT_TRUE(loaded) << loadError;
    std::vector<Call> calls = AudioCalls();
    std::map<std::string, int> posts;  // API -> calls read, so a broken reader cannot pass
    for (const Call& call : calls) {
        SCOPED_TRACE(call.File + ": " + call.Api + "(" + call.Args.front() + ")");
        std::string unread;
        std::set<std::string> names = NamesOf(call, unread);
        EXPECT_TRUE(unread.empty()) << unread
                                    << ": the name is not written out; add where it comes from";
        // The call has already failed above, so it is neither counted nor failed a second time for
        // having no names.
        if (!unread.empty()) continue;
        // Catches a source that is listed but yields nothing, for instance after the function
        // named in the table was renamed.
        EXPECT_FALSE(names.empty());
        ++posts[call.Api];
        for (const std::string& name : names) {
            if (call.Api == "Post") {
                EXPECT_NE(bank->FindEvent(name), nullptr) << "event '" << name << "'";
            } else if (call.Api == "PlayClip") {
                // Clips are looked up by index, with a negative result for an unknown name, while
                // events and music states come back as pointers.
                EXPECT_GE(bank->FindClip(name), 0) << "sound '" << name << "'";
            } else if (call.Api == "SetState") {
                // An ASSERT, because the second argument is read just below.
                ASSERT_EQ(call.Args.size(), 2u);
                EXPECT_EQ(name, bank->MusicGroup()) << "only the music's group is listened to";
                for (const std::string& state : Literals(call.Args[1]))
                    EXPECT_NE(bank->FindMusicState(state), nullptr) << "state '" << state << "'";
            } else {
                bool heard = false;
                // One music state that follows the parameter is enough.
                for (const auto& state : bank->MusicStates()) heard |= state.Parameter == name;
                EXPECT_TRUE(heard) << "no music listens to parameter '" << name << "'";
            }
        }
    }
    // Only calls whose names were worked out are counted. An API that was never seen reads as 0
    // here and fails.
    EXPECT_GE(posts["Post"], 15);
    EXPECT_GE(posts["PlayClip"], 1);
    EXPECT_GE(posts["SetState"], 2);
    EXPECT_GE(posts["SetParameter"], 1);
}

TEST_F(AudioNames, TheIndirectSourcesNameRealSounds) {
    ASSERT_TRUE(loaded) << loadError;
    std::set<std::string> frames = AnimationFrameNames();
    // A name known to be in the files. Without it an empty set would pass, as the loop below would
    // have nothing to check.
    EXPECT_TRUE(frames.count("enemy_slash")) << "the animation files were not read";
    for (const std::string& name : frames) EXPECT_GE(bank->FindClip(name), 0) << name;
    std::set<std::string> clips = PlayerClipNames();
    EXPECT_TRUE(clips.count("footstep_1")) << "the scene's sound players were not read";
    for (const std::string& name : clips) EXPECT_GE(bank->FindClip(name), 0) << name;
}

TEST(AudioNameReader, ReadsLiteralsArgumentsAndFunctionBodies) {
    // Packs the hard cases into one sample: an escaped quote, a comma inside a nested call, a
    // const member function and an inner block.
    const std::string code =
        "engine::AudioBus::Post(hit ? \"a_b\" : \"c\\\"d\", Pick(x, y));\n"
        "const char* K::Sound() const {\n  if (x) { return \"one\"; }\n  return \"two\";\n}\n";
    std::vector<std::string> args = Arguments(code, code.find('('));
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(Literals(args[0]), (std::vector<std::string>{"a_b", "c\\\"d"}));
    EXPECT_EQ(args[1], "Pick(x, y)");
    // The inner block's closing brace only brings the depth back to 1, so the body runs on and the
    // second return is read too.
    EXPECT_EQ(Literals(FunctionBody(code, "Sound")), (std::vector<std::string>{"one", "two"}));
}

}  // namespace
