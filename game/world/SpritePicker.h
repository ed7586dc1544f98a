#pragma once
// SpritePicker: walks through the sprites of one folder in order, skipping one now and then, so
// neighbouring decorations that draw from it never show the same picture twice in a row.
#include "engine/render/Sprite.h"
#include "game/persistence/ResourcePicker.h"

class SpritePicker : public ResourcePicker<engine::Sprite> {
public:
    /// The next sprite of the walk: this one, then one or two further on.
    const engine::Sprite* GetNext();

private:
    int counter = 0;
};
