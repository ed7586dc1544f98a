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
    // The HUD's counter is a whole-screen canvas: the arrow belongs on its icon.
    engine::Entity* hud = scene->Find("KunaiCounter");
    engine::Entity* icon = hud ? hud->FindChild("Logo") : nullptr;
    return icon ? icon : hud;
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
