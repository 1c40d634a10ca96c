// The settings and options screens: copies edited and written only on OK,
// the result codes (also Enter / Esc), the sub-screens of the settings screen,
// and the colour swatches of the options screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "config/resource_values.h"
#include "engine/game.h"
#include "players/apply_resolution.h"
#include "players/choice_color.h"
#include "players/player_profile.h"
#include "players/puzzle_authors.h"
#include "players/puzzle_options_game.h"
#include "players/puzzle_resolution.h"
#include "players/puzzle_settings.h"
#include "players/screens_shared.h"
#include "players/chebox_text.h"
#include "screens_fixture.h"
#include "support/saved_values.h"
#include "widgets/button.h"
#include "widgets/button_act.h"
#include "widgets/button_check.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/slider.h"

namespace screens_test {
namespace {

using GAME::PUZZLE_OPTIONS_GAME;
using GAME::PUZZLE_SETTINGS;

// Builds a record whose fields the screens can detect. Color is the third swatch colour, so a
// known swatch starts selected. TotalScore is set to 777, a field no screen edits, so any write on
// OK that goes beyond the edited fields would show.
GAME::PUZZLE_PLAYER_PROFILE SampleRecord() {
    GAME::PUZZLE_PLAYER_PROFILE r;
    r.screen = GAME::SCREEN_MODE_XGA;
    r.Full = 0;
    r.fMusicVolume = 0.3f;
    r.fSoundVolume = 0.5f;
    r.Cursor = 1;
    r.FastCollector = 0;
    r.Color = kBackgrounds[2];
    r.TotalScore = 777;
    return r;
}

// Compares the records byte by byte, so "untouched" means every field and every padding byte still
// matches.
bool SameBytes(const GAME::PUZZLE_PLAYER_PROFILE& a, const GAME::PUZZLE_PLAYER_PROFILE& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class Settings : public ScreensTest {
protected:
    // The screen gets only "check.png" as an image name, the fixture's font, and the address of
    // rec. Everything it writes on OK lands in rec.
    std::unique_ptr<PUZZLE_SETTINGS> Make() {
        return std::make_unique<PUZZLE_SETTINGS>("", "", "", "check.png", "", "", font(), &rec);
    }
    // arg is passed through as Update's first parameter; the layout test sends kRelayout this way.
    static int Upd(PUZZLE_SETTINGS& s, int arg = 0) { return s.Update(arg, 0.0f); }
    int ClickOn(PUZZLE_SETTINGS& s, const JSPRITE& b) {
        // Click returns a pair, and its second member is taken as the code the screen returned for
        // the click. PressOn returns the code of a press alone, which is what the check boxes
        // react to.
        return Click(static_cast<int>(b.pos.x), static_cast<int>(b.pos.y), [&] { return Upd(s); }).second;
    }
    int PressOn(PUZZLE_SETTINGS& s, const JSPRITE& b) {
        return Press(static_cast<int>(b.pos.x), static_cast<int>(b.pos.y), [&] { return Upd(s); });
    }
    GAME::PUZZLE_PLAYER_PROFILE rec = SampleRecord();
};

// Every edit, then how the screen is left.
struct CloseCase {
    const char* name;
    int vk;          // 0: click the button instead
    bool ok;         // OK (or Enter) rather than Cancel (or Esc)
};

// 13 and 27 are the key codes the screens treat as Enter and Escape.
const CloseCase kCloseCases[] = {
    {"OkButton", 0, true},
    {"Enter", 13, true},
    {"CancelButton", 0, false},
    {"Escape", 27, false},
};

// Makes gtest print a case by its name, not by its raw bytes, in failure messages.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class SettingsClose : public Settings, public ::testing::WithParamInterface<CloseCase> {};

// Every edit returns its own result code and shows at once through the screen's getters. One plus
// step moves music from 0.3 to 0.31 and one minus step moves sound from 0.5 to 0.49, so a slider
// step is 0.01. The record stays byte-identical until the screen is closed.
TEST_P(SettingsClose, EditsCopiesReportsEachChangeAndWritesOnlyOnOk) {
    auto s = Make();
    const GAME::PUZZLE_PLAYER_PROFILE before = rec;
    EXPECT_EQ(ClickOn(*s, *s->musicSlider->plus), PUZZLE_SETTINGS::RES_MUSIC);
    EXPECT_FLOAT_EQ(s->GetMusicVolume(), 0.31f);
    EXPECT_EQ(ClickOn(*s, *s->soundSlider->minus), PUZZLE_SETTINGS::RES_SOUND);
    EXPECT_FLOAT_EQ(s->GetSoundVolume(), 0.49f);
    EXPECT_EQ(PressOn(*s, *s->cursorBox), PUZZLE_SETTINGS::RES_CURSOR);
    EXPECT_FALSE(s->GetCursorState());
    EXPECT_EQ(PressOn(*s, *s->fastBox), PUZZLE_SETTINGS::RES_FAST_COLLECTOR);
    EXPECT_TRUE(s->GetFastCollector());
    EXPECT_TRUE(SameBytes(rec, before)) << "the record waits for OK";

    const CloseCase& c = GetParam();
    int r = 0;
    // vk 0 means the OK or Cancel button is clicked; any other value sends that key.
    if (c.vk)
        r = Key(c.vk, [&] { return Upd(*s); });
    else
        r = ClickOn(*s, c.ok ? *s->ok : *s->cancel);
    EXPECT_EQ(r, c.ok ? PUZZLE_SETTINGS::RES_OK : PUZZLE_SETTINGS::RES_CANCEL);
    // On OK the four edited fields are written, while Color and TotalScore, which this screen does
    // not edit, keep their values. On Cancel or Esc not a single byte changes.
    if (c.ok) {
        EXPECT_FLOAT_EQ(rec.fMusicVolume, 0.31f);
        EXPECT_FLOAT_EQ(rec.fSoundVolume, 0.49f);
        EXPECT_EQ(rec.Cursor, 0);
        EXPECT_EQ(rec.FastCollector, 1);
        EXPECT_EQ(rec.Color, before.Color);
        EXPECT_EQ(rec.TotalScore, before.TotalScore);
    } else {
        EXPECT_TRUE(SameBytes(rec, before));
    }
}

// Each instance is named after its case, so a failure reads as the way the screen was closed.
INSTANTIATE_TEST_SUITE_P(Ways, SettingsClose, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 0.305 shows as 30 on the slider. Because the slider was never moved, OK writes back the exact
// 0.305 and not the 0.30 the slider shows.
TEST_F(Settings, UntouchedVolumeKeepsItsExactValueOnOk) {
    rec.fMusicVolume = 0.305f;
    auto s = Make();
    EXPECT_FLOAT_EQ(s->musicSlider->GetValue(), 30.0f);
    EXPECT_EQ(Key(13, [&] { return Upd(*s); }), PUZZLE_SETTINGS::RES_OK);
    EXPECT_EQ(rec.fMusicVolume, 0.305f);
}

// Two toggles bring the cursor box back to where it started. OK then leaves the whole record
// byte-identical, so writing back an unchanged flag must reproduce it exactly.
TEST_F(Settings, CursorToggledTwiceThenOkLeavesTheRecordAsItWas) {
    const GAME::PUZZLE_PLAYER_PROFILE before = rec;
    auto s = Make();
    EXPECT_EQ(PressOn(*s, *s->cursorBox), PUZZLE_SETTINGS::RES_CURSOR);
    EXPECT_EQ(PressOn(*s, *s->cursorBox), PUZZLE_SETTINGS::RES_CURSOR);
    EXPECT_EQ(Key(13, [&] { return Upd(*s); }), PUZZLE_SETTINGS::RES_OK);
    EXPECT_TRUE(SameBytes(rec, before));
}

// Clicking the mode button returns 0 and opens the resolution chooser, which takes all input while
// it is open. An Enter with no change only closes the chooser and returns 0. Only the next Enter
// reaches the screen as OK.
TEST_F(Settings, ChooserTakesTheKeysWhileOpenAndItsCodesArePassedOn) {
    auto s = Make();
    EXPECT_EQ(ClickOn(*s, *s->modeButton), 0);
    ASSERT_NE(s->Chooser(), nullptr);
    // The screen's own widgets are inert meanwhile.
    EXPECT_EQ(PressOn(*s, *s->cursorBox), 0);
    // The press on the cursor box was swallowed, so the cursor is still on.
    EXPECT_TRUE(s->GetCursorState());
    // Enter belongs to the chooser (no change: it closes), not to the screen.
    EXPECT_EQ(Key(13, [&] { return Upd(*s); }), 0);
    EXPECT_EQ(s->Chooser(), nullptr);
    EXPECT_EQ(Key(13, [&] { return Upd(*s); }), PUZZLE_SETTINGS::RES_OK);

    // Open again: the full-screen box gives 3, OK with a change -15.
    ClickOn(*s, *s->modeButton);
    GAME::PUZZLE_RESOLUTION* c = s->Chooser();
    ASSERT_NE(c, nullptr);
    GAME::CHEBOX_TEXT* full = c->FullScreenBox();
    // The full-screen box writes rec.Full right away, unlike every other setting on this screen,
    // which waits for OK.
    EXPECT_EQ(Press(full->pos.x, full->pos.y, [&] { return Upd(*s); }), PUZZLE_SETTINGS::RES_FULL_TOGGLED);
    EXPECT_EQ(rec.Full, 1);
    // OK after a change returns RES_APPLY_MODE and opens a confirmation inside the chooser, while
    // the chooser itself stays open.
    EXPECT_EQ(Click(static_cast<int>(c->ok->pos.x), static_cast<int>(c->ok->pos.y), [&] { return Upd(*s); }).second,
              PUZZLE_SETTINGS::RES_APPLY_MODE);
    EXPECT_NE(c->Confirmation(), nullptr);
    // Esc answers neither the confirmation nor the screen.
    EXPECT_EQ(Key(27, [&] { return Upd(*s); }), 0);
    // The chooser is still the same object, open behind its confirmation.
    EXPECT_EQ(s->Chooser(), c);
}

// The screen starts at x 512. Changing the resolution and updating normally leaves it there. Only
// an Update that carries kRelayout recentres it on the new screen centre, and it moves the open
// chooser with it.
TEST_F(Settings, AfterANewModeTheScreenLaysItselfOutAgainOnRequest) {
    auto s = Make();
    ClickOn(*s, *s->modeButton);
    ASSERT_NE(s->Chooser(), nullptr);
    EXPECT_EQ(s->pos.x, 512.0f);
    engine().game()->ChangeResolution(1440, 900, false);
    EXPECT_EQ(Upd(*s), 0);
    EXPECT_EQ(s->pos.x, 512.0f) << "no new layout without being asked";
    EXPECT_EQ(Upd(*s, PUZZLE_SETTINGS::kRelayout), 0);
    EXPECT_EQ(s->pos.x, static_cast<float>(CentreX()));
    EXPECT_EQ(s->pos.y, static_cast<float>(CentreY()));
    EXPECT_EQ(s->Chooser()->pos.x, static_cast<float>(CentreX())) << "the open chooser follows";
}

// While the credits are open, the settings widgets are blocked: a plus click returns 0 and music
// stays at 0.3. Esc is ignored; only Enter closes the credits, and it returns 0. After that, Esc
// reaches the screen and returns RES_CANCEL.
TEST_F(Settings, CreditsScreenClosesWithEnterOnlyAndBlocksTheScreen) {
    auto s = Make();
    ClickOn(*s, *s->creditsButton);
    ASSERT_NE(s->Credits(), nullptr);
    EXPECT_EQ(s->Chooser(), nullptr);
    EXPECT_EQ(ClickOn(*s, *s->musicSlider->plus), 0);
    EXPECT_FLOAT_EQ(s->GetMusicVolume(), 0.3f);
    EXPECT_EQ(Key(27, [&] { return Upd(*s); }), 0);
    EXPECT_NE(s->Credits(), nullptr) << "Esc does not close the credits";
    EXPECT_EQ(Key(13, [&] { return Upd(*s); }), 0);
    EXPECT_EQ(s->Credits(), nullptr);
    EXPECT_EQ(Key(27, [&] { return Upd(*s); }), PUZZLE_SETTINGS::RES_CANCEL);
}

// With a null record the screen shows default values, such as 0.3 for music, and OK still returns
// RES_OK even though there is no record to write into.
TEST_F(Settings, ANullRecordShowsDefaultsAndOkWritesNothing) {
    PUZZLE_SETTINGS s("", "", "", "check.png", "", "", font(), nullptr);
    EXPECT_FLOAT_EQ(s.GetMusicVolume(), 0.3f);
    EXPECT_EQ(Key(13, [&] { return Upd(s); }), PUZZLE_SETTINGS::RES_OK);
}

class Options : public ScreensTest {
protected:
    static int Upd(PUZZLE_OPTIONS_GAME& o) { return o.Update(0, 0.0f); }
    // button selects the mouse button: 1 by default, and 2 for the right button in the swatch
    // test.
    int PressSwatch(PUZZLE_OPTIONS_GAME& o, int i, int button = 1) {
        const JBUTTON* sw = o.colors->swatches[i];
        return Press(static_cast<int>(sw->pos.x), static_cast<int>(sw->pos.y), [&] { return Upd(o); }, button);
    }
    GAME::PUZZLE_PLAYER_PROFILE rec = SampleRecord();
};

// rec.Color is kBackgrounds[2], so swatch 2 starts selected. Either mouse button picks a swatch
// and GetColor follows at once, but rec.Color changes only when OK is clicked.
TEST_F(Options, SwatchesChooseTheColourWithEitherButtonAndOkWritesIt) {
    PUZZLE_OPTIONS_GAME o(&rec);
    EXPECT_EQ(o.colors->Selected(), 2);
    EXPECT_EQ(PressSwatch(o, 0), PUZZLE_OPTIONS_GAME::RES_COLOR);
    EXPECT_EQ(o.GetColor(), kBackgrounds[0]);
    EXPECT_EQ(PressSwatch(o, 3, 2), PUZZLE_OPTIONS_GAME::RES_COLOR) << "a right press chooses too";
    EXPECT_EQ(o.GetColor(), kBackgrounds[3]);
    EXPECT_EQ(o.colors->Selected(), 3);
    EXPECT_EQ(rec.Color, kBackgrounds[2]) << "the record waits for OK";
    const auto r = Click(static_cast<int>(o.ok->pos.x), static_cast<int>(o.ok->pos.y), [&] { return Upd(o); });
    EXPECT_EQ(r.second, PUZZLE_OPTIONS_GAME::RES_OK);
    EXPECT_EQ(rec.Color, kBackgrounds[3]);
}

// Each pass builds a new screen over the same record and makes three edits: a colour, one music
// step and a cursor toggle. Both ways out must discard all three.
TEST_F(Options, CancelOrEscapeLeaveTheRecordUntouched) {
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancel");
        const GAME::PUZZLE_PLAYER_PROFILE before = rec;
        PUZZLE_OPTIONS_GAME o(&rec);
        EXPECT_EQ(PressSwatch(o, 1), PUZZLE_OPTIONS_GAME::RES_COLOR);
        const JSPRITE& plus = *o.musicSlider->plus;
        EXPECT_EQ(Click(static_cast<int>(plus.pos.x), static_cast<int>(plus.pos.y), [&] { return Upd(o); }).second,
                  PUZZLE_OPTIONS_GAME::RES_MUSIC);
        EXPECT_FLOAT_EQ(o.GetMusicVolume(), 0.31f);
        EXPECT_EQ(Press(static_cast<int>(o.cursorBox->pos.x), static_cast<int>(o.cursorBox->pos.y),
                        [&] { return Upd(o); }),
                  PUZZLE_OPTIONS_GAME::RES_CURSOR);
        int r = 0;
        if (esc)
            r = Key(27, [&] { return Upd(o); });
        else
            r = Click(static_cast<int>(o.cancel->pos.x), static_cast<int>(o.cancel->pos.y), [&] { return Upd(o); })
                    .second;
        EXPECT_EQ(r, PUZZLE_OPTIONS_GAME::RES_CANCEL);
        EXPECT_TRUE(SameBytes(rec, before));
    }
}

// Enter writes sound (0.49), cursor and colour together. Music was not touched and stays 0.3, and
// FastCollector is left alone.
TEST_F(Options, EnterWritesVolumesCursorAndColour) {
    PUZZLE_OPTIONS_GAME o(&rec);
    const JSPRITE& minus = *o.soundSlider->minus;
    EXPECT_EQ(Click(static_cast<int>(minus.pos.x), static_cast<int>(minus.pos.y), [&] { return Upd(o); }).second,
              PUZZLE_OPTIONS_GAME::RES_SOUND);
    Press(static_cast<int>(o.cursorBox->pos.x), static_cast<int>(o.cursorBox->pos.y), [&] { return Upd(o); });
    PressSwatch(o, 1);
    EXPECT_EQ(Key(13, [&] { return Upd(o); }), PUZZLE_OPTIONS_GAME::RES_OK);
    EXPECT_FLOAT_EQ(rec.fSoundVolume, 0.49f);
    EXPECT_FLOAT_EQ(rec.fMusicVolume, 0.3f);
    EXPECT_EQ(rec.Cursor, 0);
    EXPECT_EQ(rec.Color, kBackgrounds[1]);
    EXPECT_EQ(rec.FastCollector, 0) << "not on this screen";
}

// A colour that is not in kBackgrounds selects swatch 0 for display. Without a swatch press, OK
// still writes back the record's own colour, not kBackgrounds[0].
TEST_F(Options, AnUnknownRecordColourSelectsTheFirstSwatchAndOkKeepsIt) {
    rec.Color = static_cast<int>(0xFF123456u);
    PUZZLE_OPTIONS_GAME o(&rec);
    EXPECT_EQ(o.colors->Selected(), 0);
    EXPECT_EQ(Key(13, [&] { return Upd(o); }), PUZZLE_OPTIONS_GAME::RES_OK);
    EXPECT_EQ(rec.Color, static_cast<int>(0xFF123456u));
}

using ColourSwatches = ScreensTest;

// Swatch i sits at x = 300 + 95 i from the SetPos point, so swatch 3 is at 585. In the draw log
// each swatch is followed by its chip. The shadow appears only once, just before the selected
// swatch (1 here).
TEST_F(ColourSwatches, StandNinetyFivePixelsApartAndDrawTheShadowUnderTheSelectedOne) {
    GAME::CHOICE_COLOR row(kBackgrounds[1]);
    row.SetPos(300, 500);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(row.swatches[i]->pos.x, 300.0f + 95.0f * i);
        EXPECT_EQ(row.swatches[i]->pos.y, 500.0f);
    }
    engine().OpenOverlay();
    row.Render();
    engine().CloseOverlay();
    // Texture handles are read after rendering and used to name each draw call in the log.
    const unsigned long swatchTex[4] = {row.swatches[0]->GetTexture(), row.swatches[1]->GetTexture(),
                                        row.swatches[2]->GetTexture(), row.swatches[3]->GetTexture()};
    std::vector<std::string> order;
    std::vector<uint32_t> chipColours;
    for (const platform::DrawCall& d : engine().draws()) {
        if (d.texture == row.shadow->GetTexture()) order.push_back("shadow");
        for (int i = 0; i < 4; ++i)
            if (d.texture == swatchTex[i]) order.push_back("swatch" + std::to_string(i));
        if (d.texture == row.chip->GetTexture()) {
            order.push_back("chip");
            // Each chip's first vertex carries its colour, which must equal the kBackgrounds entry
            // for that swatch index.
            chipColours.push_back(d.vertices[0].color);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"swatch0", "chip", "shadow", "swatch1", "chip", "swatch2", "chip",
                                               "swatch3", "chip"}));
    ASSERT_EQ(chipColours.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(chipColours[i], static_cast<uint32_t>(kBackgrounds[i])) << i;
}

// A press at 300 + 47 + 1 = 348 returns -1. A press at (520, 530), 30 pixels right of and below
// the third swatch's point at (490, 500), returns 2 and selects that swatch.
TEST_F(ColourSwatches, PressOutsideEverySwatchChoosesNothing) {
    GAME::CHOICE_COLOR row(kBackgrounds[0]);
    row.SetPos(300, 500);
    EXPECT_EQ(Press(300 + 95 / 2 + 1, 500, [&] { return row.Update(); }), -1) << "between two swatches";
    EXPECT_EQ(Press(300 + 95 * 2 + 30, 530, [&] { return row.Update(); }), 2) << "inside the third, near its corner";
    EXPECT_EQ(row.Selected(), 2);
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// The two labels are set to "CC" and "QQ" so that their glyphs can be picked out of the draw log
// by letter. The vertical middle of each label's glyph quads must equal the y of its box.
TEST_F(Settings, EachBoxLabelIsCentredOnItsBoxsRow) {
    testsupport::SavedValues saved;
    saved.Set(chTEXT_SETTINGS_GAME_CURSOR, "CC");
    saved.Set(chTEXT_SETTINGS_GAME_FAST_COLLECTOR, "QQ");
    GAME::screensShared.comix = font();
    auto s = Make();
    engine().OpenOverlay();
    engine().ClearDraws();
    s->Render(0);
    engine().CloseOverlay();
    // The vertical middle of the glyphs of one letter of the test font.
    auto middle = [&](char letter) {
        float top = 1e9f, bottom = -1e9f;
        for (const platform::DrawCall& d : engine().draws()) {
            if (d.texture != static_cast<platform::TextureHandle>(font()->page->GetTexture())) continue;
            // A glyph is identified by the u coordinate of its first vertex: times 128 and
            // rounded, it gives the character code in the test font.
            if (std::lround(d.vertices[0].u * 128.0f) != letter) continue;
            for (const platform::Vertex& v : d.vertices) top = std::min(top, v.y), bottom = std::max(bottom, v.y);
        }
        return (top + bottom) / 2;
    };
    EXPECT_EQ(middle('C'), s->cursorBox->pos.y);
    EXPECT_EQ(middle('Q'), s->fastBox->pos.y) << "the fast-collector label floats off its box";
}

// With no sub-screen open, the darkening sprite is drawn first, then the screen window and its OK
// button once each. With the chooser open, the darkening still comes first, but the screen and its
// OK are not drawn at all, only the chooser.
TEST_F(Settings, AnOpenSubScreenIsDrawnAloneOverTheDarkening) {
    JSPRITE dark("window.png");
    GAME::screensShared.blackTranslucent = &dark;
    GAME::screensShared.comix = font();
    auto s = Make();
    auto draw = [&] {
        engine().OpenOverlay();
        engine().ClearDraws();  // the scene copy is not ours
        s->Render(0);
        engine().CloseOverlay();
    };
    draw();
    ASSERT_FALSE(engine().draws().empty());
    EXPECT_EQ(engine().draws().front().texture, static_cast<platform::TextureHandle>(dark.GetTexture()));
    EXPECT_EQ(DrawsWith(s->GetTexture()), 1);
    EXPECT_EQ(DrawsWith(s->ok->GetTexture()), 1);

    ClickOn(*s, *s->modeButton);
    ASSERT_NE(s->Chooser(), nullptr);
    draw();
    EXPECT_EQ(engine().draws().front().texture, static_cast<platform::TextureHandle>(dark.GetTexture()));
    EXPECT_EQ(DrawsWith(s->GetTexture()), 0);
    EXPECT_EQ(DrawsWith(s->ok->GetTexture()), 0);
    EXPECT_EQ(DrawsWith(s->Chooser()->GetTexture()), 1);

    // After OK with a change the confirmation is drawn on top, with its count.
    GAME::PUZZLE_RESOLUTION* c = s->Chooser();
    // Pressing the system box counts as a change, so Enter returns RES_APPLY_MODE and opens the
    // confirmation. The confirmation is drawn last, ending with its cancel button, and its text
    // includes 15.
    Press(c->SystemBox()->pos.x, c->SystemBox()->pos.y, [&] { return Upd(*s); });
    EXPECT_EQ(Key(13, [&] { return Upd(*s); }), PUZZLE_SETTINGS::RES_APPLY_MODE);
    ASSERT_NE(c->Confirmation(), nullptr);
    draw();
    EXPECT_EQ(engine().draws().back().texture,
              static_cast<platform::TextureHandle>(c->Confirmation()->cancel->GetTexture()));
    EXPECT_NE(TextDrawn().find(u"15"), std::u16string::npos);
    // Resets the shared screen resources so that no later test keeps pointers to the local sprite
    // and font.
    GAME::screensShared = GAME::SCREENS_SHARED();
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

struct VolumeCase {
    const char* name;
    float volume;
    float shown;  // the slider's value
};

const VolumeCase kVolumes[] = {
    {"ThreeTenthsAndAHalfShowsThirty", 0.305f, 30.0f},
    {"JustBelowAWholePercentShowsTheOneBelow", 0.4199f, 41.0f},
    {"FiftyThreeStaysFiftyThree", 0.53f, 53.0f},
    {"FiftyNineStaysFiftyNine", 0.59f, 59.0f},
    {"Silent", 0.0f, 0.0f},
    {"Full", 1.0f, 100.0f},
    {"AboveOneShowsFull", 1.5f, 100.0f},
    {"NotANumberShowsSilent", std::nanf(""), 0.0f},
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }

class SettingsVolume : public Settings, public ::testing::WithParamInterface<VolumeCase> {};

// The settings screen and the options screen must show the same slider value. OK on the untouched
// slider writes back the volume bit for bit. memcmp is used so that the NaN case, which never
// compares equal, is checked too.
TEST_P(SettingsVolume, SliderShowsTheWholePercentAndOkKeepsTheUntouchedValue) {
    rec.fSoundVolume = GetParam().volume;
    auto s = Make();
    EXPECT_FLOAT_EQ(s->soundSlider->GetValue(), GetParam().shown);
    PUZZLE_OPTIONS_GAME o(&rec);
    EXPECT_FLOAT_EQ(o.soundSlider->GetValue(), GetParam().shown);
    EXPECT_EQ(Key(13, [&] { return Upd(*s); }), PUZZLE_SETTINGS::RES_OK);
    EXPECT_EQ(std::memcmp(&rec.fSoundVolume, &GetParam().volume, sizeof(float)), 0);
}

INSTANTIATE_TEST_SUITE_P(Volumes, SettingsVolume, ::testing::ValuesIn(kVolumes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// The constructor points the shared big and comix fonts at the test font. It also replaces ten
// credits texts with short markers and keeps each old pointer in saved. The destructor puts the
// old texts back for later tests.
class Credits : public ScreensTest {
protected:
    Credits() {
        GAME::screensShared.big = font();
        GAME::screensShared.comix = font();
        const char** texts[] = {&chTEXT_AUTHORS_HEADER,          &chTEXT_AUTHORS_COMPANY_1,
                                &chTEXT_AUTHORS_ARTIST,          &chTEXT_AUTHORS_ARTIST_NAME,
                                &chTEXT_AUTHORS_COMPANY_2,       &chTEXT_AUTHORS_PROGRAMMER,
                                &chTEXT_AUTHORS_PROGRAMMER_NAME, &chTEXT_AUTHORS_MANAGER,
                                &chTEXT_AUTHORS_MANAGER_NAME,    &chTEXT_COPYRIGHT1};
        const char* values[] = {"H", "C1", "A", "a", "C2", "P", "p", "M", "m", "(c)"};
        for (size_t i = 0; i < std::size(texts); ++i) {
            saved.emplace_back(texts[i], *texts[i]);
            *texts[i] = values[i];
        }
    }
    ~Credits() override {
        for (auto& [where, value] : saved) *where = value;
    }
    // Renders the credits alone inside an overlay and returns only the text drawn in that frame.
    std::u16string Drawn(GAME::PUZZLE_AUTHORS& a) {
        engine().OpenOverlay();
        engine().ClearDraws();
        a.Render(0);
        engine().CloseOverlay();
        return TextDrawn();
    }
    std::vector<std::pair<const char**, const char*>> saved;
};

// Esc returns 0 and leaves the credits open; Enter and a click on OK both return 1.
TEST_F(Credits, ClosesWithOkOrEnterOnly) {
    GAME::PUZZLE_AUTHORS a;
    auto update = [&] { return a.Update(0, 0.0f); };
    EXPECT_EQ(Key(27, update), 0);
    EXPECT_EQ(Key(13, update), 1);
    EXPECT_EQ(Click(static_cast<int>(a.ok->pos.x), static_cast<int>(a.ok->pos.y), update).second, 1);
}

TEST_F(Credits, DrawsTheTextsInOrderAndTheCopyrightOnlyWhenConfigured) {
    GAME::PUZZLE_AUTHORS a;
    EXPECT_EQ(Drawn(a), u"HC1AaC2PpMm(c)");
    chTEXT_COPYRIGHT1 = "";
    EXPECT_EQ(Drawn(a), u"HC1AaC2PpMm");
}

}  // namespace
}  // namespace screens_test
