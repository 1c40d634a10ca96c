// The board's set-up: the options, the picture and its grid, the cut into
// pieces and the layout after a resize.
#include <cstdio>
#include <utility>

#include "board/board_gfx.h"
#include "board/puzzle_pieces_system.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/renderer.h"
#include "platform/image.h"
#include "widgets/raster_tools.h"
#include "widgets/sprite.h"

namespace GAME {

// Only stores the options. They reach the cutter when DrawGrid or Narezator copies them into
// `cut`, so pieces that are already cut keep the old values.
void PUZZLE_PIECES_SYSTEM::SetOptions(int min, float distortion, bool rotation, int typeBorder) {
    Min = min;
    distort = distortion;
    rt = rotation;
    typeborder = typeBorder;
}

// The play area is inset 50 pixels from every edge; for example, 1024x768 gives {50, 50, 974,
// 718}.
void PUZZLE_PIECES_SYSTEM::SetClip(int w, int h) { playArea = AREA{50, 50, w - 50, h - 50}; }

void PUZZLE_PIECES_SYSTEM::SetColored(int argb) {
    if (backSprite) backSprite->SetColor(argb);
}

void PUZZLE_PIECES_SYSTEM::SetSmImg(const char* name) { smallPicName = name ? name : ""; }

// Centres only the picture; the grid sprite keeps its own position.
void PUZZLE_PIECES_SYSTEM::SetFrame() {
    if (!pictureSprite) return;
    const JST::iPOINT c = ScreenCentre();
    pictureSprite->SetPos(c.x, c.y);
}

// Both sprites get the same scale so the grid stays over the picture.
void PUZZLE_PIECES_SYSTEM::SetSize(float sx, float sy) {
    if (pictureSprite) pictureSprite->SetSize(sx, sy);
    if (gridSprite) gridSprite->SetSize(sx, sy);
}

JST::iPOINT PUZZLE_PIECES_SYSTEM::PictureSize() const {
    if (!pictureSprite) return JST::iPOINT(0, 0);
    return pictureSprite->imageSize;
}

// Top-left corner of the picture's unscaled image size centred on the screen; a centre of (512,
// 384) and a size of 800x600 give (112, 84).
JST::iPOINT PUZZLE_PIECES_SYSTEM::PictureOrigin() const {
    const JST::iPOINT c = ScreenCentre();
    const JST::iPOINT s = PictureSize();
    return JST::iPOINT(c.x - s.x / 2, c.y - s.y / 2);
}

// Group number of the first grid piece, or 0 when the grid is empty or its first entry is null.
int PUZZLE_PIECES_SYSTEM::FrameGroup() const { return grid.empty() || !grid[0] ? 0 : grid[0]->nstr; }

// Out-of-range indexes return null instead of reading past drawOrder.
PUZZLE_PIECES* PUZZLE_PIECES_SYSTEM::At(int index) const {
    if (index < 0 || index >= static_cast<int>(drawOrder.size())) return nullptr;
    return drawOrder[static_cast<size_t>(index)];
}

// A piece is a hint piece when its column and row match either hintA or hintB.
bool PUZZLE_PIECES_SYSTEM::IsHintPiece(const PUZZLE_PIECES* p) const {
    if (!p) return false;
    return (p->col == hintA.x && p->row == hintA.y) || (p->col == hintB.x && p->row == hintB.y);
}

void PUZZLE_PIECES_SYSTEM::Init(const char* picture, int min, int height, PUZZLE_PLAYER_PROFILE* record,
                                bool rotation, float distortion, int typeBorder, platform::Image* decoded) {
    std::printf("PIECE SYSTEM    Init\n");
    const char* pack = VUZ::ifile.ZipGetCurrentPack();
    picPack = pack ? pack : "";
    winSaved = false;
    Min = min;
    distort = distortion;
    typeborder = typeBorder;
    rt = rotation;
    settings = record;
    picName = picture ? picture : "";
    std::printf("===================== %s\n", picName.c_str());

    VUZ::JINGFX* gfx = Gfx();
    // Init can run again, so the previous picture and grid sprites are deleted before they are
    // replaced.
    delete pictureSprite;
    if (decoded && gfx) {
        // As a sprite loaded by name: texels 0..1.
        pictureSprite = new JSPRITE(gfx->TextureFromImage(std::move(*decoded), picName.c_str()));
        pictureSprite->SetTexelCoord(0.0f, 0.0f, 1.0f, 1.0f);
    } else {
        pictureSprite = new JSPRITE(picName.c_str());
    }
    const JST::iPOINT pic = pictureSprite->imageSize;
    delete gridSprite;
    // The grid texture has the same pixel size as the picture; it is 0 when there is no renderer
    // or the picture is empty.
    const unsigned long gridTex = gfx && pic.x > 0 && pic.y > 0 ? gfx->TextureCreate(pic.x, pic.y) : 0ul;
    gridSprite = new JSPRITE(gridTex);

    const int h = height != 0 ? height : ScreenH();
    // Keeps 5% of the screen height free above and below; a 768-pixel screen gives 38 each, so 692
    // is available.
    const int available = h - 2 * static_cast<int>(0.05 * ScreenH());
    if (pic.y > 0 && available < pic.y) {
        // Only shrinks, with the scale cut to two decimals; 692 available for a picture 1000 high
        // gives 69200/1000 = 69, so 0.69.
        const float s = static_cast<float>((available * 100) / pic.y) / 100.0f;
        pictureSprite->SetSize(s, s);
        gridSprite->SetSize(s, s);
    }
    pictureSprite->SetPos(ScreenW() / 2, h / 2);
    gridSprite->SetPos(ScreenW() / 2, h / 2);

    CreateLitleFrame(pic.x, pic.y);
    ResetRegistr();
    std::printf("PIECE SYSTEM    Init compleate\n");
}

void PUZZLE_PIECES_SYSTEM::DrawGrid(unsigned long colour, int thick, unsigned long texture) {
    VUZ::JINGFX* gfx = Gfx();
    unsigned long tex = texture;
    // With no texture given, the grid sprite's texture is cleared to 0x00FFFFFF before new lines
    // are drawn, so earlier lines do not remain.
    if (tex == 0) {
        tex = gridSprite ? gridSprite->GetTexture() : 0ul;
        GAMETOOLS::PixelBuffer px = LockPixels(gfx, tex);
        if (px.pixels) {
            GAMETOOLS::PillAll(0x00FFFFFFul, px);
            gfx->TextureUnlock(tex);
        }
    }
    // The current options are copied each time, and cols and rows are read back after the cutter
    // has run.
    cut.Min = Min;
    cut.sideRatio = sideRatio;
    cut.distort = distort;
    cut.rt = rt;
    cut.typeborder = typeborder;
    if (tex != 0) {
        cut.DrawGrid(colour, thick, tex, gfx);
    } else {
        const JST::iPOINT pic = PictureSize();
        // Without any texture, the cutter gets a buffer with null pixels that carries only the
        // picture's size.
        cut.DrawGrid(colour, thick, GAMETOOLS::PixelBuffer(nullptr, pic.x, pic.y));
    }
    cols = cut.cols;
    rows = cut.rows;
}

void PUZZLE_PIECES_SYSTEM::Narezator() {
    cut.Min = Min;
    cut.sideRatio = sideRatio;
    cut.distort = distort;
    cut.rt = rt;
    cut.typeborder = typeborder;
    PUZZLE_CUT::SCENE scene;
    scene.gfx = Gfx();
    // The random source is null when there is no Game object.
    scene.random = Game ? Game->GetRandom() : nullptr;
    scene.picture = pictureSprite ? pictureSprite->GetTexture() : 0ul;
    scene.gridTexture = gridSprite ? gridSprite->GetTexture() : 0ul;
    scene.playLeft = playArea.left;
    scene.playTop = playArea.top;
    scene.playRight = playArea.right;
    scene.playBottom = playArea.bottom;
    scene.centre = ScreenCentre();
    cut.Narezator(scene);

    // A second cut (a reloaded game) replaces the pieces of the first.
    DeletePieces();
    // Each cut piece is listed in both drawOrder and grid. The cutter's lists are then cleared so
    // it no longer holds them.
    for (PUZZLE_PIECES* p : cut.pieces) {
        drawOrder.push_back(p);
        grid.push_back(p);
    }
    cut.pieces.clear();
    borderPieces = cut.borderPieces;
    cut.borderPieces.clear();
    cols = cut.cols;
    rows = cut.rows;
    // typeborder is read back because the cutter's value replaces the one set before.
    typeborder = cut.typeborder;
    borderStep = cut.borderStep;
    winGlows = cut.winGlows;
    ResetRegistr();
}

void PUZZLE_PIECES_SYSTEM::Reset(int height) {
    std::printf("Piece system reset ...\n");
    // In states 1 and 2 the picture is fitted again to the height, as Init does; state 0 changes
    // nothing.
    if (state < 3) {
        std::printf(" state<3 \n");
        if (state != 0) {
            const int h = height != 0 ? height : ScreenH();
            const int available = h - 2 * static_cast<int>(0.05 * ScreenH());
            const JST::iPOINT pic = PictureSize();
            if (pictureSprite && pic.y > 0 && available < pic.y) {
                const float s = static_cast<float>((available * 100) / pic.y) / 100.0f;
                pictureSprite->SetSize(s, s);
                if (gridSprite) gridSprite->SetSize(s, s);
            }
            if (pictureSprite) {
                pictureSprite->SetPos(ScreenW() / 2, h / 2);
                // The grid takes the picture's position so they stay aligned.
                if (gridSprite) gridSprite->pos = pictureSprite->pos;
            }
        }
    } else if (state == 4) {
        std::printf(" state=4 \n");
        SetFrame();
        // The magnifier takes the renderer's current screen texture.
        if (magnifierSprite && Gfx()) magnifierSprite->SetTexture(Gfx()->GetScreen());
        if (backSprite) {
            // The back sprite is stretched to the size of the play area.
            backSprite->SetSizePix(playArea.right - playArea.left, playArea.bottom - playArea.top);
            // The hot spot follows the new size, so the area lies centred.
            backSprite->CalculateHotSpot(VUZ::JENUM::HS_CENTER);
            const JST::iPOINT c = ScreenCentre();
            backSprite->SetPos(c.x, c.y);
            backSprite->Update(0, 0.0f);
            backSprite->StreckenTexelz();
        }
    }
    std::printf("Reset ok\n");
}

}  // namespace GAME
