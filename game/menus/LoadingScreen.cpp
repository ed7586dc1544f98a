#include "game/menus/LoadingScreen.h"

#include "engine/ui/PanelGroup.h"
#include "game/anim/Fade.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
#include "game/menus/StartMenu.h"
#include "game/skills/Skills.h"
#include "game/social/SocialHandler.h"

void LoadingScreen::HoldUntilPlayEnds() {
    if (launched) return;
    held = true;
}

void LoadingScreen::Start() {
    // A held launch uncovers the play from the command line at once.
    if (PanelGroup) PanelGroup->Alpha = held ? 0 : 1;
    if (!held) {
        Launch();
        return;
    }
    // The play from the command line has not begun yet. Once it has ended and the hero is
    // home again, the launch goes on as it would have.
    if (GameplayManager* gm = GameplayManager::Inst)
        stopSubscription = gm->OnStop.SubscribeScoped([this] {
            stopSubscription.Release();
            if (Hero* hero = Hero::Inst)
                waitingSubscription = hero->AutoPilot.Waiting.Event.SubscribeScoped([this] {
                    waitingSubscription.Release();
                    held = false;
                    Launch();
                });
        });
}

void LoadingScreen::OnDestroy() {
    authSubscription.Release();
    stopSubscription.Release();
    waitingSubscription.Release();
    menuSubscription.Release();
    MonoSingleton::OnDestroy();
}

void LoadingScreen::Launch() {
    if (launched) return;
    launched = true;
    if (Skills::Steal.Bought()) {
        LoadingComplete([] { StartMenu::Inst->ShowMenu(); }, MenuDelay);
        return;
    }
    auto startTutorial = [this] {
        LoadingComplete([] { StartMenu::Inst->StartTutorial(); }, TutorialDelay);
    };
    SocialHandler* social = SocialHandler::Inst;
    // Sign-in that is already over (a held launch) does not finish a second time.
    if (!social || social->Finished()) {
        startTutorial();
        return;
    }
    authSubscription = social->OnAuthFinish.SubscribeScoped([this, startTutorial] {
        authSubscription.Release();
        startTutorial();
    });
}

void LoadingScreen::LoadingComplete(std::function<void()> followupAction, float delay) {
    followup = std::move(followupAction);
    // Everything the completion needs is made now: a launch held for a play from the command
    // line completes while the next play may already run, and a play makes nothing new.
    if (Hero* hero = Hero::Inst; hero && !menuSubscription.Active())
        menuSubscription = hero->AutoPilot.Waiting.Event.SubscribeScoped([this] {
            if (completing && StartMenu::Inst) StartMenu::Inst->ShowMenu();
        });
    if (!fadeOut) fadeOut = Zindles::Fade::To(0, FadeSeconds)->Using<engine::PanelGroup>();
    Schedule([this] { Complete(); }, delay);
}

void LoadingScreen::Complete() {
    completing = true;
    // From now on the start menu is offered at every return of the hero. A play someone else
    // began meanwhile has overtaken the launch: it is left alone.
    const GameplayManager* gm = GameplayManager::Inst;
    if (followup && StartMenu::Inst && !(gm && gm->GameInProgress)) followup();
    if (PanelGroup && PanelGroup->Alpha > 0) fadeOut->Start(*this);
}
