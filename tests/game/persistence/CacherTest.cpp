// The pool: hand-out order, the one-frame delay before a given-back instance is idle, trimming.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/persistence/BaseResourceCache.h"
#include "game/persistence/Cacher.h"
#include "game/persistence/ResourcePicker.h"

namespace {

using Entity = engine::Entity;

// The type name has to equal the name the template is registered under, because Shard::Create
// finds its template by it.
struct Shard : BaseResourceCache<Shard> {
    static constexpr const char* TypeName = "Shard";
};

class CacherTest : public ::testing::Test {
protected:
    CacherTest() {
        // The pool is completed before it is switched on. From then on tests reach it through
        // Cacher::Inst, which always means the pool of the scene in use.
        Entity* poolEntity = scene.CreateEntity("Cacher", nullptr, false);
        poolEntity->AddComponent<Cacher>();
        poolEntity->SetActive(true);
        tpl = scene.RegisterTemplate("Shard", [](Entity& root) { MonoCache::AddTo<Shard>(root); });
        scene.Frame(1.0 / 60);
    }
    using Entity = engine::Entity;
    void Frame() { scene.Frame(1.0 / 60); }
    Shard* Take() { return Cacher::Inst->Reuse<Shard>(tpl, {1, 2, 0}, 0, nullptr); }

    engine::Scene scene;
    engine::Template* tpl = nullptr;
};

// Disabling only hands the instance back; the pool's next update makes it idle and moves it under
// the pool's entity. Until then a request gets a new instance, hence two in total. The third
// request reuses the first one, active again and placed afresh at (1, 2, 0).
TEST_F(CacherTest, GivenBackInstanceIsIdleOnlyAfterThePoolsNextUpdate) {
    Shard* a = Take();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->Reusable);
    a->Disable();
    Shard* b = Take();
    EXPECT_NE(a, b) << "same frame: a new instance";
    Frame();
    EXPECT_TRUE(a->Reusable);
    EXPECT_EQ(a->GetEntity().Parent(), Cacher::Inst->EntityPtr());
    Shard* c = Take();
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(c->GetEntity().Position(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(Cacher::Inst->InstanceCount(), 2u);
}

TEST_F(CacherTest, InstanceInactiveThroughItsParentIsCollected) {
    Entity* platform = scene.CreateEntity("platform");
    Shard* s = Cacher::Inst->Reuse<Shard>(tpl, platform);
    // The shard's own active flag stays on here, as only its parent went off. The update must
    // notice that, switch the shard itself off and take it away from the platform.
    platform->SetActive(false);
    Frame();
    EXPECT_FALSE(s->GetEntity().ActiveSelf());
    EXPECT_EQ(s->GetEntity().Parent(), Cacher::Inst->EntityPtr());
    EXPECT_TRUE(s->Reusable);
}

TEST(CacherTrimTest, TrimDownTable) {
    struct Case {
        int total, idle, keep, left;
    };
    // The keep count covers all instances, but only idle ones can go. With 5 in total, 1 idle and
    // 3 to keep, two are too many but only one can be removed, so 4 are left. With 2 in total and
    // 3 to keep nothing happens.
    for (Case k : {Case{5, 1, 3, 4}, Case{3, 3, 3, 3}, Case{2, 2, 3, 2}, Case{6, 6, 3, 3}}) {
        engine::Scene local;
        Entity* p = local.CreateEntity("Cacher", nullptr, false);
        p->AddComponent<Cacher>();
        p->SetActive(true);
        auto* t = local.RegisterTemplate("Shard", [](Entity& r) { MonoCache::AddTo<Shard>(r); });
        std::vector<Shard*> all;
        for (int i = 0; i < k.total; ++i) all.push_back(Cacher::Inst->Reuse<Shard>(t, nullptr));
        for (int i = 0; i < k.idle; ++i) all[i]->Disable();
        // Without this frame the disabled instances would not be idle yet and the trim would find
        // nothing to remove.
        local.Frame(1.0 / 60);
        Cacher::Inst->TrimDown(k.keep);
        // For 6 idle with 3 to keep this is 6 - (6 - 3) = 3: the idle count falls at once, while
        // the instance count is checked only after the next frame.
        EXPECT_EQ(Cacher::Inst->IdleCount(), static_cast<std::size_t>(k.idle - (k.total - k.left)))
            << "marked for destruction: no longer handed out";
        local.Frame(1.0 / 60);
        EXPECT_EQ(Cacher::Inst->InstanceCount(), static_cast<std::size_t>(k.left))
            << k.total << " with " << k.idle << " idle, keep " << k.keep;
    }
}

// The shard is destroyed between being given back and the update that would make it idle. The pool
// must forget it, or it would later hand out a dead instance.
TEST_F(CacherTest, DestroyedOrphanLeavesEveryList) {
    Shard* s = Take();
    s->Disable();
    scene.Destroy(s->EntityPtr());
    Frame();
    EXPECT_EQ(Cacher::Inst->InstanceCount(), 0u);
    EXPECT_TRUE(Cacher::Inst->OrphanedCache.empty());
}

TEST_F(CacherTest, ResourceCacheFindsItsTemplateByClassName) {
    Shard* s = Shard::Create();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetEntity().SourceTemplate(), tpl);
}

TEST(CacherPreloadTest, PreloadsMakeOneIdleInstanceEach) {
    engine::Scene local;
    auto* t = local.RegisterTemplate("Shard", [](Entity& r) { MonoCache::AddTo<Shard>(r); });
    Entity* p = local.CreateEntity("Cacher", nullptr, false);
    // The list is set before the entity is switched on, so it is complete when the pool wakes.
    p->AddComponent<Cacher>()->Preloads = {t};
    p->SetActive(true);
    local.Frame(1.0 / 60);
    local.Frame(1.0 / 60);
    EXPECT_EQ(Cacher::Inst->InstanceCount(), 1u);
    EXPECT_EQ(Cacher::Inst->IdleCount(), 1u);
}

TEST(CacherPreloadTest, FillsUpToItsCountAFewAFrameAndTheTrimKeepsThem) {
    engine::Scene local;
    auto* t = local.RegisterTemplate("Shard", [](Entity& r) { MonoCache::AddTo<Shard>(r); });
    Entity* p = local.CreateEntity("Cacher", nullptr, false);
    auto* pool = p->AddComponent<Cacher>();
    // More than two frames' worth even with the one in play taken off, so making them all must
    // spread over several frames.
    constexpr int Wanted = Cacher::PreloadsPerFrame * 2 + 3;
    pool->Preload(t, Wanted);
    p->SetActive(true);
    // One already in play counts toward the count: the pool is filled up to it, not past it.
    Shard* inPlay = pool->Reuse<Shard>(t, nullptr);
    std::size_t lastCount = pool->InstanceCount();
    for (int frame = 0; frame < 6; ++frame) {
        local.Frame(1.0 / 60);
        // The count only grows in this loop. If it ever shrank, the unsigned difference would wrap
        // to a huge number and fail the check as well.
        EXPECT_LE(pool->InstanceCount() - lastCount, static_cast<std::size_t>(Cacher::PreloadsPerFrame))
            << "frame " << frame << ": a frame that makes them all at once stalls";
        lastCount = pool->InstanceCount();
    }
    EXPECT_EQ(pool->InstanceCount(), static_cast<std::size_t>(Wanted));
    EXPECT_EQ(pool->IdleCount(), static_cast<std::size_t>(Wanted - 1));
    inPlay->Disable();
    local.Frame(1.0 / 60);
    // A plain trim to 3 would remove idle instances here, but the count asked for in Preload is a
    // lower limit.
    pool->TrimDown(3);
    local.Frame(1.0 / 60);
    EXPECT_EQ(pool->InstanceCount(), static_cast<std::size_t>(Wanted))
        << "what the course was sized for survives the trim between plays";
}

// There is room if an idle instance can be handed out or if fewer than the bound exist. At the
// last check two still exist, at the bound, but one of them is idle.
TEST_F(CacherTest, HasRoomForAnIdleOneOrBelowTheBound) {
    EXPECT_TRUE(Cacher::Inst->HasRoomFor(tpl, 2)) << "a template never pooled";
    Shard* a = Take();
    Take();
    EXPECT_FALSE(Cacher::Inst->HasRoomFor(tpl, 2)) << "both out, at the bound";
    EXPECT_TRUE(Cacher::Inst->HasRoomFor(tpl, 3));
    a->Disable();
    EXPECT_FALSE(Cacher::Inst->HasRoomFor(tpl, 2)) << "given back, but idle only after the update";
    Frame();
    EXPECT_TRUE(Cacher::Inst->HasRoomFor(tpl, 2));
}

struct Picked {};
struct PickerHost : ResourcePicker<Picked> {};

TEST_F(CacherTest, ResourcePickerFailsLoudlyOnAnEmptyFolder) {
    Picked one;
    scene.RegisterResource<Picked>("scenery/rocks/one", &one);
    Entity* e = scene.CreateEntity("picker");
    auto* picker = e->AddComponent<PickerHost>();
    picker->ResourcePath = "scenery/rocks";
    EXPECT_EQ(picker->Items().size(), 1u);
    auto* empty = e->AddComponent<PickerHost>();
    empty->ResourcePath = "scenery/none";
    // Caught by hand because the message is checked too: it has to name the folder that was empty.
    try {
        empty->Items();
        FAIL() << "an empty folder must fail";
    } catch (const std::runtime_error& err) {
        EXPECT_STREQ(err.what(), "Could not find any resources under scenery/none");
    }
}

}  // namespace
