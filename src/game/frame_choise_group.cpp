/*
 * Builds one FRAME per puzzle of a catalogue pack and owns them together with the two page
 * buttons. Reset lays the thumbnails out for a screen size; each pass Update polls the current
 * page's thumbnails and then the page buttons, and Render draws that page with the buttons and a
 * page label. Fill adds thumbnails from a saves folder.
 */
#include "game/frame_choise_group.h"

#include <cstdio>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "game/flow_shared.h"
#include "game/frame.h"
#include "game/puzzle_savepanel.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"

FRAME_CHOISE_GROUP::FRAME_CHOISE_GROUP(pugi::xml_node pack) { Build(GAME::ReadCataloguePack(pack)); }

FRAME_CHOISE_GROUP::FRAME_CHOISE_GROUP(const GAME::CATALOGUE_PACK& pack) { Build(pack); }

void FRAME_CHOISE_GROUP::Build(const GAME::CATALOGUE_PACK& pack) {
    // The buttons load from the menu pack; the selection then moves to the preview-image pack
    // because each FRAME loads its thumbnail through whatever pack is selected.
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_MENU);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_MENY);
    next = new JBUTTONMAP4(chGUI_BUTTON_SAVE_RIGHT);
    prev = new JBUTTONMAP4(chGUI_BUTTON_SAVE_LEFT);
    VUZ::ifile.ZipClearSelection();
    page = 0;
    selected = 1;  // the second thumbnail; Selected() brings it into a shorter list
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_IMAGE_PREV);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_IMAGE);
    for (const GAME::CATALOGUE_PUZZLE& p : pack.puzzles) {
        frames.push_back(new FRAME(p.picture, p.thumbnail, p.amount, p.rot));
    }
    VUZ::ifile.ZipClearSelection();
    CheckButtons();
    const int n = static_cast<int>(frames.size());
    // Rounds up: 17 thumbnails make (17+7)/8 = 3 pages, and none make 0.
    pageCount = (n + GAME::kFramesPerPage - 1) / GAME::kFramesPerPage;
}

FRAME_CHOISE_GROUP::~FRAME_CHOISE_GROUP() {
    for (FRAME* f : frames) delete f;
    frames.clear();
    delete next;
    delete prev;
}

// x and y are half the screen's width and height.
void FRAME_CHOISE_GROUP::SetPos(int x, int y) { Reset(2 * x, 2 * y); }

void FRAME_CHOISE_GROUP::Reset(int w, int h) {
    if (frames.empty()) return;
    const GAME::FRAME_PAGE_BOX box = GAME::FramePageBox(w, h, offsetfrompage);
    Reset(box.left, box.top, box.right, box.bottom);
}

void FRAME_CHOISE_GROUP::Reset(int left, int top, int right, int bottom) {
    std::printf("Saves reset...\n");
    GAME::LayoutFramePages(frames, left, top, right, bottom);
    const float r = static_cast<float>(right), b = static_cast<float>(bottom);
    // Placed by fractions of the box's right and bottom edges: right 700 and bottom 500 put next
    // at (546,490), prev at (266,490) and the label at x 395.
    next->SetPos(static_cast<int>(0.78f * r), static_cast<int>(0.98f * b));
    prev->SetPos(static_cast<int>(0.38f * r), static_cast<int>(0.98f * b));
    labelX = static_cast<int>(0.565f * r);
    labelY = bottom - 32;
}

int FRAME_CHOISE_GROUP::Update() {
    // A pressed thumbnail wins, and the page buttons are not polled in that pass.
    if (frames.empty()) return -1;
    const int hit = GAME::PollFramePage(frames, page);
    if (hit >= 0) {
        selected = hit;
        GAME::PlayFlowSound(GAME::flowShared.ePuzzleSelection);
        return hit;
    }
    GAME::TurnFramePage(*prev, *next, static_cast<int>(frames.size()), page, selected);
    return 0;
}

void FRAME_CHOISE_GROUP::Render() {
    if (frames.empty()) return;
    GAME::RenderFramePage(frames, page, selected, [this] {
        next->Render(0);
        prev->Render(0);
        if (pageCount > 1 && GAME::flowShared.comix) {
            GAME::flowShared.comix->Render(labelX, labelY, "%i/%i", page + 1, pageCount);
        }
    });
}

void FRAME_CHOISE_GROUP::CheckButtons() {
    GAME::ActivatePageButtons(*prev, *next, static_cast<int>(frames.size()), page);
}

// Deletes the thumbnails only; the buttons, page, selected and pageCount stay as they were.
void FRAME_CHOISE_GROUP::Clear() {
    std::printf("Clear start... \n");
    for (FRAME* f : frames) {
        std::printf("Clearing...\n");
        std::printf("Deleting...\n");
        delete f;
    }
    std::printf("Erasing...\n");
    frames.clear();
    std::printf("Clear ok\n");
}

int FRAME_CHOISE_GROUP::Fill(const char* folder) {
    const int added = GAME::FillFramesFromSaves(folder, frames);
    CheckButtons();
    const int n = static_cast<int>(frames.size());
    pageCount = (n + GAME::kFramesPerPage - 1) / GAME::kFramesPerPage;
    return added;
}

FRAME* FRAME_CHOISE_GROUP::Selected() {
    if (frames.empty()) return nullptr;
    // The reset is stored back, so later reads agree: the default 1 with a single thumbnail
    // becomes 0.
    if (selected < 0 || selected >= static_cast<int>(frames.size())) selected = 0;
    return frames[static_cast<size_t>(selected)];
}
