#include "game/tutorial/KunaiCounterInfo.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/tutorial/PointerUI.h"
#include "game/tutorial/TutorialManager.h"

namespace tutorial {

engine::Entity* KunaiCounterInfo::Counter() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    if (engine::Entity* counter = scene->Find(CounterName)) return counter;
    // The HUD's counter is a whole-screen canvas: the arrow belongs on its count (the icon
    // beside it is drawn aslant, and would turn the arrow with it).
    engine::Entity* hud = scene->Find("KunaiCounter");
    if (!hud) return nullptr;
    for (const char* part : {"Count", "Logo"})
        if (engine::Entity* e = hud->FindChild(part)) return e;
    return hud;
}

void KunaiCounterInfo::OnEnter() {
    Manager.ShowInstructions(Prompt);
    if (engine::Entity* counter = Counter()) pointer = PointerUI::Create(*counter, PointerAngle);
    TutorialManager::Freeze();
}

void KunaiCounterInfo::OnThrowEvent(engine::Vec2) {
    Manager.DashingInstruction.Start();
}

void KunaiCounterInfo::OnExit() {
    TutorialManager::Unfreeze();
    Manager.DismissInstructions();
    if (PointerUI* arrow = pointer.Get()) arrow->Destroy();
    pointer.Reset();
}

}  // namespace tutorial
