/*
 * Tests the parser that turns one JSON text into sound definitions, events and music states, with
 * no bank and no synthesis involved. One test reads a text with many of the fields and checks the
 * values worked out from them, a table of bad texts fixes what the error messages say, and the
 * last test tries a file that does not exist. Names of other sounds are not resolved at this
 * stage, because they may be defined in another file; the bank does that once it has them all.
 */
#include "engine/audio/SoundFile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(SoundFile, ReadsSoundsEventsAndMusic) {
    const char* text = R"({
      "about": "a test bank",
      "sounds": {
        "chime": {"volume": 0.5, "voices": [
          {"wave": "triangle", "notes": ["A4", ["C#5", 2], "-", [1000, 0.5]], "beat": 0.1,
           "repeat": 3, "bend": -2, "adsr": [0.01, 0.02, 0.3, 0.04]},
          {"wave": "noise", "from": 500, "to": 5000, "length": 0.3, "delay": 0.1, "duty": 0.2}
        ]}
      },
      "events": {"stop": {"do": "stop_music"}, "either": {"play": ["chime", "chime"]}},
      "music": {"states": {"Calm": {"loop": "chime", "layer": "chime", "parameter": "P", "full": 4}}}
    })";
    SoundFile file;
    std::string error;
    ASSERT_TRUE(file.Parse(text, "test.json", error)) << error;
    ASSERT_EQ(file.Sounds.size(), 1u);
    const SoundDef& chime = file.Sounds[0];
    EXPECT_EQ(chime.Name, "chime");
    EXPECT_FLOAT_EQ(chime.Volume, 0.5f);
    ASSERT_EQ(chime.Voices.size(), 2u);
    const SoundDef::Voice& notes = chime.Voices[0];
    // The rest written as "-" takes a place in the list like any note, so four entries give four
    // notes.
    ASSERT_EQ(notes.Notes.size(), 4u);
    EXPECT_NEAR(notes.Notes[0].Frequency, 440.0f, 0.01f);
    // C#5 lies four semitones above A4: 440 × 2^(4/12) is about 554.37.
    EXPECT_NEAR(notes.Notes[1].Frequency, 554.37f, 0.05f);
    // Lengths are given in beats and stored in seconds: 2 beats of 0.1 make 0.2, and a note
    // without a number lasts one beat.
    EXPECT_FLOAT_EQ(notes.Notes[1].Length, 0.2f);
    // A rest is stored with frequency 0 and still takes up its time.
    EXPECT_EQ(notes.Notes[2].Frequency, 0.0f);
    // A number in place of a note name is taken as the frequency itself.
    EXPECT_FLOAT_EQ(notes.Notes[3].Frequency, 1000.0f);
    EXPECT_FLOAT_EQ(notes.Notes[3].Length, 0.05f);
    EXPECT_EQ(notes.Repeat, 3);
    EXPECT_FLOAT_EQ(notes.Bend, -2.0f);
    // The third of the four "adsr" values is the sustain level; the others are times.
    EXPECT_FLOAT_EQ(notes.Sustain, 0.3f);
    EXPECT_EQ(chime.Voices[1].Shape, SoundDef::Wave::Noise);
    EXPECT_FLOAT_EQ(chime.Voices[1].To, 5000.0f);
    // One pass of the notes lasts 0.1 + 0.2 + 0.1 + 0.05 = 0.45 seconds, and three passes 1.35.
    // The noise voice ends sooner, at 0.1 + 0.3 = 0.4, so the longest voice sets the duration.
    EXPECT_NEAR(chime.Duration(), 3 * 0.45f, 1e-4f);
    ASSERT_EQ(file.Events.size(), 2u);
    // The text names no group, so this is the default.
    EXPECT_EQ(file.MusicGroup, "GameState");
    ASSERT_EQ(file.Music.size(), 1u);
    EXPECT_EQ(file.Music[0].Parameter, "P");
    EXPECT_FLOAT_EQ(file.Music[0].Full, 4.0f);
}

TEST(SoundFile, ABadDefinitionNamesTheFileAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": 1, "length": 1})", "line 1"},
        {"{\n\"sounds\": {\n  \"a\": nope\n}}", "line 3"},
        {R"([1, 2])", "the file must be an object"},
        {R"({"sound": {}})", "unknown field 'sound'"},
        {R"({"sounds": []})", "'sounds' must be an object"},
        {R"({"sounds": {"a": {"voices": []}}})", "sound 'a': 'voices' must be a list"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sqare", "from": 1, "length": 1}]}}})",
         "sound 'a': voice 1: unknown wave 'sqare'"},
        {R"({"sounds": {"a": {"voices": [{"from": 1, "length": 1}]}}})", "'wave' is missing"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "length": 1}]}}})", "needs 'from'"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": "high", "length": 1}]}}})",
         "'from' must be a number"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": 99999, "length": 1}]}}})",
         "'from' must be between"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": 9, "length": 1e300}]}}})",
         "'length' must be between"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": 9, "length": 1, "atack": 1}]}}})",
         "unknown field 'atack'"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": 9, "length": 1, "adsr": [1, 1]}]}}})",
         "'adsr' must be"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": 9, "length": 1, "tremolo": [8]}]}}})",
         "'tremolo' must be"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": 9, "length": 1, "tremolo": [8, 1.5]}]}}})",
         "'tremolo' must be"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "from": 9, "length": 1, "tremolo": [0, 0.5]}]}}})",
         "'tremolo' must be"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "notes": ["H4"]}]}}})",
         "voice 1: note 1: unknown note 'H4'"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "notes": ["A4"], "from": 3}]}}})",
         "either 'notes' or"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "notes": [["A4", 64]], "beat": 4, "repeat": 64}]}}})",
         "longer than 60 seconds"},
        {R"({"sounds": {"a": {"voices": [{"wave": "sine", "notes": ["A4"], "repeat": 1.5}]}}})",
         "'repeat' must be a whole number"},
        {R"({"events": {"e": {}}})", "event 'e': an event needs 'play' or 'do'"},
        {R"({"events": {"e": {"do": "explode"}}})", "unknown action 'explode'"},
        {R"({"events": {"e": {"play": [3]}}})", "'play' must be a sound name"},
        {R"({"music": {"states": {"Run": {}}}})", "music state 'Run': 'loop' is missing"},
        {R"({"music": {"states": {"Run": {"loop": "x", "layer": "y"}}}})", "go together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new object and an empty message for each row, so a failure cannot pass on text left by
        // the one before.
        SoundFile file;
        std::string error;
        EXPECT_FALSE(file.Parse(c.text, "dir/bad.json", error));
        // Searching backwards from position 0 can match at the very start and nowhere else, so the
        // message has to begin with the name exactly as it was passed in, folder included.
        EXPECT_EQ(error.rfind("dir/bad.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The bus test expects a failed load to log a single line, which a line break inside the
        // message would spoil.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(SoundFile, AMissingFileIsAnErrorNotACrash) {
    SoundFile file;
    std::string error;
    // Read opens the file itself, so a failed open has to come back as false with the file's name
    // in the message, just like a parse error.
    EXPECT_FALSE(file.Read("/nonexistent/velmora/none.json", error));
    EXPECT_NE(error.find("none.json"), std::string::npos);
}

}  // namespace
}  // namespace engine
