// The quit and save questions and the help pop-ups: result codes with keys
// and mouse, layout, the help pop-up's delay and drawing.
#include <gtest/gtest.h>

#include <memory>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "flow_fixture.h"
#include "game/faq_screen.h"
#include "game/flow_shared.h"
#include "game/puzzle_quests.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"

namespace flow_test {
namespace {

// One input step applied before the polled pass.
enum class Act { EnterDown, EscDown, EnterUp, Age, PollAge, MouseOk, MouseCancel, MouseAway, LeftDown, LeftUp };

struct Script {
    const char* name;
    std::vector<Act> before;  // input before the polled pass
    int expect;               // the poll's result
};

// Results are 1 for accept, -1 for cancel and 0 for none. Enter wins over Esc in the same pass. An
// Enter already held from an earlier pass gives 0, even with a repeat or a release. A mouse answer
// needs the press and the release both on the button.
const Script kScripts[] = {
    {"Enter", {Act::EnterDown}, 1},
    {"Esc", {Act::EscDown}, -1},
    {"EnterAndEscTogether", {Act::EnterDown, Act::EscDown}, 1},
    {"EnterHeldFromBefore", {Act::EnterDown, Act::Age}, 0},
    {"EnterHeldAndRepeating", {Act::EnterDown, Act::Age, Act::EnterDown}, 0},
    {"EnterReleased", {Act::EnterDown, Act::Age, Act::EnterUp}, 0},
    {"ClickOk", {Act::MouseOk, Act::LeftDown, Act::PollAge, Act::LeftUp}, 1},
    {"ClickCancel", {Act::MouseCancel, Act::LeftDown, Act::PollAge, Act::LeftUp}, -1},
    {"PressOnOkOnly", {Act::MouseOk, Act::LeftDown}, 0},
    {"PressOkReleaseAway", {Act::MouseOk, Act::LeftDown, Act::PollAge, Act::MouseAway, Act::LeftUp}, 0},
    {"ClickOkWithEnter", {Act::MouseOk, Act::LeftDown, Act::PollAge, Act::LeftUp, Act::EnterDown}, 1},
};

// Lets gtest print a failing parameter as its script name.
void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

class Question : public FlowTest, public ::testing::WithParamInterface<Script> {
protected:
    // Runs the script; PollAge polls the question in a pass of its own so its
    // buttons see the press and the release.
    int Run(PUZZLE_QUEST& q, const Script& s) {
        // Steps run in the script's order; the final Update after them is the one that counts.
        for (Act a : s.before) {
            switch (a) {
                case Act::EnterDown: KeyDown(13); break;
                case Act::EscDown: KeyDown(27); break;
                case Act::EnterUp: KeyUp(13); break;
                case Act::Age: EndFrame(); break;  // a pass before the question opened
                // A poll in mid-click must not answer yet, then the input ages.
                case Act::PollAge: EXPECT_EQ(q.Update(0, 0.0f), 0); EndFrame(); break;
                // Moves to the button's centre, truncated to whole pixels.
                case Act::MouseOk: MoveTo(static_cast<int>(q.ok->pos.x), static_cast<int>(q.ok->pos.y)); break;
                case Act::MouseCancel:
                    MoveTo(static_cast<int>(q.cancel->pos.x), static_cast<int>(q.cancel->pos.y));
                    break;
                // (5, 5) is far from both buttons, which sit near the screen centre.
                case Act::MouseAway: MoveTo(5, 5); break;
                case Act::LeftDown: this->LeftDown(); break;
                case Act::LeftUp: this->LeftUp(); break;
            }
        }
        return q.Update(0, 0.0f);
    }
};

// The quit and save questions share every script, so both must answer alike.
TEST_P(Question, QuitAnswersKeysAndMouse) {
    auto q = WithGuiPack<PUZZLE_QUIT_QUEST>();
    EXPECT_EQ(Run(*q, GetParam()), GetParam().expect);
}

TEST_P(Question, SaveAnswersKeysAndMouse) {
    auto q = WithGuiPack<PUZZLE_SAVE_QUEST>();
    EXPECT_EQ(Run(*q, GetParam()), GetParam().expect);
}

// Each instance is named after its script, and those names are unique identifiers.
INSTANTIATE_TEST_SUITE_P(Scripts, Question, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

using QuestionLayout = FlowTest;

// The question is centred at (512, 384). Its picture sits a quarter window width left of centre.
// OK and cancel sit kButtonW / 8 either side of centre, a quarter button height above the window's
// bottom edge.
TEST_F(QuestionLayout, ButtonsSitSideBySideAboveTheWindowsBottomEdge) {
    auto quit = WithGuiPack<PUZZLE_QUIT_QUEST>();
    PUZZLE_QUIT_QUEST& q = *quit;
    EXPECT_EQ(q.pos.x, 512.0f);
    EXPECT_EQ(q.pos.y, 384.0f);
    EXPECT_EQ(q.picture->pos.x, 512.0f - kWindowW / 4);
    EXPECT_EQ(q.picture->pos.y, 384.0f);
    EXPECT_EQ(q.ok->pos.x, 512.0f - kButtonW / 8);
    EXPECT_EQ(q.cancel->pos.x, 512.0f + kButtonW / 8);
    EXPECT_EQ(q.ok->pos.y, 384.0f + kWindowH / 2 - kButtonH / 4);
    EXPECT_EQ(q.cancel->pos.y, q.ok->pos.y);
    // These compare pointers, so the question must hold the resource string itself.
    EXPECT_EQ(q.text, chTEXT_EXIT_GAME);
    auto s = WithGuiPack<PUZZLE_SAVE_QUEST>();
    EXPECT_EQ(s->text, chTEXT_SAVE_PUZZLE);
}

// The draw order is the dimming sprite first, then the window, its picture, OK and cancel.
TEST_F(QuestionLayout, DrawsOverTheDimmedScreen) {
    AddImage("black.png", 4, 4);
    // black.png is read from pack.zip while that pack is selected. The selection is cleared before
    // the question loads from its own GUI pack.
    VUZ::ifile.ZipSetCurrentPack("pack.zip");
    JSPRITE black("black.png");
    VUZ::ifile.ZipClearSelection();
    GAME::flowShared.blackTranslucent = &black;
    auto quit = WithGuiPack<PUZZLE_QUIT_QUEST>();
    PUZZLE_QUIT_QUEST& q = *quit;
    engine.OpenOverlay();
    engine.ClearDraws();
    EXPECT_EQ(q.Render(0), 1);
    engine.CloseOverlay();
    const std::vector<unsigned long> expected{black.GetTexture(), q.GetTexture(), q.picture->GetTexture(),
                                              q.ok->GetTexture(), q.cancel->GetTexture()};
    EXPECT_EQ(DrawnTextures(), expected);
}

class HelpPopUp : public FlowTest {
protected:
    // One pass of `dt` seconds.
    int Pass(FAQ_SCREEN& f, float dt) {
        engine.SetDt(dt);
        const int r = f.Update(0, 0.0f);
        EndFrame();
        return r;
    }
    // Unlike the questions, the pop-up's Render reports 0.
    std::vector<unsigned long> Drawn(FAQ_SCREEN& f) {
        engine.OpenOverlay();
        engine.ClearDraws();
        EXPECT_EQ(f.Render(0), 0);
        engine.CloseOverlay();
        return DrawnTextures();
    }
};

// Kinds 0 and 1 wait for more than 3 s. Kind 0 also draws a second picture between the first and
// OK.
TEST_F(HelpPopUp, MouseHelpShowsAfterThreeSeconds) {
    for (int kind : {0, 1}) {
        auto fMade = WithGuiPack<FAQ_SCREEN>(kind);
        FAQ_SCREEN& f = *fMade;
        EXPECT_FALSE(f.shown);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Pass(f, 1.0f), 0);
        EXPECT_TRUE(Drawn(f).empty()) << kind;  // at exactly 3 s still hidden
        EXPECT_FALSE(f.shown);
        Pass(f, 0.01f);
        const auto tex = Drawn(f);
        EXPECT_TRUE(f.shown);
        std::vector<unsigned long> expected{f.GetTexture(), f.first->GetTexture()};
        if (kind == 0) expected.push_back(f.second->GetTexture());
        expected.push_back(f.ok->GetTexture());
        EXPECT_EQ(tex, expected) << kind;
    }
}

// Kind 2 draws only the window, the first picture and OK.
TEST_F(HelpPopUp, PocketHelpShowsAtOnce) {
    auto fMade = WithGuiPack<FAQ_SCREEN>(2);
        FAQ_SCREEN& f = *fMade;
    EXPECT_TRUE(f.shown);
    EXPECT_EQ(Drawn(f).size(), 3u);
    EXPECT_EQ(f.second, nullptr);
}

// Enter at 1.0 s closes the pop-up while shown is still false.
TEST_F(HelpPopUp, EnterClosesItEvenBeforeItIsSeen) {
    auto fMade = WithGuiPack<FAQ_SCREEN>(0);
        FAQ_SCREEN& f = *fMade;
    Pass(f, 0.5f);
    KeyDown(13);
    EXPECT_EQ(Pass(f, 0.5f), 1);
    EXPECT_FALSE(f.shown);
}

// Esc returns 0. Pressing OK returns 0 until the release on it returns 1.
TEST_F(HelpPopUp, EscDoesNotCloseItButAClickOnOkDoes) {
    auto fMade = WithGuiPack<FAQ_SCREEN>(1);
        FAQ_SCREEN& f = *fMade;
    KeyDown(27);
    EXPECT_EQ(Pass(f, 0.1f), 0);
    MoveTo(static_cast<int>(f.ok->pos.x), static_cast<int>(f.ok->pos.y));
    LeftDown();
    EXPECT_EQ(Pass(f, 0.1f), 0);
    LeftUp();
    EXPECT_EQ(Pass(f, 0.1f), 1);
}

TEST_F(HelpPopUp, LaysItsPicturesAndButtonOutByKind) {
    auto rotMade = WithGuiPack<FAQ_SCREEN>(0);
        FAQ_SCREEN& rot = *rotMade;
    EXPECT_EQ(rot.imageSize.x, kStripW);  // the wide window
    EXPECT_EQ(rot.first->pos.x, 512.0f - kStripW / 4);
    // The picture positions are truncated through int, which can drop up to one pixel.
    EXPECT_EQ(rot.first->pos.y, static_cast<float>(static_cast<int>(384.0f - kStripH / 6.0f)));
    EXPECT_EQ(rot.second->pos.y, static_cast<float>(static_cast<int>(384.0f + kStripH / 6.0f)));
    EXPECT_EQ(rot.ok->pos.y, static_cast<float>(static_cast<int>(384.0f + kStripH * BUTTONSOKANDCANCELINDENTY)));

    auto mouseMade = WithGuiPack<FAQ_SCREEN>(1);
        FAQ_SCREEN& mouse = *mouseMade;
    EXPECT_EQ(mouse.imageSize.x, kWindowW);
    EXPECT_EQ(mouse.first->pos.x, 512.0f - kWindowW / 4);
    EXPECT_EQ(mouse.first->pos.y, 384.0f);

    // The indent is zeroed so kind 2's OK lands on the exact centre, then the global is restored.
    const float saved = BUTTONSOKANDCANCELINDENTY;
    BUTTONSOKANDCANCELINDENTY = 0.0f;
    auto centredMade = WithGuiPack<FAQ_SCREEN>(2);
        FAQ_SCREEN& centred = *centredMade;
    EXPECT_EQ(centred.ok->pos.x, 512.0f);
    EXPECT_EQ(centred.ok->pos.y, 384.0f);
    BUTTONSOKANDCANCELINDENTY = saved;
}

// The shared font and both texts are swapped and restored by hand.
TEST_F(HelpPopUp, WithoutTurningItExplainsMovingNotTurning) {
    AddImage(chFAQ_MOUSE_2, 120, 60);  // tell the two mouse pictures apart by size
    WritePack();
    const std::string fontFile = WriteFont(16);
    VUZ::JFONT font(fontFile.c_str());
    VUZ::JFONT* savedFont = GAME::flowShared.comix;
    const char* savedTurn = chTEXT_FAQ_MOUSE;
    const char* savedMove = chTEXT_FAQ_MOUSE_ROTATION;
    GAME::flowShared.comix = &font;
    chTEXT_FAQ_MOUSE = "turn";
    chTEXT_FAQ_MOUSE_ROTATION = "move";

    for (int kind : {0, 1}) {
        auto made = WithGuiPack<FAQ_SCREEN>(kind);
        FAQ_SCREEN& f = *made;
        // 3.5 s is past the 3 s delay, so kinds 0 and 1 both draw.
        Pass(f, 3.5f);
        Drawn(f);
        const std::string text = GlyphsDrawn(engine.draws(), font.page->GetTexture());
        // Kind 0 writes both texts, turning first. Kind 1 shows the 120 × 60 picture and writes
        // only the moving text.
        if (kind == 0) {
            EXPECT_EQ(text, "turnmove");
        } else {
            EXPECT_EQ(f.first->imageSize.x, 120);
            EXPECT_EQ(f.first->imageSize.y, 60);
            EXPECT_EQ(text, "move");
        }
    }

    GAME::flowShared.comix = savedFont;
    chTEXT_FAQ_MOUSE = savedTurn;
    chTEXT_FAQ_MOUSE_ROTATION = savedMove;
}

}  // namespace
}  // namespace flow_test
