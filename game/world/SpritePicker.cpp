/*
 * A cursor kept between calls walks the folder's sprites as a ring.
 */
#include "game/world/SpritePicker.h"

#include "engine/platform/Random.h"

const engine::Sprite* SpritePicker::GetNext() {
    const std::vector<engine::Sprite*>& sprites = Items();
    const int n = static_cast<int>(sprites.size());
    const int step = engine::Random::Range(1, 3);
    const engine::Sprite* sprite = sprites[static_cast<std::size_t>(counter % n)];
    // With 5 sprites, cursor 4 and step 2 wrap to 1.
    counter = (counter + step) % n;
    return sprite;
}
