#pragma once

namespace JST {

// A pair of ints. The default constructor leaves both coordinates unset.
struct iPOINT {
    int x, y;
    iPOINT() {}
    iPOINT(int px, int py) : x(px), y(py) {}
};

// Three ints.
struct iPOINT3 {
    int x, y, z;
};

// A pair of floats. The default constructor leaves both coordinates unset.
// There is deliberately no addition or multiplication.
struct fPOINT {
    float x, y;
    fPOINT() {}
    fPOINT(float px, float py) : x(px), y(py) {}

    fPOINT& operator=(const fPOINT& o) = default;
    fPOINT& operator=(float v) { x = v; y = v; return *this; }
    fPOINT& operator/=(float v) { x /= v; y /= v; return *this; }
    fPOINT operator/(float v) const { return fPOINT(x / v, y / v); }
    fPOINT& operator-=(const fPOINT& o) { x -= o.x; y -= o.y; return *this; }
    fPOINT operator-(const fPOINT& o) const { return fPOINT(x - o.x, y - o.y); }
};

}  // namespace JST
