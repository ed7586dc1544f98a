/*
 * Lays a second copy of a backdrop tile one width plus Padding to its right, then compares the
 * camera's x with both tiles each frame and moves the outrun one to the other side. Without a
 * Background, Start leaves orig and copy empty and Update returns at once.
 */
#include "game/world/MirroredBackground.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

void MirroredBackground::Start() {
    if (!Background) return;
    engine::Entity& tile = *Background.Get();
    const auto* sr = tile.GetComponent<engine::SpriteRenderer>();
    width = sr ? sr->Bounds().Size().x : 0;
    orig = Background;
    engine::Entity* made = MakeCopy(tile);
    made->SetLocalPosition(tile.LocalPosition() + engine::Vec3{width + Padding, 0, 0});
    // A negative x scale flips the picture about its pivot, so the copy stays in its place only
    // when the pivot is the centre line.
    engine::Vec3 scale = tile.LocalScale();
    if (Flip) scale.x = -scale.x;
    made->SetLocalScale(scale);
    copy = made;
}

engine::Entity* MirroredBackground::MakeCopy(engine::Entity& tile) const {
    // A tile made from a template is copied as the template builds it; a hand-built one by its
    // picture.
    if (tile.SourceTemplate())
        return GetScene().Instantiate(tile, tile.Position(), tile.Rotation(), tile.Parent());
    engine::Entity* made = GetScene().CreateEntity(tile.Name(), tile.Parent(), true);
    if (const auto* from = tile.GetComponent<engine::SpriteRenderer>()) {
        auto* to = made->AddComponent<engine::SpriteRenderer>();
        to->Sprite = from->Sprite;
        to->Color = from->Color;
        to->MaterialColor = from->MaterialColor;
        to->SortingLayer = from->SortingLayer;
        to->SortingOrder = from->SortingOrder;
        to->FlipX = from->FlipX;
        to->FlipY = from->FlipY;
    }
    return made;
}

void MirroredBackground::Update() {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam || !orig || !copy) return;
    const float c = cam->GetEntity().Position().x;
    engine::Entity& a = *orig.Get();
    engine::Entity& b = *copy.Get();
    // Two tile steps carry a tile just past its neighbour. With width 20 and Padding 0, tiles at 0
    // and 20 and the camera at 21, the left one lands at 40 and the camera is between them again.
    const float leap = 2 * (width + Padding);
    const float ax = a.Position().x, bx = b.Position().x;
    const bool aLeft = ax <= bx;
    engine::Entity& left = aLeft ? a : b;
    engine::Entity& right = aLeft ? b : a;
    const float leftX = aLeft ? ax : bx, rightX = aLeft ? bx : ax;
    if (c > leftX && c > rightX)
        left.SetLocalPosition(left.LocalPosition() + engine::Vec3{leap, 0, 0});
    else if (c < leftX && c < rightX)
        right.SetLocalPosition(right.LocalPosition() - engine::Vec3{leap, 0, 0});
}
