// The player-selection dialog on its own: rows, name entry, layout, drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "config/resource_values.h"
#include "players/screens_shared.h"
#include "players/profile_manager.h"
#include "profiles_fixture.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/list_box.h"
#include "widgets/name_entry_dialog.h"
#include "widgets/sprite.h"
#include "widgets/text_box.h"

namespace profiles_test {
namespace {

// Enter accepts and Escape cancels the name entry; in the list itself both do nothing.
constexpr int kEnter = 13, kEscape = 27;

// Each test gets a fresh dialog built from four empty strings, chSTBACK, chEDITBOX and the
// fixture's font, laid out around 512, 384.
class ProfileManagerTest : public ProfilesTest {
protected:
    void SetUp() override {
        ProfilesTest::SetUp();
        dialog = std::make_unique<GAME::PAZZLE_PROFILE_MANAGER>("", "", "", "", chSTBACK, chEDITBOX, font.get());
    }
    void TearDown() override {
        dialog.reset();
        ProfilesTest::TearDown();
    }
    // Update with 0 and 0.0f as arguments; every helper below drives the dialog through it.
    int Update() { return dialog->Update(0, 0.0f); }
    int Click(const JBUTTONMAP4& b) {
        return ClickOn(b, [&] { return Update(); });
    }
    int Press(int vk, const wchar_t* text = nullptr) {
        return Key(vk, text, [&] { return Update(); });
    }
    // Sends one key event per character, each as key 'A' with that character as its text.
    void Type(const wchar_t* s) {
        for (; *s; ++s) {
            const wchar_t one[2] = {*s, 0};
            Press('A', one);
        }
    }
    // Row texts, oldest first.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (const JLISTBOX::ELEMENT* e : dialog->list->rows) out.push_back(e->text);
        return out;
    }
    std::string Selected() {
        const char* s = dialog->GetCurString();
        // "(none)" stands for a null selection, so comparisons never touch a null pointer.
        return s ? s : "(none)";
    }

    std::unique_ptr<GAME::PAZZLE_PROFILE_MANAGER> dialog;
};

// The window sits on the centre, so its 600-px height reaches 384 + 300 = 684; OK and Cancel are
// placed 14 above that, at 670, and 28 either side of x = 512.
TEST_F(ProfileManagerTest, LayoutAroundTheScreenCentre) {
    EXPECT_FLOAT_EQ(dialog->window->pos.x, 512.0f);
    EXPECT_FLOAT_EQ(dialog->window->pos.y, 384.0f);
    // 800 x 600 window, 224-wide (four 56 px frames) and 56-high buttons.
    EXPECT_FLOAT_EQ(dialog->ok->pos.x, 512 - 28);
    EXPECT_FLOAT_EQ(dialog->cancel->pos.x, 512 + 28);
    EXPECT_FLOAT_EQ(dialog->ok->pos.y, 384 + 300 - 14);
    EXPECT_FLOAT_EQ(dialog->cancel->pos.y, 384 + 300 - 14);
    EXPECT_FLOAT_EQ(dialog->add->pos.x, 512 + 224);
    EXPECT_FLOAT_EQ(dialog->add->pos.y, 384 - 120);
    EXPECT_FLOAT_EQ(dialog->del->pos.x, 512 + 224);
    EXPECT_FLOAT_EQ(dialog->del->pos.y, 384 - 42);
    EXPECT_FLOAT_EQ(dialog->header->pos.x, 512.0f);
    EXPECT_FLOAT_EQ(dialog->header->pos.y, 384 - 210);
    // The list: offsets and size by the window texture's width.
    EXPECT_FLOAT_EQ(dialog->list->pos.x, 512 - 400 + 40);
    // The list lands at 512 - 400 + 40 = 152 across and 384 - 300 + 160 = 244 down, 400 by 400.
    EXPECT_FLOAT_EQ(dialog->list->pos.y, 384 - 300 + 160);
    EXPECT_FLOAT_EQ(dialog->list->scale.x, 400.0f);
    EXPECT_FLOAT_EQ(dialog->list->scale.y, 400.0f);

    // A new screen centre: everything follows, the list keeps its size.
    engine.game()->centre = JST::iPOINT(800, 500);
    // Reset re-reads the centre, so the window's x becomes 800 and OK's y 500 + 286 = 786.
    dialog->Reset(1600, 1000);
    EXPECT_FLOAT_EQ(dialog->window->pos.x, 800.0f);
    EXPECT_FLOAT_EQ(dialog->ok->pos.y, 500 + 300 - 14);
    EXPECT_FLOAT_EQ(dialog->list->pos.x, 800 - 400 + 40);
    EXPECT_FLOAT_EQ(dialog->list->scale.y, 400.0f);
}

TEST_F(ProfileManagerTest, NamesAreListedOnceAndSafely) {
    dialog->AddName("Anna");
    dialog->AddName("Bob");
    // Each added name becomes the selected row.
    EXPECT_EQ(Selected(), "Bob");
    dialog->list->selectedIndex = 0;
    dialog->AddName("Bob");  // listed already: nothing new, selection stays
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(Selected(), "Anna");
    // Empty names, dot names and names with either slash separator are refused, as is a null
    // pointer.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b"}) dialog->AddName(bad);
    dialog->AddName(nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Anna", "Bob"}));

    // The dialog keeps its own copy of a name.
    char buffer[8];
    std::strcpy(buffer, "Carl");
    dialog->AddName(buffer);
    std::strcpy(buffer, "XXXX");
    // Overwriting the caller's buffer leaves the row as Carl.
    EXPECT_EQ(Selected(), "Carl");

    VUZ::JINVECPTR<char*>* names = nullptr;
    // GetNames returns 0 and fills a chain of names with their row indexes, in row order; the
    // caller deletes it.
    EXPECT_EQ(dialog->GetNames(&names), 0);
    ASSERT_NE(names, nullptr);
    std::vector<std::string> listed;
    for (auto* n = names; n; n = n->next) listed.push_back(std::to_string(n->index) + n->name);
    delete names;
    EXPECT_EQ(listed, (std::vector<std::string>{"0Anna", "1Bob", "2Carl"}));
}

TEST_F(ProfileManagerTest, DeletingTheLastRowBringsTheDefaultName) {
    dialog->AddName("Anna");
    // Removing the sole row leaves the default name Player, selected, instead of an empty list.
    dialog->DelName();
    EXPECT_EQ(Rows(), std::vector<std::string>{"Player"});
    EXPECT_EQ(Selected(), "Player");
}

TEST_F(ProfileManagerTest, AddedNameBecomesTheSelectedRow) {
    dialog->AddName("Anna");
    // Add returns 0 and swaps the list for the name entry, whose text box takes the keys.
    EXPECT_EQ(Click(*dialog->add), 0);
    EXPECT_FALSE(dialog->InListMode());
    EXPECT_TRUE(dialog->nameEntry->textBox->focused);
    Type(L"Zed");
    // Enter appends Zed and selects it, back in list mode.
    EXPECT_EQ(Press(kEnter), 0);
    EXPECT_TRUE(dialog->InListMode());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Anna", "Zed"}));
    EXPECT_EQ(Selected(), "Zed");

    // A name listed already adds nothing.
    dialog->list->selectedIndex = 0;
    Click(*dialog->add);
    Type(L"Zed");
    Press(kEnter);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Anna", "Zed"}));
    // The duplicate leaves the selection where the test put it.
    EXPECT_EQ(Selected(), "Anna");
}

TEST_F(ProfileManagerTest, CancelledNameEntryChangesNothing) {
    dialog->AddName("Anna");
    Click(*dialog->add);
    Type(L"Zed");
    // Escape drops the typed name and returns to the list; the dialog itself stays open.
    EXPECT_EQ(Press(kEscape), 0);
    EXPECT_TRUE(dialog->InListMode());
    EXPECT_TRUE(dialog->open);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Anna"});
    // Enter and Esc mean nothing in the list itself.
    EXPECT_EQ(Press(kEnter), 0);
    EXPECT_EQ(Press(kEscape), 0);
    EXPECT_TRUE(dialog->open);
}

TEST_F(ProfileManagerTest, ButtonResults) {
    dialog->AddName("Anna");
    // Delete reports -4 with a name selected.
    EXPECT_EQ(Click(*dialog->del), -4);
    EXPECT_TRUE(dialog->open);  // the owner deletes; the dialog stays
    EXPECT_EQ(Click(*dialog->ok), 1);
    EXPECT_FALSE(dialog->open);

    // A fresh, empty dialog replaces the first: Cancel returns -1 and closes even with no name
    // selected.
    auto other = std::make_unique<GAME::PAZZLE_PROFILE_MANAGER>("", "", "", "", chSTBACK, chEDITBOX, font.get());
    dialog = std::move(other);
    EXPECT_EQ(Click(*dialog->cancel), -1);
    EXPECT_FALSE(dialog->open);
}

TEST_F(ProfileManagerTest, OkAndDeleteNeedASelectedName) {
    ASSERT_EQ(dialog->GetCurString(), nullptr);
    EXPECT_EQ(Click(*dialog->ok), 0);
    EXPECT_EQ(Click(*dialog->del), 0);
    EXPECT_TRUE(dialog->open);
}

TEST_F(ProfileManagerTest, DrawsInOrderAndNothingOnceClosed) {
    WriteImage("black.png", 16, 16);
    JSPRITE black("black.png", 0);
    VUZ::JFONT comix(WriteFont(12).c_str());
    // The shared backdrop sprite and label font point at these locals for the drawing.
    GAME::screensShared.blackTranslucent = &black;
    GAME::screensShared.comix = &comix;
    dialog->AddName("Anna");
    engine.ClearDraws();
    dialog->Render(0);

    // Textures of the textured quads in draw order; first() gives the index of a texture's first
    // quad, or -1.
    std::vector<unsigned long> order;
    for (const auto& d : engine.draws())
        if (d.kind == platform::DrawCall::Kind::Quad && d.texture) order.push_back(d.texture);
    auto first = [&](unsigned long tex) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == tex) return static_cast<int>(i);
        return -1;
    };
    const int iBlack = first(black.GetTexture()), iWindow = first(dialog->window->GetTexture()),
              iHeader = first(dialog->header->GetTexture()), iText = first(font->page->GetTexture()),
              iList = first(dialog->list->background->GetTexture()), iOk = first(dialog->ok->GetTexture()),
              iAdd = first(dialog->add->GetTexture()), iLabel = first(comix.page->GetTexture());
    // The translucent backdrop is the very first quad, under everything else.
    EXPECT_EQ(iBlack, 0);
    EXPECT_LT(iBlack, iWindow);
    EXPECT_LT(iWindow, iHeader);
    EXPECT_LT(iHeader, iText);
    EXPECT_LT(iText, iList);
    EXPECT_LT(iList, iOk);
    EXPECT_LT(iOk, iAdd);
    EXPECT_LT(iAdd, iLabel);
    // Labels "Add" and "Del" in the label font.
    int labelGlyphs = 0;
    for (unsigned long t : order) labelGlyphs += t == comix.page->GetTexture();
    // Three glyphs for each of "Add" and "Del" make 6.
    EXPECT_EQ(labelGlyphs, 6);

    // While a name is entered, its dialog lies on top: what it draws comes
    // last, after every part of the player dialog.
    Click(*dialog->add);
    auto quads = [&] {
        std::vector<unsigned long> textures;
        for (const auto& d : engine.draws())
            if (d.kind == platform::DrawCall::Kind::Quad && d.texture) textures.push_back(d.texture);
        return textures;
    };
    engine.ClearDraws();
    dialog->nameEntry->Render(0);
    const std::vector<unsigned long> entry = quads();
    ASSERT_FALSE(entry.empty());
    engine.ClearDraws();
    dialog->Render(0);
    const std::vector<unsigned long> all = quads();
    ASSERT_GT(all.size(), entry.size());
    // The entry's quads must form the tail of the full render.
    EXPECT_TRUE(std::equal(entry.begin(), entry.end(), all.end() - static_cast<std::ptrdiff_t>(entry.size())));
    // Before that tail, the Del button appears as often as in the first render.
    EXPECT_EQ(std::count(all.begin(), all.end() - static_cast<std::ptrdiff_t>(entry.size()), dialog->del->GetTexture()),
              std::count(order.begin(), order.end(), dialog->del->GetTexture()))
        << "the player dialog is drawn whole beneath it";

    // Escape leaves name entry, then Cancel closes the dialog.
    Press(kEscape);
    Click(*dialog->cancel);
    engine.ClearDraws();
    dialog->Render(0);
    // Closed, the dialog draws nothing, its Update returns 0 and OK clicks are ignored.
    EXPECT_TRUE(engine.draws().empty());
    EXPECT_EQ(Update(), 0);
    EXPECT_EQ(Click(*dialog->ok), 0);
}

}  // namespace
}  // namespace profiles_test
