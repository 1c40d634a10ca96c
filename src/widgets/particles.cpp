/*
 * Runs a particle system whose particles are heap nodes in a singly linked list held in sys, each
 * one copied from the template particle. SetType resets the emitter, the list and the template and
 * fills the template and block from a preset. Birth copies the template, turns its velocity by a
 * random angle within the spread and draws its wobble and life at random. Update adds the frame
 * time to the timer, lets Emission add at most one particle, unlinks the particles marked dead in
 * the update before, then recolours, pushes, caps and moves the rest; Render hands the block to
 * the renderer. PARTIC_CIRCLE moves each birth to a random point of a disc.
 */
#include "widgets/particles.h"

#include <cmath>
#include <cstdio>

#include "engine/renderer.h"
#include "widgets/sprite_engine.h"

namespace VUZ {

PARTIC::PARTIC(const char* textureName, JENUM::IMGTYPE, int maximum) {
    renderer = widgets::Renderer();
    if (renderer) {
        sys.texture = renderer->TextureLoadSelected(textureName ? textureName : "");
        sys.baseSize = renderer->LastTexHeight();
    }
    sys.sizeFactor = 0.15f;
    sys.maxCount = maximum;
    sys.count = 0;
    sys.list = nullptr;
    // sys.list must be null before this call, because SetType frees the list first. Preset 3 then
    // replaces the size factor 0.15 set above with 0.3.
    SetType(JP_DEFAULT);
}

PARTIC::~PARTIC() {
    std::printf("~PARTIC\n");
    // Without a renderer, or with no texture loaded, nothing is handed back to the renderer.
    if (renderer && sys.texture != 0) renderer->TextureFree(sys.texture);
    sys.texture = 0;
    FreeParticles();
    std::printf("~PARTIC OK!\n");
}

void PARTIC::FreeParticles() {
    while (sys.list) {
        JINPARTICLE* next = sys.list->next;
        delete sys.list;
        sys.list = next;
    }
    sys.count = 0;
}

void PARTIC::SetEmission(float rate) {
    sys.rate = rate;
    sys.period = 1.0f / rate;  // a rate of 0 gives an endless period: no emission
    // The next continuous birth waits a full new period, counted from this call.
    timer = 0.0f;
}

void PARTIC::SetPos(float x, float y) {
    sys.emitterX = x;
    sys.emitterY = y;
}

// Every preset moves the emitter and the template to the screen centre and frees all living
// particles. It leaves burst at 0 and emission off, so Feuer must be called to emit again.
void PARTIC::SetType(JPENUM preset) {
    const JST::iPOINT c = widgets::ScreenCentre();
    SetPos(static_cast<float>(c.x), static_cast<float>(c.y));
    FreeParticles();
    particle = JINPARTICLE{};
    particle.x = static_cast<float>(c.x);
    particle.y = static_cast<float>(c.y);
    particle.z = 0.0f;
    particle.age = 0.0f;
    particle.alive = true;
    particle.next = nullptr;
    burst = 0;
    sys.blendMode = 5;
    emitting = false;

    auto setWobble = [&](float a) {
        for (float& w : particle.wobble) w = a;
    };
    // Preset 3, which preset 1 starts from.
    auto defaults = [&]() {
        sys.sizeFactor = 0.3f;
        sys.spread = 0.0f;
        particle.life = 5.0f;
        particle.vx = 0.0f;
        particle.vy = 5.0f;
        particle.vz = 0.0f;
        particle.drag = 0.0f;
        particle.maxSpeed = 100.0f;
        particle.ax = 0.0f;
        particle.ay = 15.0f;
        particle.az = 0.0f;
        sys.startColor = static_cast<int>(0xFF003399u);
        sys.midColor = static_cast<int>(0x006077A6u);
        sys.endColor = static_cast<int>(0xFFFFFFFFu);
        setWobble(0.0f);
        particle.wobbleFreq = 10.0f;
        SetEmission(1.0f);
    };

    switch (preset) {
        case JP_DEFAULT:
            defaults();
            break;
        // Starts from preset 3 and changes only the values listed.
        case JP_FOUNTAIN:
            defaults();
            sys.sizeFactor = 0.5f;
            sys.spread = 1.5707964f;
            particle.life = 4.0f;
            particle.ax = 0.0f;
            particle.ay = -8.0f;
            particle.az = 0.0f;
            sys.startColor = static_cast<int>(0xFFFF2400u);
            sys.midColor = static_cast<int>(0xFFFF2400u);
            sys.endColor = static_cast<int>(0xFFFF2400u);
            setWobble(1.0f);
            SetEmission(100.0f);
            break;
        // Unlike the other presets, preset 2 does not call defaults, so it keeps the period and
        // timer already set.
        case JP_BURST:
            sys.sizeFactor = 0.12f;
            sys.spread = 6.2831855f;
            particle.life = 1.8f;
            particle.vx = 15.0f;
            particle.vy = 0.0f;
            particle.vz = 0.0f;
            particle.drag = 0.0f;
            particle.maxSpeed = 100.0f;
            particle.ax = 0.0f;
            particle.ay = 0.0f;
            particle.az = 0.0f;
            sys.startColor = static_cast<int>(0x00FF2400u);
            sys.midColor = static_cast<int>(0xFFCFB53Bu);
            sys.endColor = static_cast<int>(0x00CCFF00u);
            setWobble(2.0f);
            particle.wobbleFreq = 20.0f;
            // The emission rate stays as it was.
            break;
        default:
            sys.sizeFactor = 0.15f;
            sys.spread = 2.5132742f;
            particle.life = 3.5f;
            particle.vx = 3.0f;
            particle.vy = 8.0f;
            particle.vz = 0.0f;
            particle.drag = 0.0f;
            particle.maxSpeed = 100.0f;
            particle.ax = 6.0f;
            particle.ay = 10.0f;
            particle.az = 0.0f;
            sys.startColor = static_cast<int>(0x00FF2400u);
            sys.midColor = static_cast<int>(0xFFFF2400u);
            sys.endColor = static_cast<int>(0x0003C03Cu);
            setWobble(1.0f);
            particle.wobbleFreq = 10.0f;
            SetEmission(15.0f);
            break;
    }
    // Born particles take their first colour from the template, so the template follows whichever
    // preset was chosen.
    particle.color = sys.startColor;
}

// With a template velocity of (0, 5) and a drawn angle of 0, the velocity stays (0, 5). A template
// life of 5 gives a life between 2.5 and 5. Each wobble component is drawn between 0 and the
// template's value. The new particle goes to the head of the list and the count is not checked
// against the maximum.
void PARTIC::Birth(float x, float y) {
    auto* p = new JINPARTICLE(particle);
    p->x = x;
    p->y = y;
    const float half = sys.spread / 2.0f;
    const float a = widgets::RandomFloat(-half, half);
    const float ca = std::cos(a);
    const float sa = std::sin(a);
    const float vx = particle.vx;
    const float vy = particle.vy;
    p->vx = vx * ca - vy * sa;
    p->vy = vx * sa + vy * ca;
    for (int i = 0; i < 4; ++i) p->wobble[i] = widgets::RandomFloat(0.0f, particle.wobble[i]);
    p->life = widgets::RandomFloat(particle.life / 2.0f, particle.life);
    p->next = sys.list;
    sys.list = p;
    ++sys.count;
}

void PARTIC::Feuer() {
    // With burst 0 this only switches continuous emission on.
    for (int i = 0; i < burst; ++i) Birth(particle.x, particle.y);
    emitting = true;
}

void PARTIC::Stoppen() { emitting = false; }

void PARTIC::ShootAt(int count, int x, int y) {
    for (int i = 0; i < count; ++i) Birth(static_cast<float>(x), static_cast<float>(y));
}

void PARTIC::Shoot(int count) {
    // This call is virtual, so a subclass's ShootAt places the particles.
    ShootAt(count, static_cast<int>(particle.x), static_cast<int>(particle.y));
}

void PARTIC::Emission() {
    // One birth per call at most, and the timer goes back to 0, so periods shorter than a frame
    // are lost. At rate 100 (period 0.01) and frames of 0.05, this gives about 20 births per
    // second.
    if (emitting && timer >= sys.period && sys.count < sys.maxCount) {
        Birth(sys.emitterX, sys.emitterY);
        timer = 0.0f;
    }
}

int PARTIC::Update(int, float) {
    const float dt = widgets::FrameTime();
    timer += dt;
    // Emission runs before the pass below, so a particle born here moves in this same update.
    Emission();

    // Remove the particles that died in an earlier update.
    for (JINPARTICLE** link = &sys.list; *link;) {
        JINPARTICLE* p = *link;
        if (!p->alive) {
            *link = p->next;
            delete p;
            --sys.count;
        } else {
            link = &p->next;
        }
    }

    // The colours are rebuilt from the block on every update, so an owner's change takes effect at
    // once. Going through unsigned int keeps a negative int from sign-extending into a wider
    // unsigned long.
    startColor = JINCOLORRGBA(static_cast<unsigned long>(static_cast<unsigned int>(sys.startColor)));
    const JINCOLORRGBA mid(static_cast<unsigned long>(static_cast<unsigned int>(sys.midColor)));
    endColor = JINCOLORRGBA(static_cast<unsigned long>(static_cast<unsigned int>(sys.endColor)));

    for (JINPARTICLE* p = sys.list; p; p = p->next) {
        // Past its life it stops being alive: moved once more here, removed
        // in the next update.
        if (p->age > p->life) p->alive = false;
        p->age += dt;

        // A life of 0 or less is over at once: it takes the end colour
        // instead of dividing by zero.
        const float t = p->life > 0.0f ? p->age / (p->life / 2.0f) : 2.0f;
        // t reaches 1 at half the life. With life 4 and age 1, t = 0.5 and the colour lies halfway
        // from start to mid; from age 2 on, the second branch is used.
        if (t < 1.0f) curColor = startColor + (mid - startColor) * t;
        else curColor = mid + (mid - endColor) * (1.0f - t);
        p->color = static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long>(curColor)));

        // The four wobble components scale a sine and a cosine of age times frequency, which gives
        // an oscillating push on the velocity.
        const float s = std::sin(p->age * p->wobbleFreq);
        const float c = std::cos(p->age * p->wobbleFreq);
        p->vx += s * dt * p->wobble[0];
        p->vy += s * dt * p->wobble[1];
        p->vx += c * dt * p->wobble[2];
        p->vy += c * dt * p->wobble[3];

        p->vx += p->ax * dt;
        p->vy += p->ay * dt;
        p->vz += p->az * dt;

        // The same amount is taken from each component, whatever its sign.
        p->vx -= p->drag * dt;
        p->vy -= p->drag * dt;
        p->vz -= p->drag * dt;

        if (p->vx > p->maxSpeed) p->vx = p->maxSpeed;
        if (p->vy > p->maxSpeed) p->vy = p->maxSpeed;
        if (p->vz > p->maxSpeed) p->vz = p->maxSpeed;

        p->x += p->vx * dt;
        p->y += p->vy * dt;
        p->z += p->vz * dt;
    }
    return 0;
}

int PARTIC::Render(int) {
    // Without a renderer, nothing is drawn.
    if (renderer) renderer->RenderJPARTIC(&sys);
    return 0;
}

PARTIC_CIRCLE::PARTIC_CIRCLE(const char* textureName, JENUM::IMGTYPE type, int maximum)
    : PARTIC(textureName, type, maximum) {}

void PARTIC_CIRCLE::SetZone(int x, int y, int radius) {
    zoneX = x;
    zoneY = y;
    zoneRadius = radius;
}

void PARTIC_CIRCLE::DiscPoint(int cx, int cy, float& x, float& y) {
    // A negative radius is taken as 0: the draw stays inside lo..hi.
    const int r = widgets::RandomInt(0, zoneRadius > 0 ? zoneRadius : 0);
    const float a = widgets::RandomFloat(0.0f, 6.2831855f);
    x = static_cast<float>(cx) + static_cast<float>(r) * std::cos(a);
    y = static_cast<float>(cy) + static_cast<float>(r) * std::sin(a);
}

void PARTIC_CIRCLE::ShootAt(int count, int x, int y) {
    for (int i = 0; i < count; ++i) {
        float px, py;
        DiscPoint(x, y, px, py);
        Birth(px, py);
    }
}

// This uses the same gating as PARTIC::Emission but births around the zone, so SetPos has no
// effect on where particles appear here.
void PARTIC_CIRCLE::Emission() {
    if (emitting && timer >= sys.period && sys.count < sys.maxCount) {
        float px, py;
        DiscPoint(zoneX, zoneY, px, py);
        Birth(px, py);
        timer = 0.0f;
    }
}

}  // namespace VUZ
