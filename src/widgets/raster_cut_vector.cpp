/*
 * Frees and counts outline lists by following each node's next link from the anchor.
 */
#include "widgets/raster_cut_vector.h"

namespace GAMETOOLS {

void FreeCutVector(VUZ::JINCUTVECTOR* anchor) {
    while (anchor) {
        VUZ::JINCUTVECTOR* next = anchor->next;
        delete anchor;
        anchor = next;
    }
}

int CutVectorLength(const VUZ::JINCUTVECTOR* anchor) {
    int n = 0;
    // Counting starts after the anchor, so a null or bare anchor gives 0.
    for (const VUZ::JINCUTVECTOR* v = anchor ? anchor->next : nullptr; v; v = v->next) ++n;
    return n;
}

}  // namespace GAMETOOLS
