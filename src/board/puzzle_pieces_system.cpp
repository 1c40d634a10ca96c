#include "board/puzzle_pieces_system.h"

#include <cstdio>
#include <utility>

#include "board/board_shared.h"
#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "engine/renderer.h"
#include "platform/image.h"
#include "widgets/particles.h"
#include "widgets/raster_tools.h"
#include "widgets/sprite.h"

namespace GAME {

namespace {

VUZ::JINGFX* Gfx() { return Game ? Game->GetGfx() : nullptr; }

void SelectPack(const char* pack, const char* pass) {
    VUZ::ifile.ZipSetCurrentPack(pack);
    VUZ::ifile.ZipSetCurrentPass(pass);
}

}  // namespace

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

JST::iPOINT PUZZLE_PIECES_SYSTEM::ScreenCentre() {
    if (Game && Game->pCentre) return *Game->pCentre;
    return JST::iPOINT(ScreenW() / 2, ScreenH() / 2);
}

JST::iPOINT PUZZLE_PIECES_SYSTEM::Mouse() const {
    if (!input) return JST::iPOINT(0, 0);
    float x = 0.0f, y = 0.0f;
    input->GetMousePos(&x, &y);
    return JST::iPOINT(static_cast<int>(x), static_cast<int>(y));
}

PUZZLE_PIECES_SYSTEM::PUZZLE_PIECES_SYSTEM() {
    std::printf("puzzle piece constructor\n");
    input = Game ? Game->GetInput() : nullptr;
    SetClip(ScreenW(), ScreenH());
    VUZ::JINGFX* gfx = Gfx();

    SelectPack(C_NAME_PACK_GUI, C_PAS_GUI);
    backSprite = new JSPRITE(chFrontColor);
    SelectPack(C_NAME_PACK_LEVEL, C_PAS_LEVEL);
    scorePanel = new JSPRITE(chUP_SCORE_PANEL);
    scorePanel->SetPos(ScreenCentre().x, 0);
    scorePanel->SetHotSpot(scorePanel->imageSize.x / 2, 0);
    scorePanel->CompressTexture();
    VUZ::ifile.ZipClearSelection();
    CreateTools();

    std::printf("texture create\n");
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

    regPf = 0;
    ResetRegistr();
    std::printf("sound stop\n");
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
    for (EFFECT_SLOT& e : effects) e.destroy(e.effect);
    effects.clear();
    std::printf("~PUZZLE_PIECES_SYSTEM() OK!\n");
}

void PUZZLE_PIECES_SYSTEM::DeletePieces() {
    for (PUZZLE_PIECES* p : drawOrder) {
        if (!p) break;
        delete p;
    }
    drawOrder.clear();
    grid.clear();
    borderPieces.clear();
}

// ---------------------------------------------------------------------------
// Set-up

void PUZZLE_PIECES_SYSTEM::SetOptions(int min, float distortion, bool rotation, int typeBorder) {
    Min = min;
    distort = distortion;
    rt = rotation;
    typeborder = typeBorder;
}

void PUZZLE_PIECES_SYSTEM::SetClip(int w, int h) { playArea = AREA{50, 50, w - 50, h - 50}; }

void PUZZLE_PIECES_SYSTEM::SetColored(int argb) {
    if (backSprite) backSprite->SetColor(argb);
}

void PUZZLE_PIECES_SYSTEM::SetSmImg(const char* name) { smallPicName = name ? name : ""; }

void PUZZLE_PIECES_SYSTEM::SetFrame() {
    if (!pictureSprite) return;
    const JST::iPOINT c = ScreenCentre();
    pictureSprite->SetPos(c.x, c.y);
}

void PUZZLE_PIECES_SYSTEM::SetSize(float sx, float sy) {
    if (pictureSprite) pictureSprite->SetSize(sx, sy);
    if (gridSprite) gridSprite->SetSize(sx, sy);
}

JST::iPOINT PUZZLE_PIECES_SYSTEM::PictureSize() const {
    if (!pictureSprite) return JST::iPOINT(0, 0);
    return pictureSprite->imageSize;
}

JST::iPOINT PUZZLE_PIECES_SYSTEM::PictureOrigin() const {
    const JST::iPOINT c = ScreenCentre();
    const JST::iPOINT s = PictureSize();
    return JST::iPOINT(c.x - s.x / 2, c.y - s.y / 2);
}

int PUZZLE_PIECES_SYSTEM::FrameGroup() const { return grid.empty() || !grid[0] ? 0 : grid[0]->nstr; }

PUZZLE_PIECES* PUZZLE_PIECES_SYSTEM::At(int index) const {
    if (index < 0 || index >= static_cast<int>(drawOrder.size())) return nullptr;
    return drawOrder[static_cast<size_t>(index)];
}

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
    const unsigned long gridTex = gfx && pic.x > 0 && pic.y > 0 ? gfx->TextureCreate(pic.x, pic.y) : 0ul;
    gridSprite = new JSPRITE(gridTex);

    const int h = height != 0 ? height : ScreenH();
    const int available = h - 2 * static_cast<int>(0.05 * ScreenH());
    if (pic.y > 0 && available < pic.y) {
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
    if (tex == 0) {
        tex = gridSprite ? gridSprite->GetTexture() : 0ul;
        GAMETOOLS::PixelBuffer px = LockPixels(gfx, tex);
        if (px.pixels) {
            GAMETOOLS::PillAll(0x00FFFFFFul, px);
            gfx->TextureUnlock(tex);
        }
    }
    cut.Min = Min;
    cut.sideRatio = sideRatio;
    cut.distort = distort;
    cut.rt = rt;
    cut.typeborder = typeborder;
    if (tex != 0) {
        cut.DrawGrid(colour, thick, tex, gfx);
    } else {
        const JST::iPOINT pic = PictureSize();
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
    for (PUZZLE_PIECES* p : cut.pieces) {
        drawOrder.push_back(p);
        grid.push_back(p);
    }
    cut.pieces.clear();
    borderPieces = cut.borderPieces;
    cut.borderPieces.clear();
    cols = cut.cols;
    rows = cut.rows;
    typeborder = cut.typeborder;
    borderStep = cut.borderStep;
    winGlows = cut.winGlows;
    ResetRegistr();
}

void PUZZLE_PIECES_SYSTEM::Reset(int height) {
    std::printf("Piece system reset ...\n");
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
                if (gridSprite) gridSprite->pos = pictureSprite->pos;
            }
        }
    } else if (state == 4) {
        std::printf(" state=4 \n");
        SetFrame();
        if (magnifierSprite && Gfx()) magnifierSprite->SetTexture(Gfx()->GetScreen());
        if (backSprite) {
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

// ---------------------------------------------------------------------------
// Per frame

int PUZZLE_PIECES_SYSTEM::Update(int, float) {
    switch (state) {
        case 2:
            state = 3;
            return kNothing;
        case 3:
            Narezator();
            state = 4;
            Reset(0);
            return kNothing;
        case 4:
            break;
        default:
            return kNothing;
    }

    const int notice = NoticeUpdate();
    if (notice == 0) return kNothing;
    if (notice == 1) {
        NoticeClose();
        return kNothing;
    }
    if (notice == -1) {
        NoticeClose();
        return kLeave;
    }

    const float dt = Game ? Game->GetDt() : 0.0f;
    regTa += dt;
    regT += dt;

    ScoreCounterUpdate();
    Routin();
    UpdateEffects();
    if (selecting) CheckTheSelection();

    if (winWave == -2) {
        if (!winDialogOpened) {
            LevelWin();
            return kWinDialogOpened;
        }
        if (WinDialogUpdate() == -1) return kLeave;
    } else {
        const int p = PocketUpdate();
        if (p == 1) {
            regGVN = true;
            HelpOff();
            ResetAllocation();
            selecting = false;
            return kNothing;
        }
        if (p == -2) return kNothing;
        const int r = PlayerActivity();
        if (r == kMagnifierOff || r == kLitleFrameClosed || r == kHintEnded || r == kHelpPending) return r;
    }
    return Solved() ? kSolved : kNothing;
}

// ---------------------------------------------------------------------------
// Tools

bool PUZZLE_PIECES_SYSTEM::bShowFrame() {
    frame = !frame;
    PlaySound(frame ? boardShared.eToolOn : boardShared.eToolOff);
    if (pictureSprite) {
        pictureSprite->SetSize(1.0f, 1.0f);
        pictureSprite->SetColor(static_cast<int>(0xAAFFFFFFu));
        SetFrame();
    }
    return frame;
}

bool PUZZLE_PIECES_SYSTEM::SetMagnifer() {
    magnifier = !magnifier;
    if (magnifier) {
        if (magnifierSprite && Gfx()) magnifierSprite->SetTexture(Gfx()->GetScreen());
        PlaySound(boardShared.eToolOn);
    } else {
        PlaySound(boardShared.eToolOff);
    }
    return magnifier;
}

bool PUZZLE_PIECES_SYSTEM::bShowLitleFrame() {
    fly = !fly;
    PlaySound(fly ? boardShared.eToolOn : boardShared.eToolOff);
    return fly;
}

bool PUZZLE_PIECES_SYSTEM::SetBorder() {
    if (borderWave == -2) return borderOnly;
    borderOnly = !borderOnly;
    PlaySound(borderOnly ? boardShared.eToolOn : boardShared.eToolOff);
    return borderOnly;
}

void PUZZLE_PIECES_SYSTEM::HelpOff() {
    hintOn = false;
    for (PUZZLE_PIECES* p : drawOrder)
        if (p) p->hint = false;
}

void PUZZLE_PIECES_SYSTEM::ShowElements() {
    std::printf("------------- nstr-------------\n");
    for (size_t i = 0; i < drawOrder.size(); ++i)
        if (drawOrder[i]) std::printf("%zu  %d\n", i, drawOrder[i]->nstr);
    std::printf("------------- nstr-------------\n");
}

// ---------------------------------------------------------------------------
// Effects

void PUZZLE_PIECES_SYSTEM::UpdateEffects() {
    for (size_t i = 0; i < effects.size();) {
        if (effects[i].effect->Update() == -1) {
            effects[i].destroy(effects[i].effect);
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void PUZZLE_PIECES_SYSTEM::RenderEffects() {
    for (EFFECT_SLOT& e : effects) e.effect->Render();
}

}  // namespace GAME
