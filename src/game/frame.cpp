/*
 * Lays out, draws and polls the book's thumbnails a page of kFramesPerPage at a time, and defines
 * FRAME, the thumbnail button. LayoutFramePages sets each thumbnail's position, size and hit area;
 * each pass RenderFramePage draws one page and PollFramePage or PollWholeFramePage reads its
 * presses. ActivatePageButtons and TurnFramePage keep the page index, the selection and the two
 * page buttons in step. Each FRAME owns a FRAME_INFO badge whose piece count SetGrid keeps equal
 * to the frame's count.
 */
#include "game/frame.h"

#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/renderer.h"
#include "game/flow_shared.h"
#include "game/frame_info.h"
#include "widgets/button_map4.h"
#include "widgets/sprite_engine.h"

FRAME::FRAME(const std::string& pictureName, const std::string& thumbnailName, int pieces, bool rotation)
    : JBUTTON(thumbnailName.c_str()), picture(pictureName), thumbnail(thumbnailName), count(pieces) {
    CompressTexture();
    angle = widgets::RandomFloat(-C_BOOKMAXFRAMEROTATION, C_BOOKMAXFRAMEROTATION);
    // sInitInfo runs while info is still null, so SetGrid skips the badge; the badge is then built
    // from the grid's count, not the wished one.
    sInitInfo();
    rot = rotation;
    info = new FRAME_INFO(count, -1, rot);
    VUZ::ST_GAME* game = VUZ::JGAMENAME;
    screenMode = game ? game->screenRes : 0;
}

FRAME::~FRAME() { delete info; }

int FRAME::Update(int, float) { return JBUTTON::Update(0, 0.0f); }

int FRAME::Render(int) { return JSPRITE::Render(0); }

void FRAME::sInitInfo() {
    // A thumbnail that failed to load has a zero size and gets a square grid.
    SetGrid(GAME::ComputeFrameGrid(imageSize.x, imageSize.y, count));
}

void FRAME::SetGrid(const GAME::FRAME_GRID& grid) {
    cols = grid.cols;
    rows = grid.rows;
    count = grid.count;
    aspect = grid.aspect;
    Min = grid.min;
    if (info) info->pieces = count;
}

void FRAME::RenderHint(bool) {
    if (info) info->Render(this);
}

namespace GAME {

FRAME_PAGE_BOX FramePageBox(int w, int h, int inset) {
    FRAME_PAGE_BOX box;
    box.left = static_cast<int>(static_cast<float>(w) * BOOKOPTSIZEULX) + inset;
    box.top = static_cast<int>(static_cast<float>(h) * BOOKOPTSIZEULY) + 40;
    box.right = static_cast<int>(static_cast<float>(w) * BOOKOPTSIZEDRX) - inset;
    box.bottom = static_cast<int>(static_cast<float>(h) * BOOKOPTSIZEDRY) - 40;
    return box;
}

void ActivatePageButtons(JBUTTONMAP4& prev, JBUTTONMAP4& next, int frameCount, int page) {
    // With fewer than kFramesPerPage thumbnails there is one page. With 17 the last page is
    // (17-1)/8 = 2, so page 0 enables only next and page 2 only prev; with exactly 8 the last page
    // is 0 and both stay off.
    if (frameCount >= kFramesPerPage) {
        prev.Activate(page > 0);
        next.Activate(page < (frameCount - 1) / kFramesPerPage);
    } else {
        prev.Activate(false);
        next.Activate(false);
    }
}

void TurnFramePage(JBUTTONMAP4& prev, JBUTTONMAP4& next, int frameCount, int& page, int& selected) {
    // Both buttons are updated every pass, next first; a press on a disabled button is ignored.
    if (next.Update(0, 0.0f) == 1 && next.enabled) {
        ++page;
        selected = page * kFramesPerPage;
        ActivatePageButtons(prev, next, frameCount, page);
    }
    if (prev.Update(0, 0.0f) == 1 && prev.enabled) {
        --page;
        selected = page * kFramesPerPage;
        ActivatePageButtons(prev, next, frameCount, page);
    }
}

void LayoutFramePages(const std::vector<FRAME*>& frames, int left, int top, int right, int bottom) {
    const int g = (right - left) / 4;
    const int m = (bottom - top) / 2;
    const int q = (bottom - top) / 4;
    const float gf = static_cast<float>(g);
    const float mf = static_cast<float>(m);
    const float s = gf * SIZEOFFRAMESINBOOKPSNT;
    for (size_t i = 0; i < frames.size(); ++i) {
        FRAME* f = frames[i];
        if (!f) continue;
        const int k = static_cast<int>(i % kFramesPerPage) + 1;
        const int c = k <= 4 ? k : k - 4;
        // Slots 1-4 form the top row and 5-8 the bottom. Each sits at its column's centre, nudged
        // a tenth of a column right on odd slots and left on even ones, and each row is pulled a
        // tenth of half the box toward the middle. In a box 0,0,800,400, slot 1 lands at (120,120)
        // and slot 6 at (280,280), before C_COUNTPIXELFORFRAMESOFFSET.
        float x = static_cast<float>(left + g * c - g / 2);
        x += (k % 2 == 1) ? 0.1f * gf : -0.1f * gf;
        float y = k <= 4 ? static_cast<float>(top + m - q) + 0.1f * mf
                         : static_cast<float>(top + 2 * m - q) - 0.1f * mf;
        y += static_cast<float>(C_COUNTPIXELFORFRAMESOFFSET);
        f->pos = JST::fPOINT(x, y);

        const float iw = static_cast<float>(f->imageSize.x);
        const float ih = static_cast<float>(f->imageSize.y);
        int w = static_cast<int>(s), h = static_cast<int>(s);
        // The longer edge gets s and the other keeps the image's ratio: 200x100 with s=150 gives
        // 150x75. A zero-sized image stays s x s.
        if (iw > 0.0f && ih > 0.0f) {
            if (f->imageSize.x > f->imageSize.y) h = static_cast<int>(ih * s / iw);
            else w = static_cast<int>(iw * s / ih);
        }
        f->SetSizePix(w, h);
        f->CalculateHotSpot(VUZ::JENUM::HS_CENTER);
        f->hitWidth = static_cast<int>(static_cast<float>(f->hitWidth) * C_FRAMES_EXTRA_BOUNDBOX);
        f->hitHeight = static_cast<int>(static_cast<float>(f->hitHeight) * C_FRAMES_EXTRA_BOUNDBOX);
    }
}

namespace {

// The shared plate sprite is sized a few pixels larger than the thumbnail, centred on it and
// tilted by its angle; the tilt stays on the sprite until RenderFramePage resets it.
void DrawPlate(JSPRITE* plate, const FRAME* f, float dx, float dy) {
    if (!plate) return;
    const int w = static_cast<int>(f->QuadWidth()) + COUNTPIXELFORFRAMEONBOOK;
    const int h = static_cast<int>(f->QuadHeight()) + COUNTPIXELFORFRAMEONBOOK;
    plate->SetSizePix(w, h);
    plate->CalculateHotSpot(VUZ::JENUM::HS_CENTER);
    plate->scale = JST::fPOINT(1.0f, 1.0f);
    plate->angle = f->angle;
    plate->Render(f->pos.x + dx, f->pos.y + dy);
}

}  // namespace

void RenderFramePage(const std::vector<FRAME*>& frames, int page, int selected,
                     const std::function<void()>& more) {
    VUZ::JINGFX* gfx = widgets::Renderer();
    if (gfx) gfx->SetAnisotropic(true);
    const size_t first = static_cast<size_t>(page < 0 ? 0 : page) * kFramesPerPage;
    for (size_t i = first; i < frames.size() && i < first + kFramesPerPage; ++i) {
        FRAME* f = frames[i];
        if (!f) continue;
        // Drawn back to front: the shadow, offset 10 px down and right, only under the selected
        // thumbnail, then the white plate, the thumbnail and its badge.
        if (static_cast<int>(i) == selected) DrawPlate(flowShared.shadowSplain, f, 10.0f, 10.0f);
        DrawPlate(flowShared.whiteSplain, f, 0.0f, 0.0f);
        f->Render(0);
        f->RenderHint(static_cast<int>(i) == selected);
    }
    if (more) more();
    if (gfx) gfx->SetAnisotropic(false);
    // DrawPlate left the shared plates tilted like the last thumbnail drawn; resetting them gives
    // later users of these sprites no tilt.
    if (flowShared.shadowSplain) flowShared.shadowSplain->angle = 0.0f;
    if (flowShared.whiteSplain) flowShared.whiteSplain->angle = 0.0f;
}

int PollFramePage(const std::vector<FRAME*>& frames, int page) {
    const size_t first = static_cast<size_t>(page < 0 ? 0 : page) * kFramesPerPage;
    for (size_t i = first; i < frames.size() && i < first + kFramesPerPage; ++i) {
        // Thumbnails after the first press are not updated in that pass.
        if (frames[i] && frames[i]->Update(0, 0.0f) != 0) return static_cast<int>(i);
    }
    return -1;
}

int PollWholeFramePage(const std::vector<FRAME*>& frames, int page) {
    const size_t first = static_cast<size_t>(page < 0 ? 0 : page) * kFramesPerPage;
    int hit = -1;
    for (size_t i = first; i < frames.size() && i < first + kFramesPerPage; ++i) {
        // Every thumbnail of the page is updated; a later press overwrites an earlier one.
        if (frames[i] && frames[i]->Update(0, 0.0f) != 0) hit = static_cast<int>(i);
    }
    return hit;
}

}  // namespace GAME
