#pragma once
#include <string>
#include <vector>

#include "synth.h"

namespace soundtool {

struct Effect {
    std::string file;  // entry name in the music pack
    Track mono;
};

// The 25 short interface and play effects, mono, mastered to a gentle peak.
std::vector<Effect> MakeEffects();

}  // namespace soundtool
