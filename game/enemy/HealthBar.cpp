#include "game/enemy/HealthBar.h"

#include <algorithm>

void HealthBar::Setup(int health) { Health = InitialHealth = health; }

void HealthBar::Reduce(int amount) { Health = std::max(0, Health - std::max(0, amount)); }
