// The one-line text box: typing, refused characters, the length limit, the
// caret by keys and mouse, focus and drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/resource_values.h"
#include "controls_fixture.h"
#include "widgets/font.h"
#include "widgets/sprite.h"
#include "widgets/text_box.h"

namespace controls_test {
namespace {

constexpr int kShift = 16, kEnter = 13, kBackspace = 8, kDelete = 46, kLeft = 37, kRight = 39;

// The box at (100, 200), 400 wide, with cells of 30: it holds 11 characters.
class TextBoxTest : public ControlsTest {
protected:
    void SetUp() override {
        WriteImage("edit.png", 400, 51);
        font = std::make_unique<VUZ::JFONT>(WriteFont(30).c_str());
        box = std::make_unique<JTEXTBOX>("edit.png", font.get());
        box->SetWidth(400);
        box->SetPos(100.0f, 200.0f);
    }
    // One key pressed in its own pass and released; the update's result.
    int Type(int vk, const wchar_t* text = nullptr) {
        KeyDown(vk, text);
        const int r = box->Update(0, 0.0f);
        EndFrame();
        KeyUp(vk);
        box->Update(0, 0.0f);
        EndFrame();
        return r;
    }
    int TypeText(const wchar_t* s) {
        int r = 0;
        for (; *s; ++s) {
            const wchar_t one[2] = {*s, 0};
            r = Type('A', one);
        }
        return r;
    }
    void Click(int x, int y) {
        MoveTo(x, y);
        LeftDown();
        box->Update(0, 0.0f);
        EndFrame();
        LeftUp();
        box->Update(0, 0.0f);
        EndFrame();
    }

    std::unique_ptr<VUZ::JFONT> font;
    std::unique_ptr<JTEXTBOX> box;
};

TEST_F(TextBoxTest, TakesElevenCharactersOfTwelveCells) {
    EXPECT_EQ(box->cellWidth, 30);
    EXPECT_EQ(box->maxLength, 12);
    EXPECT_EQ(TypeText(L"abcdefghijk"), 1);
    EXPECT_EQ(box->text, L"abcdefghijk");
    EXPECT_EQ(Type('L', L"l"), 1);
    EXPECT_EQ(box->text, L"abcdefghijk");
    EXPECT_EQ(box->caret.position, 11);
}

// Keys typed quickly bring several characters in one pass: the box takes
// them in order up to its limit (11 here), each taken or refused as it would
// be alone, and the caret ends after the last one taken.
TEST_F(TextBoxTest, APassOfSeveralCharactersFillsTheBoxUpToItsLimit) {
    struct Case {
        const char* what;
        const wchar_t* before;
        int caretBack;  // Left presses before the passes
        std::vector<const wchar_t*> passes;
        const wchar_t* after;
        int caret;
    } cases[] = {
        {"passes the limit", L"abcdefghi", 0, {L"jklmn"}, L"abcdefghijk", 11},
        {"one short of the limit", L"abcdefghij", 0, {L"klmno"}, L"abcdefghijk", 11},
        {"at the limit", L"abcdefghijk", 0, {L"lmnop"}, L"abcdefghijk", 11},
        {"passes in a row", L"", 0, {L"abcde", L"fghij", L"klmno"}, L"abcdefghijk", 11},
        {"refused ones between", L"ab", 0, {L"c/d*e"}, L"abcde", 5},
        {"at the caret", L"abcdefghi", 7, {L"XYZ"}, L"abXYcdefghi", 4},
    };
    for (const Case& c : cases) {
        box->DelAllElement();
        TypeText(c.before);
        for (int i = 0; i < c.caretBack; ++i) Type(kLeft);
        for (const wchar_t* pass : c.passes) EXPECT_EQ(Type('A', pass), 1) << c.what;
        EXPECT_EQ(box->text, c.after) << c.what;
        EXPECT_EQ(box->caret.position, c.caret) << c.what;
    }
}

struct TypedCase {
    const char* name;
    const wchar_t* typed;
    const wchar_t* kept;  // what goes in
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedCharacter : public TextBoxTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedCharacter, IsTakenOnlyWhenAllowed) {
    TypeText(L"ab");
    EXPECT_EQ(Type('X', GetParam().typed), 1);
    EXPECT_EQ(box->text, L"ab" + std::wstring(GetParam().kept));
}

const TypedCase kTypedCases[] = {
    {"Letter", L"z", L"z"},
    {"Digit", L"7", L"7"},
    {"Apostrophe", L"'", L"'"},
    {"QuotationMark", L"\"", L"\""},
    {"CyrillicLetter", L"\u042F", L"\u042F"},
    {"AccentedLetter", L"\u00E9", L"\u00E9"},
    {"Space", L" ", L""},
    {"Percent", L"%", L""},
    {"Dot", L".", L""},
    {"Slash", L"/", L""},
    {"Backslash", L"\\", L""},
    {"Colon", L":", L""},
    {"Tilde", L"~", L""},
    {"NextLineControl", L"\u0085", L""},
    {"IntroducerControl", L"\u009B", L""},
    {"LoneHighSurrogate", L"\xD800", L""},
    {"LoneLowSurrogate", L"\xDFFF", L""},
    {"TwoCharactersOfOnePass", L"a/", L"a"},  // each judged alone
    {"Nothing", L"", L""},
};

INSTANTIATE_TEST_SUITE_P(Characters, TypedCharacter, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextBoxTest, EveryForbiddenSymbolIsRefused) {
    ASSERT_EQ(C_FORBIDDEN_SYMBOLS.size(), 31u);
    for (wchar_t c : C_FORBIDDEN_SYMBOLS) {
        box->typed = std::wstring(1, c);
        EXPECT_FALSE(box->IsAcceptable()) << static_cast<int>(c);
    }
    for (wchar_t c = 1; c < 0x20; ++c) {
        box->typed = std::wstring(1, c);
        EXPECT_FALSE(box->IsAcceptable()) << static_cast<int>(c);
    }
}

TEST_F(TextBoxTest, KeysThatTypeNothingAndEditingKeys) {
    TypeText(L"ab");
    EXPECT_EQ(Type(kShift), 1);
    EXPECT_EQ(Type(kEnter), 1);
    EXPECT_EQ(Type(kRight), 1);
    EXPECT_EQ(box->text, L"ab");
    EXPECT_EQ(Type(kDelete), 3);  // at the end: nothing to delete
    EXPECT_EQ(box->text, L"ab");
    EXPECT_EQ(Type(kLeft), 1);
    EXPECT_EQ(Type(kLeft), 1);
    EXPECT_EQ(box->caret.position, 0);
    EXPECT_EQ(Type(kBackspace), 2);  // at the start: nothing to delete
    EXPECT_EQ(box->text, L"ab");
    EXPECT_EQ(Type(kDelete), 3);
    EXPECT_EQ(box->text, L"b");
    EXPECT_EQ(Type(kRight), 1);
    EXPECT_EQ(Type(kBackspace), 2);
    EXPECT_EQ(box->text, L"");
}

TEST_F(TextBoxTest, TypingInTheMiddleInsertsAtTheCaret) {
    TypeText(L"abc");
    Type(kLeft);
    Type(kLeft);
    EXPECT_EQ(TypeText(L"x"), 1);
    EXPECT_EQ(box->text, L"axbc");
    EXPECT_EQ(box->caret.position, 2);
}

// Two keys that go down within one slow pass: both letters go in and the
// caret ends after them, so the next letter follows them.
TEST_F(TextBoxTest, TwoKeysInOnePassKeepBothLettersInOrder) {
    // Both keys go down before the box's update, then both come up.
    const auto typeTogether = [this](int vk1, const wchar_t* t1, int vk2, const wchar_t* t2) {
        KeyDown(vk1, t1);
        KeyDown(vk2, t2);
        EXPECT_EQ(box->Update(0, 0.0f), 1);
        EndFrame();
        KeyUp(vk1);
        KeyUp(vk2);
    };
    TypeText(L"ab");
    typeTogether('C', L"c", 'D', L"d");
    TypeText(L"e");
    EXPECT_EQ(box->text, L"abcde");
    EXPECT_EQ(box->caret.position, 5);

    Type(kLeft);
    Type(kLeft);
    typeTogether('X', L"x", 'Y', L"y");
    TypeText(L"z");
    EXPECT_EQ(box->text, L"abcxyzde");
    EXPECT_EQ(box->caret.position, 6);
}

TEST_F(TextBoxTest, HeldBackspaceDeletesOneCharacter) {
    TypeText(L"abc");
    KeyDown(kBackspace);
    EXPECT_EQ(box->Update(0, 0.0f), 2);
    EndFrame();
    for (int i = 0; i < 5; ++i) {
        KeyDown(kBackspace);  // auto-repeat
        EXPECT_NE(box->Update(0, 0.0f), 2);
        EndFrame();
    }
    EXPECT_EQ(box->text, L"ab");
}

TEST_F(TextBoxTest, MousePlacesTheCaret) {
    // Letters 10 px wide, 7 px apart, from 120: [120,137) [137,154) [154,171).
    TypeText(L"abc");
    struct Case {
        int x;
        int caret;
    };
    const Case cases[] = {{125, 0}, {133, 1}, {145, 2}, {160, 3}, {200, 3}, {450, 3}, {105, 0}};
    for (const Case& c : cases) {
        box->caret.position = -1;
        Click(c.x, 220);
        EXPECT_EQ(box->caret.position, c.caret) << c.x;
    }
}

TEST_F(TextBoxTest, PressOutsideTakesTheFocusAway) {
    Click(50, 50);
    EXPECT_FALSE(box->focused);
    EXPECT_EQ(Type('A', L"a"), 0);
    EXPECT_EQ(Type(kBackspace), 0);
    EXPECT_EQ(box->text, L"");
    Click(300, 220);
    EXPECT_TRUE(box->focused);
    EXPECT_EQ(Type('A', L"a"), 1);
    EXPECT_EQ(box->text, L"a");
}

TEST_F(TextBoxTest, ZeroCellWidthTakesNoCharacters) {
    font->SetSize(0.0f);
    JTEXTBOX zero("edit.png", font.get());
    zero.SetWidth(400);
    EXPECT_EQ(zero.cellWidth, 0);
    EXPECT_EQ(zero.maxLength, 0);
    KeyDown('A', L"a");
    EXPECT_EQ(zero.Update(0, 0.0f), 1);
    EXPECT_EQ(zero.text, L"");
}

TEST_F(TextBoxTest, GetStringTrimsAndEncodes) {
    EXPECT_EQ(box->GetString(), nullptr);
    box->text = L"\u042F\u00E9a  ";
    box->caret.position = 5;
    std::unique_ptr<char[]> s(box->GetString());
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s.get(), "\xD0\xAF\xC3\xA9" "a");
    EXPECT_EQ(box->text, L"\u042F\u00E9a");
    EXPECT_EQ(box->caret.position, 3);
    box->text = L"   ";
    EXPECT_EQ(box->GetString(), nullptr);
}

TEST_F(TextBoxTest, DrawsTheLettersAtTheirAdvanceAndTheBlinkingCaret) {
    box->text = L"%dq";  // as if it had been typed: drawn as it is
    box->caret.position = 1;
    engine.SetDt(0.3f);
    engine.StepUpdate();
    box->Update(0, 0.0f);
    engine.ClearDraws();
    box->Render(0);
    EXPECT_EQ(GlyphsDrawn(engine.draws(), font->page->GetTexture()), u"%dq|");
    // Letters one advance (10 px wide, 7 px spacing) apart, not one 30-px
    // cell each, 10 px down in the 51 px box; the caret after the first.
    const float expectX[] = {120, 137, 154, 137};
    int i = 0;
    for (const auto& d : engine.draws()) {
        if (d.texture != font->page->GetTexture()) continue;
        EXPECT_FLOAT_EQ(d.vertices[0].x, expectX[i]) << i;
        EXPECT_FLOAT_EQ(d.vertices[0].y, 210.0f) << i;
        ++i;
    }

    // 0.6 s and 0.9 s: hidden; 1.2 s: back to 0, still hidden; then shown.
    const bool visible[] = {false, false, false, true};
    for (bool v : visible) {
        engine.StepUpdate();
        box->Update(0, 0.0f);
        EXPECT_EQ(box->caret.visible, v);
    }
    box->focused = false;
    engine.ClearDraws();
    box->Render(0);
    EXPECT_EQ(GlyphsDrawn(engine.draws(), font->page->GetTexture()), u"%dq");
}

}  // namespace
}  // namespace controls_test
