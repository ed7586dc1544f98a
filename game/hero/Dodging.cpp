#include "game/hero/Dodging.h"

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/anim/Chain.h"
#include "game/anim/Fade.h"
#include "game/camera/MainCam.h"
#include "game/hero/Hero.h"

namespace hero {

Dodging::Dodging(::Hero& owner) : HeroState(owner) {
    fadeOut = Zindles::Fade::To(0, FadeOutTime);
    fadeIn = Zindles::Fade::To(1, FadeInTime);
    shadowStep = Zindles::Chain::Sequence({fadeOut, fadeIn, [this] {
                                               stepDone = true;
                                               if (Hero.CurrentState() == this) Hero.StartMoving();
                                           }});
}

Dodging::~Dodging() = default;

void Dodging::OnEnter() {
    Hero.Play("Dash");
    Hero.DodgeAttempts.Use();
    Hero.ResetPhysics();
    Hero.SetColliderTrigger(true);
    ShowShadow(true);
    stepDone = false;
    shadowStep->Start(Hero);
    engine::AudioBus::Post("kova_shadowstep", Hero.EntityPtr());
}

void Dodging::OnUpdate() {
    engine::Rigidbody& rb = *Hero.Rb;
    if (Hero.ShadowStep) {
        // The shadow is what the eye follows while the hero itself is faded out.
        if (auto* shadow = Hero.ShadowStep->GetComponent<engine::SpriteRenderer>())
            shadow->Color = shadow->Color.WithAlpha(1 - Hero.Alpha());
    }
    if (HeadingOutOfView()) {
        rb.SetVelocity(rb.Velocity() * OutOfViewKeep);
        return;
    }
    rb.SetVelocity({Hero.FacingSign() * SideSpeed * rb.Mass(), rb.Velocity().y});
}

bool Dodging::HeadingOutOfView() const {
    MainCam* cam = MainCam::Inst;
    if (!cam || !cam->Measured()) return false;
    const MainCam::Box& view = cam->BoundsOnZ();
    const engine::Vec3 at = Hero.GetEntity().Position();
    if (view.Contains({at.x, at.y, view.Center.z})) return false;
    const bool rightOfCentre = at.x >= view.Center.x;
    return Hero.FacingRight() == rightOfCentre;
}

void Dodging::OnExit() {
    Hero.SetColliderTrigger(false);
    Hero.Rb->SetVelocity(Hero.Rb->Velocity() * 0.5f);
    // Cut short (a dash, the end of the play): the hero shows again at once, so nothing else
    // that fades it has to fight the step's own fade-in.
    if (!stepDone) {
        // The steps run on their own beside the sequence that started them: each is stopped.
        for (Zindles::Macro* step : {shadowStep.get(), fadeOut.get(), fadeIn.get()})
            step->Stop(Hero);
        if (Hero.Render) Hero.Render->MaterialColor = Hero.Render->MaterialColor.WithAlpha(1);
    }
    ShowShadow(false);
}

void Dodging::ShowShadow(bool show) {
    if (Hero.ShadowStep) Hero.ShadowStep->SetActive(show);
}

}  // namespace hero
