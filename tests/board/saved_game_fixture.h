#pragma once
// A board for the 200 x 150 test picture that saves its game into a player's
// folder in the test folder and resumes saved games from there.
#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/board_shared.h"
#include "board/saved_game_check.h"
#include "config/resource_values.h"
#include "engine/file_system.h"
#include "tools_fixture.h"

namespace boardtest {

using GAME::PUZZLE_PIECES;

inline constexpr int kMode1024 = 1024 * 768;
inline constexpr int kMode1440 = 1440 * 900;
inline const std::string kFolder = "player/";

// The outline of a piece, point by point.
inline std::vector<std::pair<float, float>> Outline(const PUZZLE_PIECES* p) {
    std::vector<std::pair<float, float>> out;
    for (const VUZ::JINCUTVECTOR* v = p->shape ? p->shape->next : nullptr; v; v = v->next) out.emplace_back(v->x, v->y);
    return out;
}

class SavedGameTest : public ToolsTest {
protected:
    SavedGameTest() { std::filesystem::create_directories(kFolder); }
    // A test may put a font and a notice text of its own in the shared places;
    // they go back however the test ends, so no later test meets a font that
    // is gone.
    ~SavedGameTest() override {
        GAME::boardShared.comix = sharedFont;
        chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES = noticeText;
    }

    // A board for the 200 x 150 test picture, cut with 3 pieces on the
    // shorter side (4 x 3 cells of 50 pixels), every piece at rest at its
    // scatter point.
    std::unique_ptr<TestBoard> CutBoard(bool rotation = true, float distortion = 0.29f, int min = 3) {
        auto b = InitBoard(rotation, distortion, min);
        b->Narezator();
        b->state = 4;
        b->Reset(0);
        for (PUZZLE_PIECES* p : b->grid) p->SetPos(p->dest.x, p->dest.y);
        return b;
    }
    // The same board set up for the picture, not yet cut.
    std::unique_ptr<TestBoard> InitBoard(bool rotation = true, float distortion = 0.29f, int min = 3) {
        auto b = NewBoard();
        VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_IMAGE_SMAL);
        VUZ::ifile.ZipSetCurrentPass(C_PAS_IMAGE);
        b->sideRatio = 0.75f;
        b->Init("pic.png", min, 0, &profile, rotation, distortion, 0);
        VUZ::ifile.ZipClearSelection();
        b->SetSmImg("small.png");
        return b;
    }
    std::unique_ptr<TestBoard> NewBoard() {
        auto b = std::make_unique<TestBoard>();
        b->realTools = true;
        return b;
    }
    std::unique_ptr<TestBoard> Resume(const std::string& path, int mode = kMode1024, float thumbRatio = 0.0f) {
        auto b = NewBoard();
        if (thumbRatio > 0.0f) b->thumbnailSideRatio = ThumbnailRatio(thumbRatio);
        result = b->LoadPuzzleState(path.c_str(), &profile, mode);
        return b;
    }
    // A catalogue whose thumbnail "small.png" has this side ratio.
    static GAME::THUMBNAIL_SIDE_RATIO ThumbnailRatio(float ratio) {
        return [ratio](const std::string& name) { return name == "small.png" ? ratio : 0.0f; };
    }
    // Whether the saved-games page's check lets the file at path through.
    static bool Resumable(const std::string& path, float thumbRatio, std::string& why) {
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str())) return false;
        GAME::PACKED_PICTURE_SIZES sizes;
        return GAME::SavedGameResumable(doc.document_element(), ThumbnailRatio(thumbRatio), sizes, why);
    }
    // Writes a valid saved game of a fresh cut to `path`, edited on the way.
    void WriteEdited(const std::string& path, const std::function<void(pugi::xml_node)>& edit) {
        auto b = CutBoard();
        // Upright, so that a group an edit makes holds together.
        for (PUZZLE_PIECES* p : b->grid) p->trt = 0;
        b->saveFile = path;
        ASSERT_TRUE(b->SavePuzzleState(kFolder.c_str(), kMode1024));
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path.c_str()));
        edit(doc.document_element());
        ASSERT_TRUE(doc.save_file(path.c_str(), "\t"));
    }

    GAME::PUZZLE_PLAYER_PROFILE profile;
    int result = 99;

private:
    VUZ::JFONT* const sharedFont = GAME::boardShared.comix;
    const char* const noticeText = chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES;
};

}  // namespace boardtest
