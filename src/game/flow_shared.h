#pragma once
// Objects the game-flow screens (book, thumbnails, questions, help pop-ups,
// loading screen) borrow from the rest of the game: sounds, fonts and shared
// sprites that the loader makes once for the whole run. The loader (or a
// test) fills `flowShared`; every entry may stay null: a missing sound is
// silent, a missing font or sprite draws nothing.
namespace VUZ {
class ST_A;
class JFONT;
}  // namespace VUZ
class JSPRITE;

namespace GAME {

struct FLOW_SHARED {
    // Sounds.
    VUZ::ST_A* eButton = nullptr;           // OK / Cancel of questions and pop-ups
    VUZ::ST_A* eButtonOver = nullptr;       // the pointer comes onto a book button
    VUZ::ST_A* ePuzzleSelection = nullptr;  // a thumbnail is selected
    // Fonts.
    VUZ::JFONT* big = nullptr;          // headers and question texts
    VUZ::JFONT* comix = nullptr;        // labels, badges, page numbers
    VUZ::JFONT* loadingFont = nullptr;  // the loading percentage
    // Shared sprites.
    JSPRITE* blackTranslucent = nullptr;  // darkens the whole screen under a question
    JSPRITE* whiteSplain = nullptr;       // white plate under a thumbnail
    JSPRITE* shadowSplain = nullptr;      // shadow under the selected thumbnail
    JSPRITE* sprInfoBack = nullptr;       // plate of a thumbnail's badge
    JSPRITE* sprRotPzl = nullptr;         // badge icon: pieces may be turned
    JSPRITE* sprNotRotPzl = nullptr;      // badge icon: pieces stay upright
};

extern FLOW_SHARED flowShared;

// Plays a sound when it exists.
void PlayFlowSound(VUZ::ST_A* sound);

// The key went down in this pass (its counter reads 1).
bool KeyPressedNow(int vk);

}  // namespace GAME
