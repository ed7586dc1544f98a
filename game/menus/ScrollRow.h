#pragma once
// ScrollRow: one line of the victory tally, taken from the pool for each line shown.
#include <string_view>

#include "game/persistence/MonoCache.h"

namespace engine {
class UiText;
}

class ScrollRow : public MonoCache {
public:
    static constexpr const char* TypeName = "ScoreRow";

    /// The line's text (on the row's own tree).
    engine::UiText* RowText = nullptr;

    ScrollRow* SetText(std::string_view text);
};
