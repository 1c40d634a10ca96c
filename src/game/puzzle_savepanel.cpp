/*
 * Builds the book's saved-games page from "*.pzl" files. FillFramesFromSaves reads each file,
 * drops the ones SavedGameResumable refuses, and makes a FRAME thumbnail with a grid worked out
 * from the save. PUZZLE_SAVEPANEL owns those frames and its page and delete buttons; `selected`
 * and `page` index into `saves`. Update polls the page, turns pages and handles the delete button.
 * DeleteSave removes the file and its frame, then brings selection, page and layout back into
 * range. After a refill, KeepSelectionInList and then SetPos must run before the page is drawn.
 */
#include "game/puzzle_savepanel.h"

#include <algorithm>
#include <cstdio>

#include <pugixml.hpp>

#include "board/puzzle_cut.h"
#include "board/saved_game_check.h"
#include "config/resource_values.h"
#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "game/frame.h"
#include "game/frame_info.h"
#include "game/saved_game_summary.h"
#include "platform/fs.h"
#include "widgets/button_act.h"
#include "widgets/button_map4.h"

namespace GAME {

namespace {

// A saved game knows its grid when its piece elements fill whole rows of
// `min` pieces along the shorter side.
bool GridFromPieces(const SAVED_GAME_SUMMARY& s, const FRAME& f, FRAME_GRID& grid) {
    const int n = s.pieceElements;
    // Needs at least two pieces on the shorter side, a whole number of rows, and a longer side no
    // shorter than min. With min 4 and 24 pieces, longer is 6; with min 5 and 20 pieces, longer
    // would be 4 and the save is rejected.
    if (s.min < 2 || n <= 0 || n % s.min != 0 || n / s.min < s.min) return false;
    const int longer = n / s.min;
    // A square picture counts as portrait, so min goes across the columns.
    const bool landscape = f.imageSize.x > f.imageSize.y;
    grid.cols = landscape ? longer : s.min;
    grid.rows = landscape ? s.min : longer;
    grid.count = n;
    // For min 4 and longer 6, aspect is 4/6 ≈ 0.667 on a 6×4 landscape grid.
    grid.aspect = static_cast<float>(s.min) / static_cast<float>(longer);
    grid.min = s.min;
    return true;
}

// A saved set-up preview is cut again on resume with `min` pieces on the
// shorter side and the longer side from the catalogue thumbnail's side ratio.
bool GridFromSideRatio(const SAVED_GAME_SUMMARY& s, float ratio, const FRAME& f, FRAME_GRID& grid) {
    // The negated range test also rejects a NaN ratio, because every comparison with NaN is false.
    if (s.min < 2 || !(ratio > 0.0f && ratio <= 1.0f)) return false;
    // The longer side is never below 2, whatever CutLongerCount returns.
    const int longer = std::max(2, CutLongerCount(s.min, ratio));
    const bool landscape = f.imageSize.x > f.imageSize.y;
    grid.cols = landscape ? longer : s.min;
    grid.rows = landscape ? s.min : longer;
    grid.count = grid.cols * grid.rows;
    // Taking min over max keeps aspect at or below 1 even when longer comes out smaller than min.
    grid.aspect = static_cast<float>(std::min(s.min, longer)) / static_cast<float>(std::max(s.min, longer));
    grid.min = s.min;
    return true;
}

}  // namespace

int FillFramesFromSaves(const char* folder, std::vector<FRAME*>& list, const SIDE_RATIO_OF& sideRatioOf) {
    if (!folder) return 0;
    std::printf("Adr in fill %s\n", folder);
    constexpr const char* kLeftOut = "it is left out of the saved games";
    // One size table is shared by every SavedGameResumable call of this fill.
    PACKED_PICTURE_SIZES pictureSizes;
    int added = 0;
    for (const std::string& name : VUZ::ifile.FindDirNames(folder, "*.pzl", 0)) {
        std::printf("detected save %s\n", name.c_str());
        // The name is appended directly, so folder must already end with a separator.
        const std::string path = std::string(folder) + name;
        pugi::xml_document doc;
        VUZ::DataFileProblem why;
        if (!ReadSavedGameDocument(path, doc, &why)) {
            std::printf("File not opened %s\n", path.c_str());
            VUZ::ReportDataFile(path, why.problem, why.detail, kLeftOut);
            continue;
        }
        // A game that resuming would refuse is not offered: Play on it
        // would do nothing.
        std::string unplayable;
        if (!SavedGameResumable(doc.document_element(), sideRatioOf, pictureSizes, unplayable)) {
            std::printf("Saved game left out (%s): %s\n", unplayable.c_str(), path.c_str());
            VUZ::ReportDataFile(path, "cannot be resumed", unplayable, kLeftOut);
            continue;
        }
        const SAVED_GAME_SUMMARY s = SummaryOfSavedGame(doc.document_element());
        // The preview pack is selected while FRAME loads its thumbnail, and cleared after the
        // frame is finished, before the next file.
        VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_IMAGE_PREV);
        VUZ::ifile.ZipSetCurrentPass(C_PAS_IMAGE);
        auto* f = new FRAME(s.picture, s.thumbnail, s.pieceElements, s.rotation);
        FRAME_GRID grid;
        // The piece count is tried first. The side-ratio grid is used only for a piece-less set-up
        // preview when a ratio function was given; otherwise SetGrid is not called.
        if (GridFromPieces(s, *f, grid) ||
            (s.pieceElements == 0 && sideRatioOf && GridFromSideRatio(s, sideRatioOf(s.thumbnail), *f, grid)))
            f->SetGrid(grid);
        f->savePath = path;
        // Staggered 100 px per frame added; SetPos or Reset later places them with
        // LayoutFramePages.
        f->point = JST::iPOINT(100 + 100 * added, 100 + 100 * added);
        // Completion is worked out from the saved connections against the frame's piece count,
        // only when the frame has an info badge.
        if (f->info) f->info->SetPercent(SavedGamePercent(s.connections, f->count));
        VUZ::ifile.ZipClearSelection();
        list.push_back(f);
        ++added;
    }
    return added;
}

}  // namespace GAME

PUZZLE_SAVEPANEL::PUZZLE_SAVEPANEL() {
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_MENU);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_MENY);
    next = new JBUTTONMAP4(chGUI_BUTTON_SAVE_RIGHT);
    prev = new JBUTTONMAP4(chGUI_BUTTON_SAVE_LEFT);
    // The delete button has no callback; its click is read from Update's return value instead.
    trash = new BUTTONACT(chGUI_BUTTON_TRASH, static_cast<void (*)()>(nullptr));
    VUZ::ifile.ZipClearSelection();
}

PUZZLE_SAVEPANEL::~PUZZLE_SAVEPANEL() {
    // Frames are freed before the buttons they are drawn with.
    Clear();
    delete next;
    delete prev;
    delete trash;
}

int PUZZLE_SAVEPANEL::Fill(const char* folder, const GAME::SIDE_RATIO_OF& sideRatioOf) {
    const int added = GAME::FillFramesFromSaves(folder, saves, sideRatioOf);
    // Refreshes prev/next for the new count; the selection itself is corrected only by
    // KeepSelectionInList.
    CheckButtons();
    return added;
}

void PUZZLE_SAVEPANEL::Clear() {
    std::printf("Clear start... %i\n", static_cast<int>(saves.size()));
    for (FRAME* f : saves) {
        std::printf("Deleting...\n");
        delete f;
    }
    std::printf("Erasing...\n");
    saves.clear();
    std::printf("Clear ok\n");
}

void PUZZLE_SAVEPANEL::KeepSelectionInList() {
    const int n = static_cast<int>(saves.size());
    // With eight to a page and 10 saves, page 1 is kept (8 < 10); after a refill down to 5 saves,
    // page 1 fails (8 ≥ 5) and both reset to 0.
    const bool keep = selected >= 0 && selected < n && page >= 0 && page * GAME::kFramesPerPage < n;
    if (!keep) {
        selected = 0;
        page = 0;
    }
    CheckButtons();
}

FRAME* PUZZLE_SAVEPANEL::Selected() {
    if (saves.empty()) return nullptr;
    // In a non-empty list the reset to 0 always gives a valid index.
    if (selected < 0 || selected >= static_cast<int>(saves.size())) KeepSelectionInList();
    return saves[static_cast<size_t>(selected)];
}

void PUZZLE_SAVEPANEL::SetPos(int w, int h) {
    // An empty list is not laid out; Update and Render also return early for it.
    if (saves.empty()) return;
    const GAME::FRAME_PAGE_BOX box = GAME::FramePageBox(w, h, offsetfrompage);
    Reset(box.left, box.top, box.right, box.bottom);
}

void PUZZLE_SAVEPANEL::Reset(int left, int top, int right, int bottom) {
    std::printf("Saves reset...\n");
    GAME::LayoutFramePages(saves, left, top, right, bottom);
    const float r = static_cast<float>(right), b = static_cast<float>(bottom);
    // The page buttons and the delete button share the row under the grid:
    // higher up, the delete button lay over the badge of the page's last slot.
    const int row = static_cast<int>(b * 0.98f);
    // With right 1000 and bottom 700, the row is at 686, prev at 510, next at 650 and trash at
    // 950.
    next->SetPos(static_cast<int>(r * 0.65f), row);
    prev->SetPos(static_cast<int>(r * 0.51f), row);
    trash->SetPos(static_cast<int>(r * 0.95f), row);
}

int PUZZLE_SAVEPANEL::Update() {
    if (saves.empty()) return -1;
    // A negative hit means no slot was clicked, so the selection stays.
    const int hit = GAME::PollWholeFramePage(saves, page);
    if (hit >= 0) selected = hit;
    // May change both page and selected.
    GAME::TurnFramePage(*prev, *next, static_cast<int>(saves.size()), page, selected);
    // A click deletes the selected save; only an emptied list reports -1, and a delete that failed
    // returns 0.
    if (trash->Update(0, 0.0f) == 1 && DeleteSave(-1) == -1) return -1;
    return 0;
}

void PUZZLE_SAVEPANEL::Render() {
    if (saves.empty()) return;
    GAME::RenderFramePage(saves, page, selected, [this] {
        next->Render(0);
        prev->Render(0);
        trash->Render(0);
    });
}

void PUZZLE_SAVEPANEL::CheckButtons() {
    GAME::ActivatePageButtons(*prev, *next, static_cast<int>(saves.size()), page);
}

int PUZZLE_SAVEPANEL::DeleteSave(int index) {
    if (index == -1) index = selected;
    // An invalid index changes nothing: -1 when the list is empty, else 0.
    if (index < 0 || index >= static_cast<int>(saves.size())) return saves.empty() ? -1 : 0;
    FRAME* f = saves[static_cast<size_t>(index)];
    VUZ::ifile.FileDel(f->savePath.c_str());
    // Existence is checked after FileDel rather than trusting FileDel.
    if (platform::FileExists(f->savePath)) {
        // Still on disk: it stays listed, as it would be after a refill.
        std::printf("Saved game not deleted %s\n", f->savePath.c_str());
        return 0;
    }
    delete f;
    saves.erase(saves.begin() + index);
    // The selection steps back one whatever index was deleted, with 0 as its floor.
    if (--selected < 0) selected = 0;
    if (saves.empty()) return -1;
    // Clamped to the last save when the selection points past the end.
    if (selected >= static_cast<int>(saves.size())) selected = static_cast<int>(saves.size()) - 1;
    // With 9 saves, page 1 and selected 8, deleting selects 7; since 7 < 8, the page goes back to
    // 0.
    if (selected < page * GAME::kFramesPerPage && page > 0) --page;
    // Re-lays the page for the current screen size, since the frames have shifted; skipped when
    // there is no game object.
    if (VUZ::ST_GAME* game = VUZ::JGAMENAME) SetPos(game->GetScreenWidth(), game->GetScreenHeight());
    CheckButtons();
    return 0;
}

int PUZZLE_SAVEPANEL::HaveSaves(const char* folder) {
    if (!folder) return -1;
    // Only matches file names, without reading them, so Fill may later add fewer or none.
    return platform::ListFolder(folder, "*.pzl").empty() ? -1 : 2;
}
