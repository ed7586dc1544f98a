/*
 * Writes the row's text and returns the row for chaining.
 */
#include "game/menus/ScrollRow.h"

#include "engine/ui/UiText.h"

ScrollRow* ScrollRow::SetText(std::string_view text) {
    if (RowText) RowText->Text.assign(text);
    return this;
}
