#pragma once
// OnScreenCount: how many counted enemies are in the camera's view. The camera lets the hero run
// ahead while this is above 0. The HUD's on-screen counter keeps the real number; until it
// reports here, Value stays 0 and the camera follows freely. Every new scene starts at 0.

class OnScreenCount {
public:
    /// Counted enemies in view now.
    static inline int Value = 0;

    static int Count();
};
