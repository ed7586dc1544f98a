// Loading sprites: sizes and pivots from the SVG, paths as resources, and one clear line for
// every bad file without stopping the good ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Scene.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgInfo.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The declaration and the comment stand before the root, so the reader has to step over both. One
// size has a px suffix and the other has none, and the pivot differs from the centred default, so
// a pivot that was ignored would show up in the test.
constexpr const char* GoodSvg =
    R"(<?xml version="1.0"?>
<!-- a hero frame -->
<svg xmlns="http://www.w3.org/2000/svg" width="200" height="300px" data-pivot="0.5 0">
  <g><rect x="0" y="0" width="200" height="300" fill="#123"/></g>
</svg>)";

// Gives each test an empty scene and its own sprites folder below the scratch root, so resources
// registered by one test are not seen by another.
class SpriteLibraryTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        folder = root / "sprites";
        // Makes the sprites folder and its hero subfolder in one call. Write opens files with
        // ofstream, which creates no folders, so any new subfolder a test uses must be made first.
        fs::create_directories(folder / "hero");
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a loader opens it.
        std::ofstream(folder / name) << text;
    }

    fs::path folder;
    Scene scene;
};

TEST_F(SpriteLibraryTest, RegistersEverySvgUnderItsPathWithoutExtension) {
    Write("hero/run_1.svg", GoodSvg);
    // With no width, height or pivot given, the size comes from the viewBox, 100 x 50 units or 1 x
    // 0.5 in the world, and the pivot falls back to the centre.
    Write("crate.svg", R"(<svg viewBox="0 0 100 50"><circle r="1"/></svg>)");
    // A file with another extension must be passed over quietly: the load still returns true and
    // the count below stays at two.
    Write("notes.txt", "not a sprite");
    ASSERT_TRUE(SpriteLibrary::LoadFolder(scene, folder.string()));
    const Sprite* run = scene.LoadResource<Sprite>("hero/run_1");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Size(), (Vec2{2, 3}));  // 100 SVG units per world unit
    EXPECT_EQ(run->Pivot(), (Vec2{0.5f, 0}));
    const Sprite* crate = scene.LoadResource<Sprite>("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Size(), (Vec2{1, 0.5f}));
    EXPECT_EQ(crate->Pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(scene.LoadAllResources<Sprite>("hero").size(), 1u);
    EXPECT_EQ(SpriteLibrary::Of(scene).Count(), 2u);
}

TEST_F(SpriteLibraryTest, MalformedFileIsOneLineNamingItAndTheRestStillLoad) {
    Write("good.svg", GoodSvg);
    // The closing svg tag arrives while the g element is still open.
    Write("broken.svg", R"(<svg width="10" height="10"><g><rect/></svg>)");
    ::testing::internal::CaptureStderr();
    // One bad file makes the whole result false, even though the good sprite is registered;
    // callers cannot read false as "nothing loaded".
    EXPECT_FALSE(SpriteLibrary::LoadFolder(scene, folder.string()));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("broken.svg"), std::string::npos) << log;
    // Counting newlines proves both halves: the bad file gets a single line and the good one adds
    // none.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(scene.LoadResource<Sprite>("good"), nullptr);
    EXPECT_EQ(scene.LoadResource<Sprite>("broken"), nullptr);
}

TEST_F(SpriteLibraryTest, MissingFolderOrFileFailsSoftly) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SpriteLibrary::LoadFolder(scene, (folder / "nowhere").string()));
    EXPECT_FALSE(SpriteLibrary::LoadFile(scene, (folder / "gone.svg").string(), "gone"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("nowhere"), std::string::npos);
    EXPECT_NE(log.find("gone.svg"), std::string::npos);
}

TEST(SvgInfoTest, RejectsWhatCannotBeDrawnWithAReason) {
    struct Case {
        const char* text;
        const char* reason;  // a word the problem must contain
    };
    // Rows cover the prolog, the root, nesting, attributes and size in turn. In the row with
    // fill="red/> the quote swallows the rest of the text, so the complaint is about the value and
    // not about the tag.
    const Case cases[] = {
        {"", "no <svg>"},
        {"<html></html>", "root"},
        {"<svg width=\"10\" height=\"10\">", "unclosed"},
        {"<svg width=\"10\" height=\"10\"><g></svg>", "unexpected"},
        {"<svg width=\"10\" height=\"10\"></svg><svg/>", "after"},
        {"<svg width=10 height=10></svg>", "quoted"},
        {"<svg width=\"10\" height=\"10\"><rect fill=\"red/></svg>", "not closed"},
        {"<svg></svg>", "viewBox"},
        {"<svg width=\"0\" height=\"10\"></svg>", "area"},
        {"<svg viewBox=\"0 0 ten 10\"></svg>", "viewBox"},
        {"<svg width=\"10\" height=\"10\" data-pivot=\"middle\"></svg>", "data-pivot"},
        {"<svg width=\"10\" height=\"10\"><!-- never ends </svg>", "unterminated"},
        {"<svg width=\"10\" height=\"10\"", "unterminated"},
    };
    for (const Case& c : cases) {
        // Both are fresh for each row, so a reason left by an earlier row cannot satisfy a later
        // one.
        SvgInfo info;
        std::string problem;
        EXPECT_FALSE(SvgInfo::Read(c.text, info, problem)) << c.text;
        // Only a fragment of the message is compared, so its wording may change as long as that
        // word stays.
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.text << " -> " << problem;
    }
}

TEST(SvgInfoTest, ReadsSizeFromAttributesOrViewBox) {
    struct Case {
        const char* text;
        Vec2 size;
        Vec2 pivot;
    };
    // Sizes here are raw SVG units, not yet divided by 100. A leading byte order mark, single
    // quotes and commas are accepted; percentages give no size of their own, so 50% falls back to
    // the viewBox's 64 x 32. In "-5 -5 10 20" the last two numbers are the size, whatever the
    // origin.
    const Case cases[] = {
        {"<svg width=\"300\" height=\"150\"/>", {300, 150}, {0.5f, 0.5f}},
        {"\xEF\xBB\xBF<svg width='40px' height='20px' data-pivot='0 1'></svg>", {40, 20}, {0, 1}},
        {"<svg viewBox=\"0,0,64,32\" width=\"50%\" height=\"50%\"></svg>", {64, 32}, {0.5f, 0.5f}},
        {"<!DOCTYPE svg><svg viewBox=\"-5 -5 10 20\"><![CDATA[ <not a tag> ]]></svg>",
         {10, 20},
         {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SvgInfo info;
        std::string problem;
        ASSERT_TRUE(SvgInfo::Read(c.text, info, problem)) << c.text << ": " << problem;
        EXPECT_EQ(info.Size, c.size) << c.text;
        EXPECT_EQ(info.Pivot, c.pivot) << c.text;
    }
}

}  // namespace
