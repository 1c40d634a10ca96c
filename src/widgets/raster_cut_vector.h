#pragma once

namespace VUZ {

// One node of a singly linked outline list. A list starts with an anchor node
// whose index, x and y are never read; its next points at the first real point.
struct JINCUTVECTOR {
    int index = 0;
    float x = 0.0f;
    float y = 0.0f;
    JINCUTVECTOR* next = nullptr;
};

}  // namespace VUZ

namespace GAMETOOLS {

// Frees the anchor and every node behind it. Null is allowed.
void FreeCutVector(VUZ::JINCUTVECTOR* anchor);

// Number of nodes behind the anchor.
int CutVectorLength(const VUZ::JINCUTVECTOR* anchor);

}  // namespace GAMETOOLS
