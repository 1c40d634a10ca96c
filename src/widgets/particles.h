#pragma once
#include "engine/color_rgba.h"
#include "engine/particle_block.h"
#include "engine/screen_object.h"

namespace VUZ {

class JINGFX;

namespace JENUM {
// The image type of a particle texture; it has no effect.
enum IMGTYPE : int { IMG_PNG = 0, IMG_JPG = 1, IMG_TGA = 2, IMG_BMP = 3, IMG_DDS = 4 };
}  // namespace JENUM

// Particle presets: 0 (and any value other than 1, 2, 3) the cursor trail,
// 1 a slow fountain, 2 the click burst, 3 the default set at construction.
enum JPENUM : int { JP_TRAIL = 0, JP_FOUNTAIN = 1, JP_BURST = 2, JP_DEFAULT = 3 };

// A point-sprite particle system: particles are born from a template
// particle, fly, wobble, change colour over their life and die. It emits
// continuously from an emitter point at a set rate (at most one particle per
// update) or in bursts at a given point.
class PARTIC : public JST::ST {
public:
    // Loads the texture through the pack selected at that moment, else as a
    // plain file. Base size = the texture's height, size factor 0.15, the
    // given maximum; then preset 3.
    PARTIC(const char* textureName, JENUM::IMGTYPE type, int maximum);
    virtual ~PARTIC();
    PARTIC(const PARTIC&) = delete;
    PARTIC& operator=(const PARTIC&) = delete;

    // Advances the system by the game's frame time; 0.
    int Update(int, float) override;
    // Hands the block to the renderer; 0.
    int Render(int) override;
    // ShootAt at the template particle's position, truncated.
    virtual void Shoot(int count);
    // count particles at (x, y) at once, whatever the maximum.
    virtual void ShootAt(int count, int x, int y);
    // One continuous birth when on, the period has passed and the live count
    // is below the maximum.
    virtual void Emission();

    int Message(int) { return 1; }

    void SetType(JPENUM preset);
    // Rate per second; period = 1 / rate; the emission timer restarts.
    void SetEmission(float rate);
    // The emitter point of continuous emission.
    void SetPos(float x, float y);
    // The burst count at the template's position, then continuous emission on.
    void Feuer();
    // Continuous emission off; living particles go on.
    void Stoppen();

    // Fields, in order. Owners tune the template particle and the block
    // after a preset (life, speeds, colours, size factor, blend mode).
    float timer = 0.0f;           // seconds since the last continuous birth
    JINCOLORRGBA curColor;        // working values of the colour interpolation
    JINCOLORRGBA startColor;
    JINCOLORRGBA endColor;
    int burst = 0;                // particles Feuer emits at once
    bool emitting = false;
    JINPARTICLE particle{};       // the template; its position is where Feuer and Shoot emit
    JINPARTICSYS sys;

protected:
    // One particle from the template at (x, y) (continuous emission passes
    // the emitter point).
    void Birth(float x, float y);
    void FreeParticles();
    JINGFX* renderer = nullptr;   // not owned
};

// The same system whose particles are born on a random point of a disc.
class PARTIC_CIRCLE : public PARTIC {
public:
    PARTIC_CIRCLE(const char* textureName, JENUM::IMGTYPE type, int maximum);

    void Shoot(int) override {}
    // Each particle on a random point of a disc of the zone's radius around (x, y).
    void ShootAt(int count, int x, int y) override;
    void Emission() override;

    // The disc of continuous emission.
    void SetZone(int x, int y, int radius);

    int zoneX = 0, zoneY = 0, zoneRadius = 0;

private:
    // A random point of the disc of radius zoneRadius around (cx, cy).
    void DiscPoint(int cx, int cy, float& x, float& y);
};

}  // namespace VUZ
