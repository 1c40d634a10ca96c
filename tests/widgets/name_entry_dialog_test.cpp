// The name-entry dialog: confirming, cancelling, focus and layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/resource_values.h"
#include "controls_fixture.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "support/saved_values.h"
#include "support/temp_folder.h"
#include "support/wav_maker.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/name_entry_dialog.h"
#include "widgets/sprite.h"
#include "widgets/text_box.h"

namespace controls_test {
namespace {

constexpr int kEnter = 13, kEscape = 27;

class NameEntryTest : public ControlsTest {
protected:
    void SetUp() override {
        WriteImage("window.png", 720, 320);
        WriteImage("ok.png", 224, 56);
        WriteImage("cancel.png", 224, 56);
        WriteImage("edit.png", 400, 51);
        saved_.Set(chWINDOWMINI, "window.png");
        saved_.Set(chBUTTON_OK, "ok.png");
        saved_.Set(chBUTTON_CANCEL, "cancel.png");
        saved_.Set(chTEXT_NEW_PLAYER_HEADER, "Hi%%");
        saved_.Set(chTEXT_NEW_PLAYER_PLEASE, "Name");
        font = std::make_unique<VUZ::JFONT>(WriteFont(30).c_str());
        dialog = std::make_unique<VUZ::JDIALOGEDIT>("", "", "edit.png", font.get());
        dialog->Render(0);  // moves to the screen centre (512, 384)
    }
    void TearDown() override {
        dialog.reset();
        font.reset();
        saved_.Restore();
    }
    // One key pressed in its own pass and released; the dialog's result in
    // the pass of the press.
    int Key(int vk, const wchar_t* text = nullptr) {
        KeyDown(vk, text);
        const int r = dialog->Update(0, 0.0f);
        EndFrame();
        KeyUp(vk);
        dialog->Update(0, 0.0f);
        EndFrame();
        return r;
    }
    void TypeText(const wchar_t* s) {
        for (; *s; ++s) {
            const wchar_t one[2] = {*s, 0};
            Key('A', one);
        }
    }
    // A left press and release at a point; the results of both passes.
    int ClickAt(int x, int y) {
        MoveTo(x, y);
        LeftDown();
        int r = dialog->Update(0, 0.0f);
        EndFrame();
        LeftUp();
        r += dialog->Update(0, 0.0f);
        EndFrame();
        return r;
    }
    int ClickOn(const JBUTTONMAP4& b) { return ClickAt(static_cast<int>(b.pos.x), static_cast<int>(b.pos.y)); }
    std::string Taken() {
        std::unique_ptr<char[]> name(dialog->enteredName);
        dialog->enteredName = nullptr;
        return name ? name.get() : "(none)";
    }

    std::unique_ptr<VUZ::JFONT> font;
    std::unique_ptr<VUZ::JDIALOGEDIT> dialog;

private:
    testsupport::SavedValues saved_;
};

TEST_F(NameEntryTest, LayoutAroundTheScreenCentre) {
    EXPECT_FLOAT_EQ(dialog->pos.x, 512.0f);
    EXPECT_FLOAT_EQ(dialog->pos.y, 384.0f);
    // Buttons meet on the centre line, 20 px above the window's lower edge.
    EXPECT_FLOAT_EQ(dialog->ok->pos.x, 512 - 28);
    EXPECT_FLOAT_EQ(dialog->cancel->pos.x, 512 + 28);
    EXPECT_FLOAT_EQ(dialog->ok->pos.y, 384 + 160 - 20);
    // The 400-wide text box is centred, its middle 50 px below the centre.
    EXPECT_FLOAT_EQ(dialog->textBox->x, 312.0f);
    EXPECT_FLOAT_EQ(dialog->textBox->y, 408.0f);
    EXPECT_EQ(dialog->textBox->maxLength, 12);
}

TEST_F(NameEntryTest, EnterConfirmsTheTypedName) {
    TypeText(L"Bob7");
    EXPECT_EQ(Key(kEnter), 1);
    EXPECT_EQ(Taken(), "Bob7");
    EXPECT_EQ(dialog->textBox->text, L"");
    EXPECT_EQ(dialog->textBox->caret.position, 0);
}

// A name typed faster than the passes (an auto-type tool on a slow machine):
// all its keys and the Enter after it come before the first pass. The box
// takes every letter up to its limit, in order, before Enter confirms, and
// what was typed after Enter is in no name. As the dialog's owner does, the
// dialog is not updated after its result.
TEST_F(NameEntryTest, ANameTypedAtOnceArrivesWholeBeforeEnter) {
    constexpr int kBackspace = 8;
    struct Case {
        const char* what;
        std::wstring typed;  // \b Backspace, \n Enter
        std::string name;
    } cases[] = {
        {"a name", L"Maximilian\n", "Maximilian"},
        {"past the box's limit", L"abcdefghijklmnop\n", "abcdefghijk"},
        {"with Backspace", L"Bobb\bx\n", "Bobx"},
        {"letters after Enter", L"Al\nxyz", "Al"},
    };
    for (const Case& c : cases) {
        dialog->textBox->DelAllElement();
        for (wchar_t ch : c.typed) {
            const wchar_t one[2] = {ch, 0};
            const int vk = ch == L'\b' ? kBackspace : ch == L'\n' ? kEnter : 'A';
            KeyDown(vk, vk == 'A' ? one : nullptr);
            KeyUp(vk);
        }
        int result = 0, passes = 0;
        for (; passes < 100 && (input()->Waiting() > 0 || input()->Event()); ++passes) {
            if (result == 0) result = dialog->Update(0, 0.0f);
            EndFrame();
        }
        EXPECT_EQ(result, 1) << c.what;
        EXPECT_EQ(Taken(), c.name) << c.what;
        EXPECT_EQ(dialog->textBox->text, L"") << c.what;
    }
}

TEST_F(NameEntryTest, OkButtonConfirmsAndAnEmptyNameCancels) {
    EXPECT_EQ(ClickOn(*dialog->ok), -1);
    EXPECT_EQ(Taken(), "(none)");
    ClickAt(400, 430);  // the box takes the focus back
    TypeText(L"\u0416\u0435\u043D\u044F");
    EXPECT_EQ(ClickOn(*dialog->ok), 1);
    EXPECT_EQ(Taken(), "\xD0\x96\xD0\xB5\xD0\xBD\xD1\x8F");
}

TEST_F(NameEntryTest, CancelAndEscapeEmptyTheBox) {
    TypeText(L"Al");
    EXPECT_EQ(Key(kEscape), -1);
    EXPECT_EQ(dialog->textBox->text, L"");
    ClickAt(400, 430);
    TypeText(L"Al");
    EXPECT_EQ(ClickOn(*dialog->cancel), -1);
    EXPECT_EQ(dialog->textBox->text, L"");
    EXPECT_EQ(Taken(), "(none)");
}

TEST_F(NameEntryTest, WithoutFocusTypingIsIgnoredButEnterStillActs) {
    TypeText(L"Al");
    EXPECT_EQ(ClickAt(100, 100), 0);
    EXPECT_FALSE(dialog->textBox->focused);
    TypeText(L"x");
    EXPECT_EQ(dialog->textBox->text, L"Al");
    EXPECT_EQ(Key(kEnter), 1);
    EXPECT_EQ(Taken(), "Al");
}

TEST_F(NameEntryTest, HeaderAndPromptAreDrawnOnlyInTheFontsTheOwnerGives) {
    TypeText(L"Z");
    // Not given: no other font stands in, only the box's letters are drawn.
    engine.ClearDraws();
    dialog->Render(0);
    EXPECT_EQ(GlyphsDrawn(engine.draws(), font->page->GetTexture()).substr(0, 1), u"Z");
    EXPECT_EQ(engine.draws()[0].texture, dialog->GetTexture());

    VUZ::JFONT big(WriteFont(30).c_str());
    VUZ::JFONT comix(WriteFont(30).c_str());
    big.SetColor(0x11223344);
    dialog->headerFont = &big;
    dialog->promptFont = &comix;
    engine.ClearDraws();
    dialog->Render(0);
    const auto& draws = engine.draws();
    // The configured texts are formats ("%%" shows one sign).
    EXPECT_EQ(GlyphsDrawn(draws, big.page->GetTexture()), u"Hi%");
    EXPECT_EQ(GlyphsDrawn(draws, comix.page->GetTexture()), u"Name");
    EXPECT_EQ(GlyphsDrawn(draws, font->page->GetTexture()).substr(0, 1), u"Z");
    // Window, header, prompt, then OK, Cancel and the box.
    std::vector<unsigned long> order;
    for (const auto& d : draws)
        if (order.empty() || order.back() != d.texture) order.push_back(d.texture);
    ASSERT_GE(order.size(), 6u);
    EXPECT_EQ(order[0], dialog->GetTexture());
    EXPECT_EQ(order[1], big.page->GetTexture());
    EXPECT_EQ(order[2], comix.page->GetTexture());
    EXPECT_EQ(order[3], dialog->ok->GetTexture());
    EXPECT_EQ(order[4], dialog->cancel->GetTexture());
    // Both centred on the window's centre line in the main text colour:
    // "Hi%" is 3 x (10 + 7) wide, lines 30 high; the window is 320 high.
    const platform::DrawCall* first = nullptr;
    for (const auto& d : draws)
        if (d.texture == big.page->GetTexture() && !first) first = &d;
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->vertices[0].x, 512 - 25);
    EXPECT_FLOAT_EQ(first->vertices[0].y, static_cast<int>(384 - 0.33f * 320 + 50) - 15);
    EXPECT_EQ(first->vertices[0].color, static_cast<uint32_t>(C_FONT_MAIN_COLOR));
    EXPECT_EQ(big.align, 1);
}

TEST_F(NameEntryTest, ButtonSoundPlaysOnEveryResultOnlyWhenGiven) {
    VUZ::ST_SS* sounds = engine.game()->GetSoundSystem();
    if (!sounds || !sounds->IsOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    // Without a sound every result still comes.
    TypeText(L"Al");
    EXPECT_EQ(Key(kEscape), -1);

    testsupport::WriteFile("click.wav", testsupport::MakeWav(2205, 50));
    std::unique_ptr<VUZ::ST_A> click(sounds->GetSound("click.wav"));
    ASSERT_TRUE(click && click->Loaded());
    click->setRepeat(true);
    dialog->clickSound = click.get();
    // A repeating sound: every start takes a further channel while the
    // earlier ones still play, so each start shows as a new channel.
    int channel = click->Channel();
    ASSERT_EQ(channel, -1);
    auto started = [&]() {
        const int now = click->Channel();
        const bool changed = now != channel && now >= 0;
        channel = now;
        return changed;
    };
    TypeText(L"Bo");
    EXPECT_FALSE(started());  // typing is silent
    EXPECT_EQ(Key(kEnter), 1);
    EXPECT_TRUE(started());
    EXPECT_EQ(Taken(), "Bo");
    EXPECT_EQ(ClickOn(*dialog->ok), -1);  // empty: still the button sound
    EXPECT_TRUE(started());
    EXPECT_EQ(ClickOn(*dialog->cancel), -1);
    EXPECT_TRUE(started());
    EXPECT_EQ(Key(kEscape), -1);
    EXPECT_TRUE(started());
}

}  // namespace
}  // namespace controls_test
