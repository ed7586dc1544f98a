// The buffs' timer and row, and the pickup: an indicator's fill steps down four times a second
// and ends its buff once; a buff waiting for the hero's move ends cleanly with the run; the row
// stays centred; a pickup is taken once, only during a run, and a summoned one that nobody takes
// is gone in ten seconds without reaching a later use of the same instance.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/ActorState.h"
#include "game/core/GameplayManager.h"
#include "game/core/IStateMachine.h"
#include "game/persistence/Cacher.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupHandler.h"
#include "game/powerups/PowerupIndicator.h"

namespace {

/// The hero's state the buff waits for, as far as an indicator can tell.
struct Machine : IStateMachine {
    ActorState* state = nullptr;
    ActorState* GetState() const override { return state; }
    void SetState(ActorState* s) override { state = s; }
};
struct Move : ActorState {
    using ActorState::ActorState;
    void OnUpdate() override {}
    const char* Name() const override { return "Move"; }
};

/// A kind that only counts what happens to it.
struct Counting : Powerup {
    int Activations = 0;
    void Activate() override { ++Activations; }
};

class PowerupsTest : public ::testing::Test {
protected:
    PowerupsTest() {
        engine::Time::SetScale(1);
        engine::Entity* pool = scene.CreateEntity("Cacher", nullptr, false);
        pool->AddComponent<Cacher>();
        engine::Entity* play = scene.CreateEntity("GameplayManager", nullptr, false);
        gm = play->AddComponent<GameplayManager>();
        indicatorTemplate = scene.RegisterTemplate("Indicator", [](engine::Entity& root) {
            root.AddComponent<engine::UiRect>()->Size = {100, 120};
            engine::Entity* fill = root.GetScene().CreateEntity("Progress", &root, true);
            auto* indicator = MonoCache::AddTo<PowerupIndicator>(root);
            indicator->Progress = fill->AddComponent<engine::UiImage>();
        });
        pickupTemplate = scene.RegisterTemplate("Pickup", [](engine::Entity& root) {
            root.AddComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
            root.AddComponent<engine::SpriteRenderer>();
            MonoCache::AddTo<Counting>(root);
        });
        engine::Entity* row = scene.CreateEntity("Row", nullptr, false);
        row->AddComponent<engine::UiRect>();
        handler = row->AddComponent<PowerupHandler>();
        handler->Indicator = indicatorTemplate;
        for (engine::Entity* e : {pool, play, row}) e->SetActive(true);
        Frames(1);
        gm->GameInProgress = true;
        machine.state = &move;  // the hero is always in some state
    }
    ~PowerupsTest() override { engine::Time::SetScale(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    /// A buff of the type, `duration` long, counting its endings.
    PowerupIndicator* Buff(const char* type, float duration, int& endings) {
        PowerupIndicator* buff = handler->Create(type);
        buff->SetDuration(duration).SetEndingEvent([&endings] { ++endings; });
        return buff;
    }
    static float Fill(const PowerupIndicator* buff) { return buff->Progress->FillAmount; }
    Counting* Pickup() { return Cacher::Inst->Reuse<Counting>(pickupTemplate, {}, 0, nullptr); }

    engine::Scene scene;
    GameplayManager* gm = nullptr;
    PowerupHandler* handler = nullptr;
    engine::Template* indicatorTemplate = nullptr;
    engine::Template* pickupTemplate = nullptr;
    Machine machine;
    Move move{machine};
};

TEST_F(PowerupsTest, AOneSecondBuffStepsDownAQuarterAtATimeAndEndsOnceAtItsFourthLook) {
    int endings = 0;
    PowerupIndicator* buff = Buff("flyer", 1, endings);
    buff->Execute();
    EXPECT_EQ(Fill(buff), 1);
    for (float expected : {0.75f, 0.5f, 0.25f}) {
        Seconds(0.25f);
        EXPECT_NEAR(Fill(buff), expected, 1e-3f);
        EXPECT_EQ(endings, 0);
    }
    Seconds(0.25f);
    EXPECT_NEAR(Fill(buff), 0, 1e-6f);
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(buff->GetEntity().ActiveSelf()) << "back to the pool";
    Seconds(1);
    EXPECT_EQ(endings, 1);
}

TEST_F(PowerupsTest, AShortBuffEndsAtTheFirstLookPastItsLengthAndAPauseHoldsIt) {
    int endings = 0;
    PowerupIndicator* buff = Buff("spray", 0.3f, endings);
    buff->Execute();
    Seconds(0.25f);
    EXPECT_NEAR(Fill(buff), 1 - 0.25f / 0.3f, 0.01f);
    engine::Time::SetScale(0);
    Seconds(2);
    EXPECT_EQ(endings, 0) << "a paused game pauses the buff";
    engine::Time::SetScale(1);
    Seconds(0.25f);
    EXPECT_EQ(endings, 1);
}

TEST_F(PowerupsTest, ABuffWaitingForItsMoveStandsFullStartsWithItAndEndsWithTheRunOnce) {
    int endings = 0;
    PowerupIndicator* buff = Buff("piercer", 1, endings);
    buff->ExecuteUponState(&move);
    Seconds(2);
    EXPECT_TRUE(buff->Deferred());
    EXPECT_EQ(Fill(buff), 1);
    EXPECT_EQ(endings, 0);
    move.Start();
    EXPECT_FALSE(buff->Deferred());
    EXPECT_TRUE(buff->Running());

    // A second one waits and the run ends first: it ends once, and a later move starts nothing.
    int laterEndings = 0;
    const std::size_t listeners = move.Event.Count();  // a state is born with one of its own
    PowerupIndicator* waiting = Buff("spray", 1, laterEndings);
    waiting->ExecuteUponState(&move);
    EXPECT_EQ(move.Event.Count(), listeners + 1);
    gm->OnStop.Raise();
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(laterEndings, 1);
    EXPECT_EQ(move.Event.Count(), listeners) << "the deferral let go of the move";
    move.Start();
    Seconds(2);
    EXPECT_EQ(laterEndings, 1);
    EXPECT_TRUE(handler->Running().empty());
}

TEST_F(PowerupsTest, ASecondBuffOfAKindEndsTheFirstAndTheRowStaysCentred) {
    int first = 0, second = 0, other = 0, third = 0;
    Buff("flyer", 5, first)->Execute();
    Buff("spray", 5, other)->Execute();
    Buff("flyer", 5, second)->Execute();
    EXPECT_EQ(first, 1) << "the first flyer buff ended";
    EXPECT_EQ(second + other, 0);
    Buff("clone", 5, third)->Execute();
    Frames(2);
    const auto& row = handler->Running();
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(handler->Width(), 100);
    const float expected[] = {-100, 0, 100};
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_NEAR(row[i]->GetEntity().GetComponent<engine::UiRect>()->AnchoredPosition().x,
                    expected[i], 1e-4f);
    handler->RemoveByType("spray");
    Frames(2);
    ASSERT_EQ(handler->Running().size(), 2u);
    EXPECT_NEAR(handler->Running()[0]->GetEntity().LocalPosition().x, -50, 1e-4f);
}

TEST_F(PowerupsTest, APickupIsTakenOnceAndOnlyWhileARunIsOn) {
    gm->GameInProgress = false;
    Counting* before = Pickup();
    before->HandleActivation();
    EXPECT_EQ(before->Activations, 0) << "no run, no buff";
    gm->GameInProgress = true;
    Counting* p = Pickup();
    p->HandleDelayedActivation(0.1f);  // struck by a dash
    p->HandleActivation();             // and touched
    Seconds(0.5f);
    EXPECT_EQ(p->Activations, 1);
    auto* art = p->GetEntity().GetComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(art->MaterialColor.a, 0.5f, 0.05f) << "fading out";
    Seconds(0.6f);
    EXPECT_FALSE(p->GetEntity().ActiveSelf()) << "gone when faded";
}

TEST_F(PowerupsTest, ASummonedPickupRisesAndVanishesInTenSecondsButNeverTakesALaterUseWithIt) {
    Counting* p = Pickup();
    p->Elevate();
    Frames(2);
    EXPECT_NEAR(p->GetEntity().GetComponent<engine::Rigidbody>()->Velocity().y, Powerup::RiseSpeed,
                1e-4f);
    Seconds(9.8f);
    EXPECT_TRUE(p->GetEntity().ActiveSelf());
    Seconds(0.3f);
    EXPECT_FALSE(p->GetEntity().ActiveSelf()) << "nobody took it";

    // Given back with its vanishing still due (its setup left), the next use lasts.
    Frames(1);
    Counting* again = Pickup();
    again->Elevate();
    again->Disable();
    Frames(1);
    Counting* reused = Pickup();
    ASSERT_EQ(reused, again);
    Seconds(11);
    EXPECT_TRUE(reused->GetEntity().ActiveSelf());
    EXPECT_FALSE(reused->Taken());
}

}  // namespace
