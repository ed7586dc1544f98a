// The platform chain: laying out the course, advancing it behind the camera, enemies ahead of
// the hero, the menu platform after a run, and a pool that stays flat over a long run.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameplayManager.h"
#include "game/persistence/Cacher.h"
#include "game/world/Ground.h"
#include "game/world/PlatformConnector.h"
#include "game/world/SetupCollection.h"
#include "game/world/StartingGround.h"

namespace {

using engine::Entity;
using engine::Template;
using engine::Vec2;
using engine::Vec3;

/// Marks an enemy setup standing on a platform.
struct TestSetup : MonoCache {};

class PlatformConnectorTest : public ::testing::Test {
protected:
    PlatformConnectorTest() {
        engine::Random::Seed(7);
        Entity* poolEntity = scene.CreateEntity("Cacher", nullptr, false);
        poolEntity->AddComponent<Cacher>();
        Entity* playEntity = scene.CreateEntity("GameplayManager", nullptr, false);
        play = playEntity->AddComponent<GameplayManager>();
        poolEntity->SetActive(true);
        playEntity->SetActive(true);

        Entity* cameraEntity = scene.CreateEntity("Camera", nullptr, false);
        camera = cameraEntity->AddComponent<engine::Camera>();
        camera->IsMain = true;
        // 9 units high at 16:9 gives a half width of exactly 16, so edges compare exactly.
        camera->OrthographicSize = 9;
        cameraEntity->SetActive(true);

        setupTpl = scene.RegisterTemplate("Setup",
                                          [](Entity& root) { MonoCache::AddTo<TestSetup>(root); });
        Entity* setups = scene.CreateEntity("Setups", nullptr, false);
        collection = setups->AddComponent<SetupCollection>();
        collection->Setups = {setupTpl};
        setups->SetActive(true);
    }
    ~PlatformConnectorTest() override { engine::Log::SetEnabled(true); }

    /// A platform template `width` units wide whose successors are filled in later.
    Template* Platform(const char* path, float width, Vec2 endOffset = {}, bool starting = false) {
        auto next = std::make_shared<std::vector<Template*>>();
        nextLists.push_back(next);
        const engine::Sprite* sprite = Sprite(width);
        Template* tpl = scene.RegisterTemplate(path, [=, this](Entity& root) {
            root.AddComponent<engine::SpriteRenderer>()->Sprite = sprite;
            Ground* ground =
                starting ? MonoCache::AddTo<StartingGround>(root) : MonoCache::AddTo<Ground>(root);
            ground->EndOffset = endOffset;
            ground->Next = *next;
            ground->SetupList = withEnemies ? collection : nullptr;
        });
        nexts[tpl] = next;
        return tpl;
    }
    void SetNext(Template* tpl, std::vector<Template*> next) { *nexts[tpl] = std::move(next); }

    const engine::Sprite* Sprite(float width) {
        return engine::SpriteLibrary::Add(
            scene, engine::Sprite::Plain("test/ground" + std::to_string(spriteCount++), {width, 4},
                                         {0, 1}));
    }

    /// The scene's own initial platform and the connector, then one frame so it starts.
    void StartConnector(std::vector<Template*> grounds, Template* menu,
                        Vec3 initialAt = {-10, 0, 0}, int blocks = 3) {
        Entity* initialEntity = scene.CreateEntity("Initial", nullptr, false);
        initialEntity->AddComponent<engine::SpriteRenderer>()->Sprite = Sprite(initialWidth);
        initial = initialEntity->AddComponent<StartingGround>();
        initial->EndOffset = initialEndOffset;
        initial->StartingOffset = {10, 1.5f, 0};
        initialEntity->SetPosition(initialAt);
        initialEntity->SetActive(true);

        Entity* e = scene.CreateEntity("PlatformConnector", nullptr, false);
        connector = e->AddComponent<PlatformConnector>();
        connector->Grounds = std::move(grounds);
        connector->MenuGround = menu;
        connector->TutorialGround = tutorialTpl;
        connector->InitialPlatform = initial;
        connector->GroundBlocks = blocks;
        connector->OnNewGround.Subscribe([this] { ++newGrounds; });
        e->SetActive(true);
        Frame();
    }

    void Frame() { scene.Frame(1.0 / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    std::vector<Ground*> Chain() const {
        std::vector<Ground*> chain;
        for (const auto& g : connector->Platforms()) chain.push_back(g.Get());
        return chain;
    }
    Vec2 At(const Ground* g) const { return g->GetEntity().Position().xy(); }
    /// Puts the camera's left edge at x.
    void LeftEdgeAt(float x) { camera->GetEntity().SetPosition({x + camera->HalfWidth(), 0, -10}); }
    /// Puts the camera's right edge at x.
    void RightEdgeAt(float x) {
        camera->GetEntity().SetPosition({x - camera->HalfWidth(), 0, -10});
    }
    static int SetupsOn(const Ground* g) {
        int n = 0;
        for (Entity* child : g->GetEntity().Children())
            if (child->ActiveSelf() && child->GetComponent<TestSetup>()) ++n;
        return n;
    }
    /// Two platform kinds that follow each other: A, B, A, B ...
    void AlternatingPair(float widthA = 30, float widthB = 40) {
        a = Platform("A", widthA);
        b = Platform("B", widthB);
        menuTpl = Platform("Menu", 50, {}, true);
        SetNext(a, {b});
        SetNext(b, {a});
        SetNext(menuTpl, {a});
    }

    engine::Scene scene;
    GameplayManager* play = nullptr;
    engine::Camera* camera = nullptr;
    PlatformConnector* connector = nullptr;
    StartingGround* initial = nullptr;
    SetupCollection* collection = nullptr;
    Template* setupTpl = nullptr;
    Template* tutorialTpl = nullptr;
    Template* a = nullptr;
    Template* b = nullptr;
    Template* menuTpl = nullptr;
    float initialWidth = 20;
    Vec2 initialEndOffset{};
    bool withEnemies = false;
    int newGrounds = 0;
    int spriteCount = 0;
    std::vector<std::shared_ptr<std::vector<Template*>>> nextLists;
    std::unordered_map<Template*, std::shared_ptr<std::vector<Template*>>> nexts;
};

TEST_F(PlatformConnectorTest, PreStartLaysOutGroundBlocksPlatformsEachAtThePreviousEnd) {
    AlternatingPair();
    StartConnector({a, b}, menuTpl);
    ASSERT_EQ(Chain().size(), 1u) << "before the first run only the scene's platform";

    play->PrepGame(false);
    ASSERT_EQ(Chain().size(), 3u);
    EXPECT_EQ(Chain()[0], initial);
    // The first template of Grounds is the current one at start, so its successor comes first.
    EXPECT_EQ(Chain()[1]->GetEntity().SourceTemplate(), b);
    EXPECT_EQ(Chain()[2]->GetEntity().SourceTemplate(), a);
    for (std::size_t i = 1; i < Chain().size(); ++i)
        EXPECT_EQ(At(Chain()[i]), Chain()[i - 1]->EndPosition()) << "platform " << i;
    EXPECT_EQ(Chain()[2]->EndPosition(), (Vec2{10 + 40 + 30, 0}));
    EXPECT_EQ(newGrounds, 2);
    for (const Ground* g : Chain()) EXPECT_EQ(SetupsOn(g), 0) << "no enemies before the start";

    // A second run's pre-start starts again from the initial platform.
    play->EndGame(false);
    play->PrepGame(false);
    EXPECT_EQ(Chain().size(), 3u);
    EXPECT_EQ(Chain()[0], connector->InitialPlatform.Get());
}

TEST_F(PlatformConnectorTest, APlatformGivenBackBehindTheChainsBackDropsOutOfIt) {
    AlternatingPair();
    StartConnector({a, b}, menuTpl);
    play->PrepGame(false);
    ASSERT_EQ(Chain().size(), 3u);
    Ground* middle = Chain()[1];
    middle->Disable();  // back to the pool, and handed out again below as someone else's
    Frame();
    Ground* reused = Cacher::Inst->Reuse<Ground>(middle->GetEntity().SourceTemplate());
    ASSERT_EQ(reused, middle) << "the pool hands the same body out again";
    EXPECT_EQ(Chain()[1], nullptr) << "the chain's handle reads as gone, not as the new occupant";
    connector->MovePlatformForward(nullptr);
    for (const Ground* g : Chain()) EXPECT_NE(g, reused) << "the new occupant is not in the chain";
    EXPECT_EQ(Chain().size(), 2u);
}

TEST_F(PlatformConnectorTest, EndOffsetPlacesTheNextPlatformPastTheSpritesRightEnd) {
    // A 20-unit sprite at (100, 0) with EndOffset (1.5, -0.5): the next begins at (121.5, -0.5).
    AlternatingPair();
    initialEndOffset = {1.5f, -0.5f};
    StartConnector({a, b}, menuTpl, {100, 0, 0});
    EXPECT_EQ(initial->EndPosition(), (Vec2{121.5f, -0.5f}));
    play->PrepGame(false);
    EXPECT_EQ(At(Chain()[1]), (Vec2{121.5f, -0.5f}));

    // Measured again on every activation: a platform moved while inactive reports its new end.
    initial->GetEntity().SetActive(false);
    initial->GetEntity().SetPosition({0, 3, 0});
    initial->GetEntity().SetActive(true);
    EXPECT_EQ(initial->EndPosition(), (Vec2{21.5f, 2.5f}));
}

TEST_F(PlatformConnectorTest, SecondPlatformEndingExactlyAtTheLeftEdgeStays) {
    AlternatingPair();
    StartConnector({a, b}, menuTpl);
    play->PrepGame(false);
    Ground* first = Chain()[0];
    const float end = Chain()[1]->EndPosition().x;  // 10 + 40

    LeftEdgeAt(end);
    ASSERT_EQ(camera->VisibleRect().Min.x, end);
    connector->DelayedUpdate();
    EXPECT_EQ(Chain()[0], first) << "strictly less than the left edge moves, equal does not";

    LeftEdgeAt(end + 0.5f);
    connector->DelayedUpdate();
    connector->DelayedUpdate();
    ASSERT_EQ(Chain().size(), 3u);
    EXPECT_NE(Chain()[0], first);
    EXPECT_FALSE(first->GetEntity().ActiveSelf());
    EXPECT_EQ(Chain()[0]->EndPosition().x, end)
        << "one platform per call: the next one is still in view";
    EXPECT_EQ(At(Chain()[2]), Chain()[1]->EndPosition());
}

TEST_F(PlatformConnectorTest, DuringARunTheChainFollowsTheCameraEveryQuarterSecond) {
    AlternatingPair();
    StartConnector({a, b}, menuTpl);
    play->PrepGame(false);
    play->StartGame();
    newGrounds = 0;
    const float farEdge = 1e5f;  // far beyond any course the test builds
    LeftEdgeAt(farEdge);
    Frames(14);  // 0.23 s: the first check is 0.25 s after start-up, a few frames ago
    const int afterFirstChecks = newGrounds;
    EXPECT_LE(afterFirstChecks, 1);
    Frames(15 * 60);  // 15 s: 60 more checks, one platform each
    EXPECT_GE(newGrounds, 58);
    EXPECT_LE(newGrounds, 62);
    ASSERT_EQ(Chain().size(), 3u);
    for (std::size_t i = 1; i < Chain().size(); ++i)
        EXPECT_EQ(At(Chain()[i]), Chain()[i - 1]->EndPosition());
}

TEST_F(PlatformConnectorTest, LostRunTurnsTheLeftmostIntoTheMenuPlatformAndStopsTheChain) {
    AlternatingPair();
    StartConnector({a, b}, menuTpl);
    play->PrepGame(false);
    play->StartGame();
    LeftEdgeAt(Chain()[1]->EndPosition().x + 1);
    connector->DelayedUpdate();
    std::vector<Ground*> before = Chain();
    const Vec2 leftAt = At(before[0]);

    newGrounds = 0;
    play->EndGame(false);
    ASSERT_EQ(Chain().size(), 3u);
    auto* menu = dynamic_cast<StartingGround*>(Chain()[0]);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetEntity().SourceTemplate(), menuTpl);
    EXPECT_EQ(At(menu), leftAt);
    EXPECT_EQ(connector->InitialPlatform.Get(), menu);
    EXPECT_FALSE(before[0]->GetEntity().ActiveSelf());
    EXPECT_EQ(Chain()[1], before[1]);
    EXPECT_EQ(Chain()[2], before[2]);
    EXPECT_EQ(newGrounds, 0) << "a swap is no new platform";

    LeftEdgeAt(5000);
    Frames(120);
    EXPECT_EQ(Chain()[0], menu) << "after a lost run the course stands still";
    EXPECT_EQ(newGrounds, 0);

    // The next run lays its course out from the menu platform.
    play->PrepGame(false);
    EXPECT_EQ(Chain()[0], menu);
    EXPECT_EQ(Chain()[1]->GetEntity().SourceTemplate(), a) << "the menu platform's successor";
    EXPECT_EQ(At(Chain()[1]), menu->EndPosition());
}

TEST_F(PlatformConnectorTest, WonRunPutsTheMenuPlatformAtTheRightEnd) {
    AlternatingPair();
    StartConnector({a, b}, menuTpl);
    struct Case {
        const char* name;
        float rightEdgeFromLast;  // where the view's right edge is, from the rightmost's left end
        bool appended;
    };
    for (Case c :
         {Case{"rightmost exactly at the edge counts as in view: appended after it", 0, true},
          Case{"rightmost in view: appended after it", 5, true},
          Case{"rightmost not yet in view: swapped in its place", -0.5f, false}}) {
        SCOPED_TRACE(c.name);
        play->PrepGame(false);
        play->StartGame();
        const std::vector<Ground*> before = Chain();
        RightEdgeAt(At(before.back()).x + c.rightEdgeFromLast);
        newGrounds = 0;
        play->EndGame(true);

        ASSERT_EQ(Chain().size(), before.size());
        Ground* menu = Chain().back();
        EXPECT_EQ(menu->GetEntity().SourceTemplate(), menuTpl);
        EXPECT_EQ(connector->InitialPlatform.Get(), menu);
        if (c.appended) {
            EXPECT_EQ(At(menu), before.back()->EndPosition());
            EXPECT_EQ(Chain()[0], before[1]) << "the leftmost was dropped";
            EXPECT_FALSE(before[0]->GetEntity().ActiveSelf());
            EXPECT_EQ(newGrounds, 1);
        } else {
            EXPECT_EQ(At(menu), At(before.back()));
            EXPECT_EQ(Chain()[0], before[0]);
            EXPECT_FALSE(before.back()->GetEntity().ActiveSelf());
            EXPECT_EQ(newGrounds, 0);
        }
        Frame();  // platforms given back become idle for the next case
    }

    // After a win the chain keeps advancing while the hero is carried to the menu platform.
    const Ground* leftmost = Chain()[0];
    LeftEdgeAt(Chain()[1]->EndPosition().x + 1);
    Frames(20);
    EXPECT_NE(Chain()[0], leftmost);
}

TEST_F(PlatformConnectorTest, EnemiesOnlyOnPlatformsBeginningNearOrBeyondTheRightEdgeAtStart) {
    withEnemies = true;
    AlternatingPair();
    StartConnector({a, b}, menuTpl, {-10, 0, 0}, 4);
    play->PrepGame(false);
    ASSERT_EQ(Chain().size(), 4u);  // x: -10, 10, 50, 80
    // Right edge 61: platforms beginning beyond 51 get a setup; the one at 50 does not.
    RightEdgeAt(61);
    play->StartGame();
    std::vector<int> setups;
    for (const Ground* g : Chain()) setups.push_back(SetupsOn(g));
    EXPECT_EQ(setups, (std::vector<int>{0, 0, 0, 1}));

    // From now on every appended platform brings its setup.
    Ground* appended = connector->MovePlatformForward();
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(SetupsOn(appended), 1);

    // Setups go back to the pool with their platform.
    appended->Disable();
    Frame();
    EXPECT_EQ(SetupsOn(appended), 0);
}

TEST_F(PlatformConnectorTest, TutorialLaysOutItsOnePlatformWithoutEnemies) {
    withEnemies = true;
    AlternatingPair();
    tutorialTpl = Platform("Tutorial", 80);
    SetNext(tutorialTpl, {a});
    StartConnector({a, b}, menuTpl);
    RightEdgeAt(-100);  // every platform begins beyond the right edge
    play->StartTutorial();
    ASSERT_EQ(Chain().size(), 2u);
    EXPECT_EQ(Chain()[1]->GetEntity().SourceTemplate(), tutorialTpl);
    for (const Ground* g : Chain()) EXPECT_EQ(SetupsOn(g), 0);
}

TEST_F(PlatformConnectorTest, LongRunReusesPooledPlatformsInsteadOfMakingNew) {
    // One kind that follows itself: the pool settles at the chain's pooled platforms plus the
    // one given back in the same frame as its successor is taken.
    Template* only = Platform("Only", 36);
    menuTpl = Platform("Menu", 50, {}, true);
    SetNext(only, {only});
    SetNext(menuTpl, {only});
    StartConnector({only}, menuTpl);
    play->PrepGame(false);
    play->StartGame();
    // Two moves: the scene's own platform leaves first, then the first pooled one comes back.
    for (int i = 0; i < 2; ++i) {
        connector->MovePlatformForward();
        Frame();
    }
    const std::size_t settled = Cacher::Inst->InstanceCount();
    EXPECT_EQ(settled, 4u) << "three in the chain and one given back in the frame of each move";
    for (int i = 0; i < 500; ++i) {
        ASSERT_NE(connector->MovePlatformForward(), nullptr);
        Frame();
        ASSERT_EQ(Cacher::Inst->InstanceCount(), settled) << "move " << i;
    }
    EXPECT_EQ(Chain().size(), 3u);
}

TEST_F(PlatformConnectorTest, LongRunWithRandomKindsStaysWithinWhatTheChainCanHold) {
    AlternatingPair();
    Template* c = Platform("C", 50);
    SetNext(a, {a, b, c});
    SetNext(b, {a, b, c});
    SetNext(c, {a, b, c});
    StartConnector({a, b, c}, menuTpl);
    play->PrepGame(false);
    play->StartGame();
    // Each kind needs at most the chain's length plus the one given back this frame.
    const std::size_t bound = 3 * (3 + 1);
    for (int i = 0; i < 1000; ++i) {
        connector->MovePlatformForward();
        Frame();
        ASSERT_LE(Cacher::Inst->InstanceCount(), bound) << "move " << i;
    }
}

TEST_F(PlatformConnectorTest, PlatformWithNothingToFollowKeepsTheChainStanding) {
    Template* dead = Platform("DeadEnd", 36);
    menuTpl = Platform("Menu", 50, {}, true);
    SetNext(menuTpl, {dead});
    StartConnector({dead}, menuTpl);
    play->PrepGame(false);
    ASSERT_EQ(Chain().size(), 1u) << "Grounds[0] has no successor: nothing is appended";
    play->EndGame(false);  // the menu platform's successor now exists
    play->PrepGame(false);
    ASSERT_EQ(Chain().size(), 2u);
    const Ground* standing = Chain()[0];
    EXPECT_EQ(connector->MovePlatformForward(), nullptr);
    EXPECT_EQ(Chain().size(), 2u);
    EXPECT_EQ(Chain()[0], standing) << "no platform dropped when none can follow";
    EXPECT_TRUE(standing->GetEntity().ActiveSelf());
}

}  // namespace
