#include "game/hud/HeroHud.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
#include "game/hud/PipRow.h"

void HeroHud::Start() {
    if (engine::Entity* panel = Panel.Get()) panel->SetActive(false);  // nothing to show yet
    GameplayManager* gm = GameplayManager::Inst;
    if (!gm) return;
    subscriptions.push_back(gm->OnStart.SubscribeScoped([this] { Begin(); }));
    subscriptions.push_back(gm->OnStop.SubscribeScoped([this] {
        inPlay = false;
        lingerLeft = LingerSeconds;
        Refresh();  // the loss that ended the run
        // No dashes are left to spend once the run is over.
        if (PipRow* dashes = Dashes.Get()) {
            dashes->Show(0, 0);
            dashes->Settle();
        }
    }));
}

void HeroHud::OnDestroy() {
    subscriptions.clear();
}

void HeroHud::Begin() {
    inPlay = true;
    settling = true;
    lingerLeft = 0;
    if (engine::Entity* panel = Panel.Get()) panel->SetActive(true);
    Settle();
}

void HeroHud::Settle() {
    mostLives = 0;
    shownLives = shownDashes = shownDashMax = -1;
    Refresh();
    if (PipRow* lives = Lives.Get()) lives->Settle();
    if (PipRow* dashes = Dashes.Get()) dashes->Settle();
}

void HeroHud::Update() {
    if (inPlay) {
        // Whatever the run's start did to the fireflies (a one-life goal takes all but one) is
        // its rule, not a loss: the card counts afresh on the run's first frame.
        if (settling) {
            settling = false;
            Settle();
            return;
        }
        Refresh();
        return;
    }
    if (lingerLeft <= 0) return;
    lingerLeft -= engine::Time::UnscaledDelta();
    if (lingerLeft <= 0)
        if (engine::Entity* panel = Panel.Get()) panel->SetActive(false);
}

void HeroHud::Refresh() {
    const Hero* hero = Hero::Inst;
    if (!hero || !hero->HealthAndDashes) return;
    const int lives = hero->HealthAndDashes->FireflyCount();
    const AttackAttempts& dash = hero->HealthAndDashes->Dashes();
    const int dashes = std::max(0, dash.Remaining());
    mostLives = std::max(mostLives, lives);
    if (lives != shownLives)
        if (PipRow* row = Lives.Get()) row->Show(lives, mostLives);
    if (dashes != shownDashes || dash.Max != shownDashMax)
        if (PipRow* row = Dashes.Get()) row->Show(dashes, dash.Max);
    shownLives = lives;
    shownDashes = dashes;
    shownDashMax = dash.Max;
}
