#include "game/tutorial/KunaiWatch.h"

#include "engine/core/Entity.h"
#include "game/camera/MainCam.h"
#include "game/combat/Projectiles.h"
#include "game/hero/Hero.h"

void KunaiWatch::Begin() {
    watching = true;
    seen = false;
    kunai.Reset();
    releasedBefore = Hero::Inst ? Hero::Inst->Throwing.Released() : 0;
}

bool KunaiWatch::Missed() {
    if (!watching) return false;
    const Hero* hero = Hero::Inst;
    if (!hero) return false;
    if (!seen) {
        if (hero->Throwing.Released() > releasedBefore) {
            seen = true;
            kunai = hero->Throwing.LastReleased();
        } else if (hero->CurrentState() == &hero->Throwing) {
            return false;  // the throw is still winding up
        }
        // Neither thrown nor throwing: the tap never became a throw.
    }
    if (seen && !Spent()) return false;
    watching = false;
    return true;
}

bool KunaiWatch::Spent() const {
    const Projectiles* p = kunai.Get();
    if (!p || !p->GetEntity().ActiveInHierarchy() || !p->Armed()) return true;
    // Out of view it can still fly on for seconds, but nothing the lesson asks for is there.
    MainCam* cam = MainCam::Inst;
    return cam && cam->Measured() && !cam->BoundsOnZ().Contains(p->GetEntity().Position());
}
