#pragma once
#include <cstdint>

#include "engine/points.h"

namespace JST {

// Root of everything that is updated and drawn each frame.
// No virtual destructor: objects are deleted through their most derived type.
class ST {
public:
    virtual int Update(int, float) = 0;
    virtual int Render(int) = 0;

protected:
    ~ST() = default;
};

// A screen object: position in design pixels, angle in radians (clockwise on
// screen) and scale. The derived class gives all three their starting values.
class STO : public ST {
public:
    fPOINT pos;
    float angle;
    fPOINT scale;

    int Update(int, float) override { return 0; }
    int Render(int) override { return 0; }
    virtual int Message(int) { return 0; }
    virtual void SetSize(float x, float y) { scale.x = x; scale.y = y; }

protected:
    ~STO() = default;
};

// Root of short-lived effects. The owner calls Update() each frame and deletes
// the effect, as its own type, when it returns -1.
class STE {
public:
    fPOINT pos;

    virtual int64_t Update() { return 0; }
    virtual void Render() {}

protected:
    ~STE() = default;
};

}  // namespace JST
