#include "game/enemy/FaceHero.h"

#include "engine/core/Entity.h"
#include "game/hero/Hero.h"

void FaceHero::OnEnable() {
    StartRoutine(Facing());
    // Kept for the component's whole life (the hero outlives it), so a reuse from the pool or
    // the switch off and on of a fall costs no new subscription; while off it lets landings pass.
    if (!Continuous && Hero::Inst && !landing.Active())
        landing = Hero::Inst->Running.Event.SubscribeScoped([this] { OnHeroLanded(); });
}

void FaceHero::OnDisable() {
    StopAllRoutines();
}

void FaceHero::OnDestroy() {
    landing.Release();
}

bool FaceHero::HeroToRight() const {
    // Without a hero the enemy keeps looking the way it does.
    if (!Hero::Inst) return FacingRight;
    return Hero::Inst->GetEntity().Position().x > GetEntity().Position().x;
}

void FaceHero::ChangeDirection(bool shouldFaceRight) {
    if (FacingRight == shouldFaceRight) return;
    engine::Entity& e = GetEntity();
    engine::Vec3 scale = e.LocalScale();
    scale.x = -scale.x;
    e.SetLocalScale(scale);
    FacingRight = shouldFaceRight;
}

engine::Routine FaceHero::Facing() {
    do {
        co_await engine::WaitSeconds(LookInterval);
        ChangeDirection(HeroToRight());
    } while (Continuous);
}

void FaceHero::OnHeroLanded() {
    if (!IsActiveAndEnabled()) return;
    // A look still waiting is dropped: the landing decides now.
    StopAllRoutines();
    StartRoutine(DelayedTurn(HeroToRight()));
}

engine::Routine FaceHero::DelayedTurn(bool heroWasToRight) {
    co_await engine::WaitSeconds(TurnDelay);
    // A hero that crossed back in the meantime is not turned after.
    if (HeroToRight() == heroWasToRight) ChangeDirection(heroWasToRight);
}
