#pragma once
// PresentationMode: the attract sequence, in which the hero glides high over an empty course.
// While it is on, new platforms get no enemies. Nothing turns it off again: it lasts until the
// game is restarted (a new scene starts with it off).
#include "game/core/MonoSingleton.h"

class PresentationMode : public MonoSingleton<PresentationMode> {
public:
    static bool Enabled;
};
