#include "game/enemy/Enemy.h"

namespace enemy {

namespace {
engine::Event<Enemy&>& MakeNeverEmpty(engine::Event<Enemy&>& event) {
    event.Subscribe([](Enemy&) {});
    return event;
}
}  // namespace

engine::Event<Enemy&>& Enemy::OnAnyDamaged() {
    static engine::Event<Enemy&> event;
    static engine::Event<Enemy&>& ready = MakeNeverEmpty(event);
    return ready;
}

engine::Event<Enemy&>& Enemy::OnAnyKilled() {
    static engine::Event<Enemy&> event;
    static engine::Event<Enemy&>& ready = MakeNeverEmpty(event);
    return ready;
}

}  // namespace enemy
