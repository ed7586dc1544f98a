// The buffs in the running game, headless with every skill: a combo summons a pickup that rises
// from the last kill; touched, its buff shows in the HUD row, starts its time with the move it
// waits for, and ends on its time, undone; a run that ends takes every buff with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LiveGame.h"
#include "app/StateDump.h"
#include "content/PowerupContent.h"
#include "content/ProjectileContent.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiImage.h"
#include "game/combat/ComboCounter.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/Enemy.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"
#include "game/powerups/ClonePowerup.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupHandler.h"
#include "game/powerups/PowerupIndicator.h"
#include "game/powerups/PowerupManager.h"

namespace {

class BuffsRunTest : public ScratchFolder {
protected:
    void StartRun(std::vector<const char*> extra = {}) {
        std::vector<const char*> args = {"--start", "level",  "--skills", "all",      "--level",
                                         "8",       "--seed", "3",        "--frames", "100000"};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_EQ(game.Start(data.string(), args), "");
        for (int i = 0; i < 600 && !Playing(); ++i) game.Frames(1);
        ASSERT_TRUE(Playing()) << "the run starts once start-up has settled";
    }
    static bool Playing() {
        const GameplayManager* gm = GameplayManager::Inst;
        return gm && gm->GameInProgress && !gm->PrepPhase;
    }
    static Hero& TheHero() { return *Hero::Inst; }
    engine::Scene& Scene() { return game.Runner().GetScene(); }

    /// Every pickup standing in play.
    std::vector<Powerup*> Pickups() {
        std::vector<Powerup*> found;
        for (engine::Entity* root : Scene().Roots()) root->GetComponentsInChildren(found);
        std::vector<Powerup*> active;
        for (Powerup* p : found)
            if (p->IsActiveAndEnabled() && !p->Taken()) active.push_back(p);
        return active;
    }
    /// A pickup of the kind, placed on the hero, so its trigger meets the hero's body.
    Powerup* DropOnHero(const char* path) {
        engine::Template* tpl = Scene().FindTemplate(path);
        EXPECT_NE(tpl, nullptr) << path;
        if (!tpl) return nullptr;
        const engine::Vec2 at = TheHero().BodyPosition();
        return Cacher::Inst->Reuse<Powerup>(tpl, engine::Vec3{at.x, at.y, 0}, 0, nullptr);
    }
    static PowerupIndicator* Running(const char* type) {
        return PowerupHandler::Inst ? PowerupHandler::Inst->Find(type) : nullptr;
    }
    /// Frames until the test holds, at most `most`; whether it came to hold.
    template <class Test>
    bool FramesUntil(Test test, int most) {
        for (int i = 0; i < most; ++i) {
            if (test()) return true;
            game.Frames(1);
        }
        return test();
    }
    /// A screenshot of the moment, when VELMORA_BUFF_SHOTS names a folder to keep them in.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("VELMORA_BUFF_SHOTS"))
            if (auto* renderer = Scene().GetSystem<engine::Renderer>())
                EXPECT_TRUE(renderer->SaveScreenshot(std::string(dir) + "/" + name + ".png"));
    }

    apptest::LiveGame game;
};

TEST_F(BuffsRunTest, AComboSummonsARisingPickupWhoseBuffShowsInTheRowAndEndsOnItsTime) {
    StartRun();
    // The combo's next kill summons for certain: 0.2 a kill, five kills.
    ComboCounter::Inst->KillCount = 4;
    std::vector<enemy::Enemy*> enemies;
    for (engine::Entity* root : Scene().Roots()) root->GetComponentsInChildren(enemies);
    enemy::Enemy* victim = nullptr;
    for (enemy::Enemy* e : enemies)
        if (e->IsActiveAndEnabled()) victim = victim ? victim : e;
    ASSERT_NE(victim, nullptr) << "the course ahead carries enemies";
    const engine::Vec3 fell = victim->GetEntity().Position();
    const std::size_t before = Pickups().size();
    const float summonedAt = engine::Time::Now();
    victim->TakeDamage(100000, DamageType::Dash, DamageSpot::Overall);
    std::vector<Powerup*> now = Pickups();
    ASSERT_EQ(now.size(), before + 1) << "the kill summoned one pickup";
    Powerup* summoned = nullptr;
    for (Powerup* p : now)
        if ((p->GetEntity().Position() - fell).Length() < 0.01f) summoned = p;
    ASSERT_NE(summoned, nullptr) << "it appears where the kill fell";
    game.Frames(30);
    const float risen = Powerup::RiseSpeed * (engine::Time::Now() - summonedAt);
    EXPECT_NEAR(summoned->GetEntity().Position().y, fell.y + risen, 0.2f) << "rising at 5 a second";

    if (std::getenv("VELMORA_BUFF_SHOTS")) {
        const engine::Vec2 ahead = TheHero().BodyPosition() + engine::Vec2{9, 3};
        summoned->GetEntity().SetPosition({ahead.x, ahead.y, 0});
        game.Frames(6);
        Shot("pickup-in-play");
    }
    // Taken through the hero's touch: its kind's indicator joins the row.
    const engine::Vec2 at = TheHero().BodyPosition();
    summoned->GetEntity().SetPosition({at.x, at.y, 0});
    ASSERT_TRUE(FramesUntil([&] { return summoned->Taken(); }, 5)) << "the hero's touch takes it";
    ASSERT_EQ(PowerupHandler::Inst->Running().size(), 1u);
    PowerupIndicator* buff = PowerupHandler::Inst->Running().front();
    const std::string type = buff->Type;
    Shot("combo-" + type);
    // Its time starts with the move it waits for: every kind gets it from one dash and one throw.
    TheHero().DashEvent(at + engine::Vec2{8, 2});
    game.Frames(40);
    TheHero().ThrowEvent(at + engine::Vec2{20, 4});
    ASSERT_TRUE(FramesUntil([&] { return buff->Running(); }, 60)) << type << " starts its time";
    const float length = buff->Duration;
    EXPECT_GT(length, 0);
    const float started = engine::Time::Now() - (length - buff->TimeLeft());
    // Nobody steers: the hero is kept alive, so the run outlasts the buff.
    auto keepAlive = [&] {
        if (TheHero().HealthAndDashes->FireflyCount() < 2) TheHero().HealthAndDashes->Replenish(3);
        return !Running(type.c_str());
    };
    if (std::getenv("VELMORA_BUFF_SHOTS")) {
        FramesUntil([&] { return keepAlive() || buff->TimeLeft() < length / 2; }, 60 * 40);
        Shot("combo-" + type + "-running");
    }
    ASSERT_TRUE(FramesUntil(keepAlive, 60 * 40)) << type << " ends";
    EXPECT_TRUE(Playing()) << "it ended on its time, not with the run";
    EXPECT_NEAR(engine::Time::Now() - started, length, 0.3f) << "it lasted its length";
    EXPECT_FALSE(TheHero().Flyer);
    EXPECT_FALSE(TheHero().Piercer);
    EXPECT_FALSE(TheHero().SprayAndPray);
    EXPECT_EQ(TheHero().Projectile, TheHero().DefaultProjectile);
}

struct KindCase {
    const char* Path;
    const char* Type;
    bool (*InForce)(const Hero&);
};

TEST_F(BuffsRunTest, EachKindTakenOnTheHeroIsInForceAtOnceAndLastsHalfAsLongAgainWithTheSkill) {
    StartRun();
    const KindCase kinds[] = {
        {content::FlyerPowerupPath, "flyer", [](const Hero& h) { return h.Flyer; }},
        {content::PiercerPowerupPath, "piercer", [](const Hero& h) { return h.Piercer; }},
        {content::SprayPowerupPath, "spray", [](const Hero& h) { return h.SprayAndPray; }},
        {content::NeedlePowerupPath, "projectile",
         [](const Hero& h) { return h.Projectile != h.DefaultProjectile; }},
    };
    for (const KindCase& kind : kinds) {
        Powerup* pickup = DropOnHero(kind.Path);
        ASSERT_NE(pickup, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return pickup->Taken(); }, 5)) << kind.Type;
        EXPECT_TRUE(kind.InForce(TheHero())) << kind.Type << " is in force before its time starts";
        PowerupIndicator* buff = Running(kind.Type);
        ASSERT_NE(buff, nullptr) << kind.Type;
        EXPECT_TRUE(buff->Deferred()) << kind.Type << " waits for its move";
        EXPECT_FLOAT_EQ(buff->Duration, pickup->Duration * Powerup::LongerBuffFactor) << kind.Type;
        EXPECT_EQ(buff->Logo ? buff->Logo->Sprite : nullptr, pickup->Logo());
        game.Frames(20);
        Shot(std::string("buff-") + kind.Type);
    }
    // The dump lists them in the row's order, each with its whole length while it waits.
    const auto dumped = velmora::StateDump::Snapshot()["hero"]["powerups"];
    ASSERT_EQ(dumped.size(), 4u);
    EXPECT_EQ(dumped[0]["type"], "flyer");
    EXPECT_TRUE(dumped[0]["deferred"].get<bool>());
    EXPECT_FLOAT_EQ(dumped[0]["timeLeft"].get<float>(), Running("flyer")->Duration);
    game.Frames(20);  // the row lays itself out
    const auto& row = PowerupHandler::Inst->Running();
    ASSERT_EQ(row.size(), 4u);
    const float w = PowerupHandler::Inst->Width();
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_NEAR(row[i]->GetEntity().LocalPosition().x, w * (static_cast<float>(i) - 1.5f),
                    0.01f);
    Shot("every-buff");

    // A second pickup of a running kind ends the first and starts afresh.
    PowerupIndicator* first = Running("piercer");
    Powerup* again = DropOnHero(content::PiercerPowerupPath);
    ASSERT_TRUE(FramesUntil([&] { return again->Taken(); }, 5));
    EXPECT_EQ(PowerupHandler::Inst->Running().size(), 4u) << "one piercer only";
    EXPECT_TRUE(TheHero().Piercer) << "the flag stays set";
    (void)first;

    // The run ends: every buff goes with it, though none had started its time.
    GameplayManager::Inst->EndGame(false);
    game.Frames(2);
    EXPECT_TRUE(PowerupHandler::Inst->Running().empty());
    EXPECT_FALSE(TheHero().Flyer);
    EXPECT_FALSE(TheHero().Piercer);
    EXPECT_FALSE(TheHero().SprayAndPray);
    EXPECT_EQ(TheHero().Projectile, TheHero().DefaultProjectile);
    // And a pickup touched after the run is not taken.
    Powerup* late = DropOnHero(content::FlyerPowerupPath);
    game.Frames(5);
    EXPECT_FALSE(late->Taken());
    EXPECT_FALSE(TheHero().Flyer);
}

TEST_F(BuffsRunTest, ADashThroughAPickupTakesIt) {
    StartRun();
    // Above the hero's head and ahead: out of its touch until the dash goes through it.
    const engine::Vec2 at = TheHero().BodyPosition() + engine::Vec2{7, 4};
    auto* pickup = Cacher::Inst->Reuse<Powerup>(Scene().FindTemplate(content::SprayPowerupPath),
                                                engine::Vec3{at.x, at.y, 0}, 0, nullptr);
    game.Frames(3);
    ASSERT_FALSE(pickup->Taken());
    TheHero().DashEvent(at + engine::Vec2{8, 4.6f});
    EXPECT_TRUE(FramesUntil([&] { return pickup->Taken(); }, 40));
    EXPECT_NE(Running("spray"), nullptr);
}

TEST_F(BuffsRunTest, SprayRefillsAtOnceAndTwoProjectileBuffsInARowEndOnTheHerosOwnKunai) {
    StartRun();
    Hero& hero = TheHero();
    hero.ThrowingAttempts.Use();
    hero.ThrowingAttempts.Use();
    Powerup* spray = DropOnHero(content::SprayPowerupPath);
    ASSERT_TRUE(FramesUntil([&] { return spray->Taken(); }, 5));
    EXPECT_TRUE(hero.ThrowingAttempts.Maxed()) << "a full hand before the time starts";

    Powerup* bomb = DropOnHero(content::BombPowerupPath);
    ASSERT_TRUE(FramesUntil([&] { return bomb->Taken(); }, 5));
    Powerup* ghost = DropOnHero(content::GhostPowerupPath);
    ASSERT_TRUE(FramesUntil([&] { return ghost->Taken(); }, 5));
    EXPECT_EQ(hero.Projectile, Scene().FindTemplate(content::GhostPath)) << "the second one's";
    PowerupIndicator* buff = Running("projectile");
    ASSERT_NE(buff, nullptr);
    if (std::getenv("VELMORA_BUFF_SHOTS")) {
        Powerup* needles = DropOnHero(content::NeedlePowerupPath);
        FramesUntil([&] { return needles->Taken(); }, 5);
        hero.ThrowEvent(hero.BodyPosition() + engine::Vec2{20, 3});
        game.Frames(14);
        Shot("needle-fan-thrown");
        buff = Running("projectile");
    }
    buff->Cancel();
    EXPECT_EQ(hero.Projectile, hero.DefaultProjectile) << "not the first buff's bomb";
}

TEST_F(BuffsRunTest, ACloneBuffSummonsAClonePooledAndASecondOneSendsTheFirstAway) {
    StartRun();
    // The clone itself is another part of the game; any pooled entity stands in for it here.
    engine::Template* standIn = Scene().RegisterTemplate(
        "Test/CloneStandIn", [](engine::Entity& root) { MonoCache::AddTo<MonoCache>(root); });
    auto take = [&]() -> engine::Entity* {
        auto* pickup = dynamic_cast<ClonePowerup*>(DropOnHero(content::ClonePowerupPath));
        if (!pickup) return nullptr;
        pickup->CloneTemplate = standIn;
        if (!FramesUntil([&] { return pickup->Taken(); }, 5)) return nullptr;
        PowerupIndicator* buff = Running("clone");
        return buff ? buff->Companion.Get() : nullptr;
    };
    engine::Entity* first = take();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(Running("clone")->Running()) << "a clone's time counts at once";
    engine::Entity* second = take();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->ActiveSelf()) << "the old clone left";
    EXPECT_TRUE(second->ActiveSelf());
    GameplayManager::Inst->EndGame(false);
    game.Frames(2);
    EXPECT_FALSE(second->ActiveSelf()) << "and the last leaves with the run";
}

TEST_F(BuffsRunTest, AKindWhoseSkillIsNotBoughtNeverAppearsOnlyProjectilesWithoutSkills) {
    ASSERT_EQ(
        game.Start(data.string(), {"--start", "level", "--skills", "none", "--frames", "1000"}),
        "");
    for (int i = 0; i < 600 && !Playing(); ++i) game.Frames(1);
    ASSERT_TRUE(Playing());
    const auto& kinds = PowerupManager::Inst->Available();
    ASSERT_EQ(kinds.size(), 3u) << "the needle, bomb and ghost pickups";
    for (engine::Template* tpl : kinds)
        EXPECT_EQ(tpl->Path().rfind("Powerups/", 0), 0u) << tpl->Path();
}

}  // namespace
