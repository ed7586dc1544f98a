#include "engine/ui/Canvas.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
    const Entity* parent = GetEntity().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

UiLayout Canvas::RootLayout() const {
    UiLayout root;
    root.Size = size;
    return root;
}

void Canvas::OnEnable() {
    if (UiSystem* ui = GetScene().GetSystem<UiSystem>()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = GetScene().GetSystem<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace engine
