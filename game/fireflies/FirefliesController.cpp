/*
 * Keeps the fireflies in joining order and gives each its trailing distance, speed, leader and
 * circling angle; the fireflies then move themselves. Joining appends and a loss takes from the
 * back, and both spread the angles anew. The cursor fireflyIndex names the next one to send out:
 * it steps from the last toward the first, and adding, gathering or following puts it back at the
 * end.
 */
#include "game/fireflies/FirefliesController.h"

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameplayManager.h"
#include "game/fireflies/Firefly.h"
#include "game/fireflies/HeroSwarmLeader.h"

namespace {
/// The swarm is two or three strong; room for them from the start.
constexpr std::size_t UsualSwarmSize = 3;
/// The return sound waits for a play started later than this: the swarm settling in at
/// start-up, before any play, is no news.
constexpr float ReturnSoundAfter = 1;
}  // namespace

FirefliesController::FirefliesController() {
    fireflies.reserve(UsualSwarmSize);
}

const SwarmLeader& FirefliesController::CurrentLeader() const {
    return Leader ? *Leader : HeroSwarmLeader::Shared();
}

void FirefliesController::Locations(std::vector<engine::Vec3>& out) const {
    out.clear();
    for (Firefly* fly : fireflies) out.push_back(fly->GetEntity().Position());
}

Firefly* FirefliesController::FirstOne() const {
    return fireflies.empty() ? nullptr : fireflies.front();
}

Firefly* FirefliesController::LastOne() const {
    return fireflies.empty() ? nullptr : fireflies.back();
}

void FirefliesController::CreateFlies(int count) {
    for (int i = 0; i < count; ++i) {
        Firefly* fly = Firefly::Create();
        if (!fly) {
            engine::Log::Fatal("No \"", Firefly::TypeName, "\" template: the swarm stays at ",
                               Count());
            return;
        }
        AddFly(*fly);
    }
    RecomputePhases();
    fireflyIndex = Count() - 1;
}

void FirefliesController::AddFlies(const std::vector<Firefly*>& flies) {
    for (Firefly* fly : flies)
        if (fly) AddFly(*fly);
    RecomputePhases();
    fireflyIndex = Count() - 1;
}

void FirefliesController::AddFly(Firefly& fly) {
    const int ahead = Count();
    // The third to join has ahead = 2: it trails at 3 * 1.7 = 5.1 and covers 0.2 - 0.06 = 0.14 of
    // the way.
    fly.SetDistance(static_cast<float>(ahead + 1) * TrailSpacing)
        ->SetSpeed(FirstFollowSpeed - FollowSpeedStep * static_cast<float>(ahead))
        ->SetLeader(&CurrentLeader());
    fireflies.push_back(&fly);
}

void FirefliesController::ClearLastOne(bool sufferedDamage) {
    const int last = Count() - 1;
    if (last < 0) return;
    Firefly* lost = fireflies.back();
    // A firefly lost to a hit burns out red, so the loss reads at a glance among the others'
    // glow; its own colours come back when the pool hands it out again.
    if (sufferedDamage && lost->Sr) lost->Sr->Color = LostColor;
    lost->Destroy(ClearLastOneDelay, sufferedDamage);
    fireflies.pop_back();
    // With three fireflies and the cursor at 2, it drops to 1; a cursor at 0 stays, as that
    // firefly remains.
    if (fireflyIndex >= last) --fireflyIndex;
    RecomputePhases();
}

void FirefliesController::Clear() {
    // The fades of three last 0.5, 1 and 1.5 seconds. Passing true also lets each set off its
    // revenge blast when that skill is on.
    for (int i = 0; i < Count(); ++i)
        fireflies[i]->Destroy(ClearSpacing * static_cast<float>(i) + ClearSpacing, true);
    fireflies.clear();
    fireflyIndex = -1;
}

void FirefliesController::Initialize(int count) {
    // Emptied first, so that the new ones' distances and speeds count from the front again.
    Clear();
    CreateFlies(count);
}

void FirefliesController::Gather(float degreesPerSecond, float distanceMultiplier) {
    // StartRotating takes the origin to mean "around the leader".
    GatherAround({0, 0, 0}, degreesPerSecond, distanceMultiplier);
}

void FirefliesController::GatherAround(engine::Vec3 point, float degreesPerSecond,
                                       float distanceMultiplier) {
    for (Firefly* fly : fireflies) fly->StartRotating(degreesPerSecond, distanceMultiplier, point);
    fireflyIndex = Count() - 1;
}

void FirefliesController::Follow() {
    bool allFollowing = true;
    // Asked before the next loop, which would make the answer true for those it turns round. An
    // empty swarm counts as following, so it makes no sound.
    for (Firefly* fly : fireflies) allFollowing = allFollowing && fly->IsFollowing();
    for (Firefly* fly : fireflies) fly->StartFollowing();
    fireflyIndex = Count() - 1;

    const float startTime = GameplayManager::Inst ? GameplayManager::Inst->StartTime : 0;
    if (!allFollowing && startTime > ReturnSoundAfter)
        engine::AudioBus::Post("kova_firefly_return", CurrentLeader().Body());
}

void FirefliesController::SendOneToTarget(engine::Vec3 target) {
    // Fireflies sent out stay in the list, so the cursor tells when none is left: it is then -1.
    if (fireflyIndex < 0 || fireflyIndex >= Count()) {
        engine::Log::Fatal("You've used up all of your fireflies!");
        return;
    }
    fireflies[fireflyIndex]->SetTarget(target, ParkedScale);
    --fireflyIndex;
}

void FirefliesController::RecomputePhases() {
    const int c = Count();
    if (c == 0) return;
    // Three stand at 0, 120 and 240 degrees. The division is whole: seven stand 51 apart.
    for (int i = 0; i < c; ++i) fireflies[i]->SetRotateOffset(static_cast<float>(i * (360 / c)));
}
