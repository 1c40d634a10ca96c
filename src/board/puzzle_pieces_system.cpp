// The board's making and freeing, and the screen and mouse it plays on.
#include "board/puzzle_pieces_system.h"

#include <cstdio>

#include "board/board_gfx.h"
#include "board/board_shared.h"
#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "engine/renderer.h"
#include "widgets/particles.h"
#include "widgets/raster_tools.h"
#include "widgets/sprite.h"

namespace GAME {

namespace {

// Sets the current pack and password. Sprites built afterwards load from that pack until
// ZipClearSelection.
void SelectPack(const char* pack, const char* pass) {
    VUZ::ifile.ZipSetCurrentPack(pack);
    VUZ::ifile.ZipSetCurrentPass(pass);
}

}  // namespace

// Uses the renderer's design width when positive, else the game's resolution, else 1024. ScreenH
// does the same with 768.
int PUZZLE_PIECES_SYSTEM::ScreenW() {
    VUZ::JINGFX* g = Gfx();
    if (g && g->designW > 0) return g->designW;
    return Game ? Game->resX : 1024;
}

int PUZZLE_PIECES_SYSTEM::ScreenH() {
    VUZ::JINGFX* g = Gfx();
    if (g && g->designH > 0) return g->designH;
    return Game ? Game->resY : 768;
}

// A centre point supplied by the game wins over half the screen size.
JST::iPOINT PUZZLE_PIECES_SYSTEM::ScreenCentre() {
    if (Game && Game->pCentre) return *Game->pCentre;
    return JST::iPOINT(ScreenW() / 2, ScreenH() / 2);
}

// The mouse position is truncated to whole pixels; with no input it is (0, 0).
JST::iPOINT PUZZLE_PIECES_SYSTEM::Mouse() const {
    if (!input) return JST::iPOINT(0, 0);
    float x = 0.0f, y = 0.0f;
    input->GetMousePos(&x, &y);
    return JST::iPOINT(static_cast<int>(x), static_cast<int>(y));
}

// Each SelectPack comes before the sprites loaded from that pack, so every image is read from the
// right archive.
PUZZLE_PIECES_SYSTEM::PUZZLE_PIECES_SYSTEM() {
    std::printf("puzzle piece constructor\n");
    input = Game ? Game->GetInput() : nullptr;
    SetClip(ScreenW(), ScreenH());
    VUZ::JINGFX* gfx = Gfx();

    SelectPack(C_NAME_PACK_GUI, C_PAS_GUI);
    backSprite = new JSPRITE(chFrontColor);
    SelectPack(C_NAME_PACK_LEVEL, C_PAS_LEVEL);
    scorePanel = new JSPRITE(chUP_SCORE_PANEL);
    // The hot spot at the top middle hangs the panel from the top centre of the screen.
    scorePanel->SetPos(ScreenCentre().x, 0);
    scorePanel->SetHotSpot(scorePanel->imageSize.x / 2, 0);
    scorePanel->CompressTexture();
    VUZ::ifile.ZipClearSelection();
    CreateTools();

    std::printf("texture create\n");
    // The magnifier shows the renderer's screen texture as 200 x 150 pixels centred on its hot
    // spot.
    magnifierSprite = new JSPRITE(gfx ? gfx->GetScreen() : 0ul);
    magnifierSprite->SetSizePix(200, 150);
    magnifierSprite->SetHotSpot(100, 75);
    magnifierSprite->SetBlendMode(VUZ::JENUM::BLEND_OPAQUE);

    SelectPack(C_NAME_PACK_EFFECTS, C_PAS_EFFECTS);
    bonusSprite = new JSPRITE(chBONUS);
    bonusSprite->scale = JST::fPOINT(0.5f, 0.5f);
    sparkSprite = new JSPRITE(chPARTIC_SNOW_CURSOR);
    sparkSprite->SetColor(static_cast<int>(0x88FFFFFFu));
    sparkSprite->scale = JST::fPOINT(0.4f, 0.4f);
    sparkSprite->SetBlendMode(VUZ::JENUM::BLEND_ADD);

    delete partHelp;
    // The three effects start with emission 0, so they emit nothing until a rate is set.
    partHelp = new VUZ::PARTIC_CIRCLE(chPARTIC_ICE_PIECE, VUZ::JENUM::IMG_PNG, 0);
    partHelp->SetType(VUZ::JP_BURST);
    partHelp->sys.sizeFactor = 0.3f;
    partHelp->particle.life = 2.0f;
    partHelp->particle.vx = 8.0f;
    partHelp->sys.startColor = static_cast<int>(0xFFFFFFFFu);
    partHelp->sys.midColor = static_cast<int>(0xFFFFFFFFu);
    partHelp->particle.color = static_cast<int>(0xFFFFFFFFu);
    partHelp->sys.endColor = static_cast<int>(0xAAFDE910u);
    partHelp->sys.blendMode = VUZ::JENUM::BLEND_POINT_ALPHA;
    partHelp->SetEmission(0.0f);

    delete partGlue;
    partGlue = new VUZ::PARTIC_CIRCLE(chPARTIC_SNOW_CURSOR, VUZ::JENUM::IMG_PNG, 0);
    partGlue->SetType(VUZ::JP_BURST);
    partGlue->sys.sizeFactor = 0.2f;
    partGlue->sys.startColor = static_cast<int>(0x00FF0000u);
    partGlue->sys.midColor = static_cast<int>(0xFFFF4D00u);
    partGlue->sys.endColor = static_cast<int>(0x00FFCC00u);
    partGlue->particle.life = 1.0f;
    partGlue->particle.vy = 0.0f;
    partGlue->particle.ay = 30.0f;
    partGlue->particle.color = partGlue->sys.startColor;
    partGlue->sys.blendMode = VUZ::JENUM::BLEND_POINT_ADD;
    partGlue->SetEmission(0.0f);

    delete ePartBullet;
    ePartBullet = new VUZ::PARTIC(chPARTIC_SNOW_CURSOR, VUZ::JENUM::IMG_PNG, 0);
    ePartBullet->SetType(VUZ::JP_TRAIL);
    ePartBullet->sys.sizeFactor = 0.1f;
    ePartBullet->sys.spread = 6.2831855f;
    ePartBullet->particle.life = 2.0f;
    ePartBullet->particle.vy = 30.0f;
    ePartBullet->particle.ay = 30.0f;
    ePartBullet->sys.startColor = static_cast<int>(0x00FFFFFFu);
    ePartBullet->sys.midColor = static_cast<int>(0x77FFFFFFu);
    ePartBullet->sys.endColor = static_cast<int>(0x00FFFFFFu);
    ePartBullet->particle.color = ePartBullet->sys.startColor;
    ePartBullet->sys.blendMode = VUZ::JENUM::BLEND_POINT_ADD;
    ePartBullet->SetEmission(0.0f);
    VUZ::ifile.ZipClearSelection();

    std::printf("pillALL\n");
    // A 10 x 10 texture is filled with one translucent colour when it can be created and locked.
    // It then becomes the selection sprite.
    const unsigned long band = gfx ? gfx->TextureCreate(10, 10) : 0ul;
    if (band != 0) {
        GAMETOOLS::PixelBuffer px = LockPixels(gfx, band);
        if (px.pixels) {
            GAMETOOLS::PillAll(0x661E90FFul, px);
            gfx->TextureUnlock(band);
        }
    }
    std::printf("create allocation\n");
    selectionSprite = new JSPRITE(band);
    selectionSprite->SetPos(100, 100);
    selectionSprite->SetHotSpot(0, 0);

    // regPf is cleared before ResetRegistr runs.
    regPf = 0;
    ResetRegistr();
    std::printf("sound stop\n");
    // The board swaps the background sounds: eBack1 stops and eBack2 plays. The destructor
    // reverses this.
    StopSound(boardShared.eBack1);
    std::printf("sound render\n");
    PlaySound(boardShared.eBack2);
    std::printf("Piece con 2007\n");
}

PUZZLE_PIECES_SYSTEM::~PUZZLE_PIECES_SYSTEM() {
    std::printf("~PUZZLE_PIECES_SYSTEM()\n");
    delete pictureSprite;
    delete gridSprite;
    DeleteTools();
    delete bonusSprite;
    delete selectionSprite;
    delete sparkSprite;
    delete partHelp;
    partHelp = nullptr;
    delete partGlue;
    partGlue = nullptr;
    delete ePartBullet;
    ePartBullet = nullptr;
    std::printf("Win panel ok\n");
    PlaySound(boardShared.eBack1);
    StopSound(boardShared.eBack2);
    std::printf("Points ok\n");
    DeletePieces();
    std::printf("Pisec ok\n");
    // Also freed: the background, the score panel and effects still running.
    // The magnifier draws the renderer's scene texture, which it does not own.
    delete backSprite;
    delete scorePanel;
    if (magnifierSprite) magnifierSprite->SetTexture(0);
    delete magnifierSprite;
    // Each running effect is freed by the destroy function stored with it.
    for (EFFECT_SLOT& e : effects) e.destroy(e.effect);
    effects.clear();
    std::printf("~PUZZLE_PIECES_SYSTEM() OK!\n");
}

// Only drawOrder's entries are deleted, stopping at the first null. grid and borderPieces are
// emptied without deleting anything.
void PUZZLE_PIECES_SYSTEM::DeletePieces() {
    for (PUZZLE_PIECES* p : drawOrder) {
        if (!p) break;
        delete p;
    }
    drawOrder.clear();
    grid.clear();
    borderPieces.clear();
}

}  // namespace GAME
