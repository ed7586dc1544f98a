#pragma once
#include <cstdint>

/// Where a hit landed: area damage is Overall; dashes and projectiles strike the head or body.
enum class DamageSpot : std::int32_t { Overall = 0, Head = 1, Body = 2, Back = 3 };
