#pragma once
// What the player sees while the loader builds the game: up to two splash
// images, 2 s each, then the loading window with the percentage. Made,
// given its percentage and deleted by the loader thread, updated and drawn
// by the main loop's loading pass, always inside the shared critical section.
#include <cstdint>

#include "engine/screen_object.h"

class JSPRITE;

namespace VUZ {
class ST_TIMER;
}

namespace GAME {

class LOADING_SCREEN : public JST::ST {
public:
    LOADING_SCREEN();
    ~LOADING_SCREEN();
    LOADING_SCREEN(const LOADING_SCREEN&) = delete;
    LOADING_SCREEN& operator=(const LOADING_SCREEN&) = delete;

    // Runs the splash time down; a left press during a splash takes 2 s off.
    // 0.
    int Update(int, float) override;
    // Splash image, or the table, window and percentage. 1.
    int Render(int) override;

    // The loader waits for this before it loads the sounds.
    bool SplashOver() const { return splashTime < 0.0f; }

    float splashTime = 0.0f;
    VUZ::ST_TIMER* timer = nullptr;  // owned, no limit on one step
    JSPRITE* splash2 = nullptr;      // owned, or none
    JSPRITE* splash1 = nullptr;      // owned, or none
    JSPRITE* background = nullptr;   // owned: one texel of the splash colour
    JSPRITE* window = nullptr;       // owned: the loading window
    JSPRITE* table = nullptr;        // owned: the table, repeated
    int percent = 0;                 // set by the loader thread

    // The clock every loading screen's own timer reads (milliseconds); null
    // for the system's monotonic clock. Tests replace it.
    static uint32_t (*clock)();
};

}  // namespace GAME
