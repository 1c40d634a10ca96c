#include "widgets/cursor.h"

#include "engine/input_state.h"
#include "engine/renderer.h"
#include "widgets/particles.h"
#include "widgets/raster_tools.h"
#include "widgets/sprite_engine.h"

JMOUSEB::JMOUSEB(const char* imageName) : JSPRITE(imageName, 0) {
    input = widgets::Input();
    unsigned long tex = renderer ? renderer->TextureCreate(2, 2) : 0;
    margin = new JSPRITE(tex);
    if (tex != 0) {
        int pitch = 0;
        if (uint32_t* pixels = renderer->TextureLock(tex, &pitch)) {
            GAMETOOLS::PillAll(0xFF000000, GAMETOOLS::PixelBuffer(pixels, 2, 2, pitch / 4));
            renderer->TextureUnlock(tex);
        }
    }
}

JMOUSEB::~JMOUSEB() { delete margin; }

int JMOUSEB::Update(int, float) {
    if (input) {
        pos.x = static_cast<float>(input->GetMouseX());
        pos.y = static_cast<float>(input->GetMouseY());
    }
    return 0;
}

void JMOUSEB::PaintMargins() {
    // Without a design size there is no letterbox and nothing to cover.
    if (!renderer || renderer->designW <= 0 || renderer->designH <= 0) return;
    VUZ::JINGFX& r = *renderer;
    const JST::iPOINT desktop = widgets::DesktopSize();
    auto bar = [&](int x, int y, int w, int h) {
        margin->SetHotSpot(0, 0);
        margin->SetSizePix(w, h);
        margin->RenderMe(static_cast<float>(x), static_cast<float>(y), 1.0f, 1.0f, 0.0f, 0, 0);
    };
    r.SetDefaultView();
    // The right and bottom bars reach the back buffer's edge: when the margins
    // on the two sides differ by a pixel (an odd difference), the far one is
    // the wider and no column or row is left unpainted.
    const int tall = desktop.y > r.backH ? desktop.y : r.backH;
    const int right = r.offsetX + r.scaledW;
    const int bottom = r.offsetY + r.scaledH;
    bar(0, 0, r.offsetX, tall);                                  // left
    bar(right, 0, r.backW > right ? r.backW - right : 0, tall);  // right
    bar(0, 0, r.backW, r.offsetY);                               // top
    bar(0, bottom, r.backW, r.backH > bottom ? r.backH - bottom : 0);  // bottom
    r.SetAdaptScreen(r.designW, r.designH);
}

int JMOUSEB::Render(int) {
    PaintMargins();
    // A pointer that has left the window is not drawn at its last place on
    // the edge (while a button is held it still counts as inside).
    if (!input || input->IsMouseInWindow()) JSPRITE::Render(0);
    return 1;
}

void UpdateCursorTrail(VUZ::PARTIC& trail, const VUZ::ST_INPUT* input) {
    int x = 0, y = 0;
    if (input) input->GetMousePos(&x, &y);
    trail.SetPos(static_cast<float>(x + 16), static_cast<float>(y + 24));
    // Held back for this pass only: the trail's own on/off state stays.
    const bool emitting = trail.emitting;
    if (input && !input->IsMouseInWindow()) trail.emitting = false;
    trail.Update(0, 0.0f);
    trail.emitting = emitting;
}
