/*
 * Keeps the platforms as a short queue: new ones come from the pool and start where the last one
 * ends, and the front one is disabled as the run moves on. The play controller's events lay out,
 * populate and close a run, while a repeating timer advances the chain by the camera's view.
 * currentGround holds the template placed last, from which the next random choice is made.
 * platformHistory holds handles that can go empty, so DropGone runs before the chain is walked.
 */
#include "game/world/PlatformConnector.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "game/core/GameplayManager.h"
#include "game/persistence/Cacher.h"
#include "game/util/RandomUtil.h"
#include "game/world/Ground.h"
#include "game/world/StartingGround.h"

namespace {

const std::vector<engine::Template*>* NextOf(engine::Template* tpl) {
    Ground* ground = tpl ? tpl->Inspect<Ground>() : nullptr;
    return ground ? &ground->Next : nullptr;
}

const char* PathOf(const engine::Template* tpl) {
    return tpl ? tpl->Path().c_str() : "(none)";
}

}  // namespace

PlatformConnector::PlatformConnector() {
    // A chain of a few platforms: reserved once so the run never grows it on the heap.
    platformHistory.reserve(16);
}

void PlatformConnector::Start() {
    if (InitialPlatform)
        platformHistory.emplace_back(InitialPlatform.Get());
    else
        engine::Log::Error("PlatformConnector: no initial platform");
    for (engine::Template* tpl : Grounds) {
        if (!tpl) continue;
        if (!currentGround) currentGround = tpl;
        const auto* next = NextOf(tpl);
        // The successor list is copied here, so a later change to the Next of a template in
        // Grounds does not reach the chain. A template without a Ground gets an empty list, which
        // PickSuccessor reports as no successor.
        nextGroundsMap[tpl] = next ? *next : std::vector<engine::Template*>{};
    }
    if (GameplayManager* play = GameplayManager::Inst) {
        playSubscriptions.push_back(play->OnPreStart.SubscribeScoped([this] { HandlePreStart(); }));
        playSubscriptions.push_back(play->OnStart.SubscribeScoped([this] { HandleStart(); }));
        playSubscriptions.push_back(play->OnStop.SubscribeScoped([this] { HandleStop(); }));
    } else {
        engine::Log::Error("PlatformConnector: no play controller to follow");
    }
    Schedule([this] { DelayedUpdate(); }, UpdateInterval, UpdateInterval);
}

void PlatformConnector::OnDestroy() {
    // The handlers capture this, so they are unsubscribed before the component is torn down.
    playSubscriptions.clear();
    MonoSingleton::OnDestroy();
}

engine::Template* PlatformConnector::PickSuccessor() const {
    const std::vector<engine::Template*>* next = nullptr;
    // Templates outside Grounds, such as a menu platform that is not listed there, are not in the
    // map, so their list is read from the template itself.
    if (auto it = nextGroundsMap.find(currentGround); it != nextGroundsMap.end())
        next = &it->second;
    else
        next = NextOf(currentGround);
    if (!next || next->empty()) return nullptr;
    return (*next)[static_cast<std::size_t>(Zindles::RandomUtil::GetRandomIndex(*next))];
}

Ground* PlatformConnector::CreateNextPlatform(engine::Template* override) {
    engine::Template* tpl = override ? override : PickSuccessor();
    if (!tpl) {
        // An empty Next would end the course; leave the chain as it is rather than guess.
        engine::Log::Error("PlatformConnector: nothing may follow ", PathOf(currentGround));
        return nullptr;
    }
    return Append(tpl);
}

// Places a platform at the end point of the last one, or at the origin when the chain is empty. A
// failed attempt changes neither currentGround nor the end of the chain.
Ground* PlatformConnector::Append(engine::Template* tpl) {
    if (!Cacher::Inst) {
        engine::Log::Error("PlatformConnector: no pool to take platforms from");
        return nullptr;
    }
    DropGone();
    const engine::Vec2 start =
        platformHistory.empty() ? engine::Vec2{} : platformHistory.back()->EndPosition();
    Ground* ground =
        Cacher::Inst->Reuse<Ground>(tpl, engine::Vec3{start.x, start.y, 0}, 0, nullptr);
    if (!ground) {
        engine::Log::Error("PlatformConnector: template ", tpl->Path(), " is not a platform");
        return nullptr;
    }
    // The chain is updated before OnNewGround is raised, so listeners already find the new
    // platform in it. Enemies are set up before the event too, so the endless mode's level climb
    // comes after them.
    currentGround = tpl;
    platformHistory.push_back(ground);
    if (enableEnemies) ground->SetupEnemies();
    OnNewGround.Raise();
    return ground;
}

Ground* PlatformConnector::MovePlatformForward(engine::Template* override) {
    DropGone();
    if (platformHistory.empty()) return CreateNextPlatform(override);
    // Choose first: a chain that cannot continue keeps the platform it stands on.
    engine::Template* tpl = override ? override : PickSuccessor();
    if (!tpl) {
        engine::Log::Error("PlatformConnector: nothing may follow ", PathOf(currentGround));
        return nullptr;
    }
    Ground* leftmost = platformHistory.front().Get();
    platformHistory.erase(platformHistory.begin());
    leftmost->Disable();
    return Append(tpl);
}

Ground* PlatformConnector::ReplaceFirstPlatform(engine::Template* replacement) {
    return ReplaceAt(0, replacement);
}

Ground* PlatformConnector::ReplaceLastPlatform(engine::Template* replacement) {
    return ReplaceAt(platformHistory.empty() ? 0 : platformHistory.size() - 1, replacement);
}

// Swaps a platform in place: the new one takes the old one's position, and the neighbours do not
// move. Unlike Append, it sets up no enemies and does not raise OnNewGround.
Ground* PlatformConnector::ReplaceAt(std::size_t index, engine::Template* replacement) {
    DropGone();
    if (!replacement || index >= platformHistory.size() || !Cacher::Inst) {
        engine::Log::Error("PlatformConnector: cannot swap in ", PathOf(replacement));
        return nullptr;
    }
    Ground* old = platformHistory[index].Get();
    // The replacement is obtained while the old platform is still active, so a failure leaves the
    // chain whole.
    Ground* fresh =
        Cacher::Inst->Reuse<Ground>(replacement, old->GetEntity().Position(), 0, nullptr);
    if (!fresh) {
        engine::Log::Error("PlatformConnector: template ", replacement->Path(),
                           " is not a platform");
        return nullptr;
    }
    // Later random choices follow the replacement, even when it was put at the front. After a lost
    // run that suits the next layout, which starts again from this menu platform.
    currentGround = replacement;
    old->Disable();
    platformHistory[index] = fresh;
    return fresh;
}

void PlatformConnector::DropGone() {
    std::erase_if(platformHistory, [](const engine::Handle<Ground>& g) { return !g; });
}

void PlatformConnector::DelayedUpdate() {
    DropGone();
    if (platformHistory.size() < 2) return;
    const GameplayManager* play = GameplayManager::Inst;
    // After a lost run (and before the first one) the course stands still.
    if (!play || !(play->GameInProgress || !play->Failed())) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // The second platform's end point decides, so one platform already out of view stays behind
    // the hero. With the view's left edge at 50, an end point at 48 advances the chain and one at
    // 50 does not. Each check moves at most one platform.
    if (platformHistory[1]->EndPosition().x < camera->VisibleRect().Min.x)
        MovePlatformForward(nullptr);
}

// Rebuilds the chain from InitialPlatform, which alone stays enabled, since the hero stands on it.
void PlatformConnector::HandlePreStart() {
    DropGone();
    for (const engine::Handle<Ground>& ground : platformHistory)
        if (!(ground == InitialPlatform.Get())) ground->Disable();
    platformHistory.clear();
    if (InitialPlatform)
        platformHistory.emplace_back(InitialPlatform.Get());
    else
        engine::Log::Error("PlatformConnector: no initial platform to start from");
    // Must be cleared before the platforms below are appended, or Append would put enemies on
    // them; HandleStart adds them later.
    enableEnemies = false;
    if (GameplayManager::Inst && GameplayManager::Inst->TutorialMode) {
        CreateNextPlatform(TutorialGround);
        return;
    }
    // Counting starts at 1 because the initial platform is already in the chain: with GroundBlocks
    // at 3, two are appended.
    for (int i = 1; i < GroundBlocks; ++i)
        if (!CreateNextPlatform(nullptr)) break;
}

void PlatformConnector::HandleStart() {
    if (GameplayManager::Inst && GameplayManager::Inst->TutorialMode) return;
    // From here on Append populates new platforms itself; the loop below catches up on those
    // already laid out. With the view's right edge at 40, a platform starting at 31 gets enemies
    // and one at 30 does not.
    enableEnemies = true;
    const engine::Camera* camera = engine::Camera::Main();
    // Without a camera nothing is known to be out of view, so nothing gets enemies yet.
    const float right =
        camera ? camera->VisibleRect().Max.x : std::numeric_limits<float>::infinity();
    DropGone();
    for (const engine::Handle<Ground>& ground : platformHistory)
        if (ground->GetEntity().Position().x > right - EnemyMargin) ground->SetupEnemies();
}

// Brings in the menu platform. After a lost run it replaces the first platform; otherwise it
// replaces the last one if that still begins beyond the view's right edge, and is appended if not.
// Without a camera the edge counts as infinite, so it is appended.
void PlatformConnector::HandleStop() {
    DropGone();
    if (platformHistory.empty()) return;
    // The hero waits on the menu platform, so only a starting platform may be swapped in.
    if (!MenuGround || !MenuGround->Inspect<StartingGround>()) {
        engine::Log::Error("PlatformConnector: menu platform ", PathOf(MenuGround),
                           " is no StartingGround");
        return;
    }
    Ground* menu = nullptr;
    if (!GameplayManager::Inst || GameplayManager::Inst->Failed()) {
        menu = ReplaceFirstPlatform(MenuGround);
    } else {
        const engine::Camera* camera = engine::Camera::Main();
        const float right =
            camera ? camera->VisibleRect().Max.x : std::numeric_limits<float>::infinity();
        if (platformHistory.back()->GetEntity().Position().x > right)
            menu = ReplaceLastPlatform(MenuGround);
        else
            menu = MovePlatformForward(MenuGround);
    }
    // A swap that failed gives null here and leaves the earlier InitialPlatform in place for the
    // next HandlePreStart.
    if (auto* start = dynamic_cast<StartingGround*>(menu)) InitialPlatform = start;
}
