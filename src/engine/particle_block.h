#pragma once

// The records of a point-sprite particle system that the renderer draws.
namespace VUZ {

// One particle; the system allocates them and keeps them in a list, newest first.
struct JINPARTICLE {
    bool alive;
    float x, y, z;             // design pixels
    int color;                 // ARGB
    float age;                 // seconds
    float life;                // seconds
    float vx, vy, vz;          // pixels per second
    float drag;                // pixels per second squared off each component
    float maxSpeed;            // upper bound of each velocity component
    float ax, ay, az;          // acceleration
    float wobble[4];           // wobble amplitudes
    float wobbleFreq;          // radians per second
    JINPARTICLE* next;
};

// The block the renderer reads: list, texture, point size and blend mode.
struct JINPARTICSYS {
    float sizeFactor = 0.15f;  // point size = sizeFactor * baseSize
    int baseSize = 0;          // particle texture height in pixels
    float rate = 0.0f;         // particles per second
    int count = 0;             // particles in the list
    int maxCount = 0;          // continuous emission stops at this count
    float period = 0.0f;       // 1 / rate
    float spread = 0.0f;       // radians
    unsigned long texture = 0; // owned by the system
    JINPARTICLE* list = nullptr;
    int blendMode = 5;         // VUZ::JENUM::BLEND_MODE
    int startColor = 0;
    int midColor = 0;
    int endColor = 0;
    float emitterX = 0.0f;
    float emitterY = 0.0f;
};

}  // namespace VUZ
