#pragma once
#include <string>

#include "synth.h"

namespace soundtool {

struct Loop {
    std::string file;
    Track left, right;
};

// The menu loop (calm, about 72 s) and the play loop (ambient, about 107 s).
// Each is rendered on a circular timeline, so every note tail and echo that
// runs past the end continues at the start: the loop joins sample-exactly.
Loop MakeMenuLoop();
Loop MakePlayLoop();

}  // namespace soundtool
