/*
 * Reports its Index to the manager when a collider tagged "Hero" enters, ignoring other colliders.
 */
#include "game/tutorial/TutorialGuide.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/tutorial/TutorialManager.h"

void TutorialGuide::OnTriggerEnter(engine::Collider& other) {
    if (Manager && other.GetEntity().Tag() == "Hero") Manager->GuideReached(Index);
}
