#pragma once
// Short-lived effects of the board: the floating text with the points of a
// connection, the sparkle that flies to the score panel and a rising, fading
// bonus sprite. The board's effect list owns them and deletes each one, as
// its own type, once its Update returns -1.
#include <cstdint>
#include <string>

#include "engine/color_rgba.h"
#include "engine/points.h"
#include "engine/screen_object.h"

class JSPRITE;

namespace VUZ {
class JFONT;
class PARTIC;
}  // namespace VUZ

namespace GAME {

// The points of a connection: grows from 1 to 3 times the font's size over
// its life, then disappears.
class PUZZLE_EXPENSE final : public JST::STE {
public:
    PUZZLE_EXPENSE(VUZ::JFONT* font, float life, const char* text, int x, int y);

    int64_t Update() override;
    void Render() override;

    VUZ::JFONT* font = nullptr;  // not owned; nothing is drawn without one
    float life = 0.0f;           // seconds left
    float phase = 0.0f;          // radians
    std::string text;            // drawn as a format string
    VUZ::JINCOLORRGBA colour{1.0f, 1.0f, 1.0f, 1.0f};  // fades; not used for drawing
};

// A sparkle that flies from a connection to the score panel in half a second,
// trailing particles, and ends once it has passed the target's line.
class PARTICLE_BULLET final : public JST::STE {
public:
    PARTICLE_BULLET(VUZ::PARTIC* trail, JSPRITE* sprite, JST::iPOINT from, JST::iPOINT to);

    int64_t Update() override;
    void Render() override;

    // Finish box: strictly inside it the sparkle is over.
    int boxLeft = -1000, boxRight = 0, boxTop = -1000, boxBottom = 0;
    VUZ::PARTIC* trail = nullptr;  // not owned
    JSPRITE* sprite = nullptr;     // not owned
    JST::iPOINT from{0, 0};
    JST::iPOINT to{0, 0};
    float trailTimer = 0.0f;
};

// A sprite that rises at 120 pixels per second while it fades out.
class BONUS final : public JST::STE {
public:
    BONUS(float life, JSPRITE* sprite, int x, int y);

    int64_t Update() override;
    void Render() override;

    float life = 0.0f;
    float fullLife = 0.0f;
    VUZ::JINCOLORRGBA colour{1.0f, 1.0f, 1.0f, 1.0f};
    JSPRITE* sprite = nullptr;  // not owned
};

}  // namespace GAME
