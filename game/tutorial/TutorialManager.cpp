#include "game/tutorial/TutorialManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
#include "game/input/InputHandler.h"
#include "game/persistence/Cacher.h"
#include "game/ui/Info.h"

TutorialManager::TutorialManager()
    : Starter(*this),
      KunaiPractice(*this),
      KunaiCounterInfo(*this),
      DashingInstruction(*this),
      AttemptingToDashAtShieldEnemy(*this),
      EscapingEnemyRange(*this),
      FinishedInstructions(*this),
      SkillUsage(*this),
      TutorialFinished(*this) {}

TutorialManager::~TutorialManager() = default;

// ---- the manager's life --------------------------------------------------------------------

void TutorialManager::Start() {
    started = true;
    // A tutorial run that ended before its platform woke (quit at once) teaches nothing.
    const GameplayManager* play = GameplayManager::Inst;
    HideMarkers();
    if (!play || !play->GameInProgress || !play->TutorialMode) {
        TutorialFinished.Start();
        return;
    }
    if (Hero* hero = Hero::Inst) {
        hero->HealthAndDashes->Replenish(Lives);
        hero->ThrowingAttempts.Reset(Kunai);
    }
    Subscribe();
    PlaceEnemies();
    Starter.Start();
}

void TutorialManager::HideMarkers() {
    Show(FirstKunaiTarget, false);
    for (engine::Entity* target : DashTargets) Show(target, false);
    Show(BadDash, false);
    Show(RecoveryDash, false);
    Show(TapFinisher, false);
}

engine::Entity* TutorialManager::ShownMarker() const {
    auto shown = [](engine::Entity* e) { return e && e->ActiveInHierarchy(); };
    for (engine::Entity* e : {FirstKunaiTarget, BadDash, RecoveryDash, TapFinisher})
        if (shown(e)) return e;
    for (engine::Entity* e : DashTargets)
        if (shown(e)) return e;
    return nullptr;
}

void TutorialManager::Subscribe() {
    if (GameplayManager* play = GameplayManager::Inst)
        playEnd = play->OnStop.SubscribeScoped([this] { PlayEnded(); });
    InputHandler* input = InputHandler::Inst;
    if (!input) return;
    inputSubscriptions.push_back(
        input->OnHold.SubscribeScoped([this](engine::Vec2 p) { DashEvent(p); }));
    inputSubscriptions.push_back(
        input->OnClick.SubscribeScoped([this](engine::Vec2 p) { ThrowEvent(p); }));
}

void TutorialManager::PlayEnded() {
    // Only the last field lesson ends the run on purpose; a run ended any other way (lost,
    // quit, or won by someone else's call) leaves no lesson behind to freeze the menus.
    if (State == &FinishedInstructions || State == &TutorialFinished) return;
    TutorialFinished.Start();
    DismissInstructions();
    Unfreeze();
}

void TutorialManager::PlaceEnemies() {
    if (!Cacher::Inst) return;
    const engine::Entity* platform = GetEntity().Parent() ? GetEntity().Parent() : EntityPtr();
    for (const Crew& crew : Enemies) {
        if (!crew.Kind) continue;
        const engine::Vec2 at = platform->TransformPoint(crew.At);
        // Not under the platform: it is thrown away, and they go back to the pool.
        placed.emplace_back(
            Cacher::Inst->Reuse<MonoCache>(crew.Kind, engine::Vec3{at.x, at.y, 0}, 0, nullptr));
    }
}

void TutorialManager::PutEnemiesAway() {
    for (const engine::Handle<MonoCache>& e : placed)
        if (MonoCache* enemy = e.Get(); enemy && enemy->GetEntity().ActiveSelf()) enemy->Disable();
    placed.clear();
}

void TutorialManager::Update() {
    if (State) State->OnUpdate();
}

void TutorialManager::OnDisable() {
    // Only a platform that has carried a tutorial is thrown away; the pool's own filling and
    // trimming switch fresh ones off without a lesson run on them.
    if (!started || GetScene().Unloading()) return;
    if (State) State->OnExit();
    State = nullptr;
    PutEnemiesAway();
    if (engine::Entity* platform = GetEntity().Parent())
        GetScene().Destroy(platform);
    else
        GetScene().Destroy(EntityPtr());
}

void TutorialManager::OnDestroy() {
    // Dropping the subscriptions is harmless once the input is gone.
    inputSubscriptions.clear();
    playEnd.Release();
}

// ---- gestures and guides -------------------------------------------------------------------

void TutorialManager::DashEvent(engine::Vec2 touch) {
    if (State) State->OnDashEvent(touch);
}

void TutorialManager::ThrowEvent(engine::Vec2 touch) {
    if (State) State->OnThrowEvent(touch);
}

void TutorialManager::GuideReached(int index) {
    if (index < 0 || index >= 32) return;
    const std::uint32_t bit = std::uint32_t{1} << index;
    // The hero's box may slip out and back in again, pushed by a hit: each guide counts once.
    if (guidesReached & bit) return;
    guidesReached |= bit;
    if (State) State->OnGuide();
}

// ---- for the lessons -----------------------------------------------------------------------

void TutorialManager::ShowInstructions(std::string_view text) {
    DismissInstructions();
    // The next step's instruction takes the place of the last at once: two texts fading over
    // one another in the same box read as neither.
    if (Info* old = leaving.Get(); old && old->GetEntity().ActiveSelf()) old->Disable();
    leaving.Reset();
    Instructions = Info::Create(text, InstructionFade);
}

void TutorialManager::DismissInstructions() {
    if (Info* shown = Instructions.Get()) {
        shown->Dismiss();
        leaving = shown;
    }
    Instructions.Reset();
}

void TutorialManager::Freeze() {
    engine::Time::SetScale(0);
}

void TutorialManager::Unfreeze() {
    engine::Time::SetScale(1);
}

bool TutorialManager::Near(const engine::Entity* marker, engine::Vec2 touch) {
    if (!marker) return false;
    return engine::Vec2::Distance(marker->Position().xy(), touch) < NearDistance;
}

void TutorialManager::Show(engine::Entity* marker, bool shown) {
    if (marker) marker->SetActive(shown);
}

void TutorialManager::Accept(engine::Entity* marker) {
    Show(marker, false);
    StopAllRoutines();
    Unfreeze();
}

Hero* TutorialManager::Take(engine::Entity* marker, engine::Vec2 touch, bool& taken) {
    if (taken || !marker || !marker->ActiveSelf() || !Near(marker, touch)) return nullptr;
    Hero* hero = Hero::Inst;
    if (!hero) return nullptr;
    taken = true;
    Accept(marker);
    return hero;
}

void TutorialManager::GiveKunaiBack() {
    if (Hero* hero = Hero::Inst) hero->ThrowingAttempts.ReclaimClamped(1);
}
