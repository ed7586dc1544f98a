/*
 * Keeps the counter's number and picture in step with the hero by redrawing on the hero's change
 * events, and shows it only from a game's start to its stop. Start() makes the subscriptions and
 * OnDestroy() drops them; they must outlast the counter being inactive, because it is the OnStart
 * one that switches it on again.
 */
#include "game/ui/KunaiCounter.h"

#include <cstdio>

#include "engine/core/Entity.h"
#include "engine/core/Template.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/Projectiles.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"

void KunaiCounter::Start() {
    GetEntity().SetActive(false);  // nothing to count in the menus
    subscriptions.reserve(4);
    if (Hero* hero = Hero::Inst) {
        subscriptions.push_back(
            hero->ThrowingAttempts.OnChange.SubscribeScoped([this] { Refresh(); }));
        subscriptions.push_back(hero->OnProjectileChange.SubscribeScoped([this] { Refresh(); }));
    }
    if (GameplayManager* gm = GameplayManager::Inst) {
        subscriptions.push_back(gm->OnStart.SubscribeScoped([this] {
            GetEntity().SetActive(true);
            Refresh();
        }));
        subscriptions.push_back(
            gm->OnStop.SubscribeScoped([this] { GetEntity().SetActive(false); }));
    }
    Refresh();
}

void KunaiCounter::OnDestroy() {
    subscriptions.clear();
}

void KunaiCounter::Refresh() {
    const Hero* hero = Hero::Inst;
    if (!hero) return;
    // The picture stays as it was when the hero has no projectile or its template carries no
    // Projectiles.
    if (Logo && hero->Projectile)
        if (const Projectiles* kind = hero->Projectile->Inspect<Projectiles>())
            Logo->Sprite = kind->Logo;
    if (Count) {
        // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes 11 and the
        // terminator one more.
        char digits[16];
        const int n =
            std::snprintf(digits, sizeof digits, "%d", hero->ThrowingAttempts.Remaining());
        // snprintf returns a negative value on failure, which here gives an empty text instead of
        // a huge length.
        Count->Text.assign(digits, n > 0 ? static_cast<std::size_t>(n) : 0);
    }
}
