/*
 * Builds and runs the loading screen. The constructor loads up to two optional splash images, a
 * one-texel background of the splash colour, the loading window and the tiled table, selecting the
 * loading pack and then the menu pack and clearing the selection afterwards. Update counts
 * splashTime down by the timer's delta. Render shows a splash while time is left and the window
 * with the percentage after that. The loader reads SplashOver to learn when the count has run out.
 */
#include "game/loading_screen.h"

#include <cstdio>
#include <string>

#include "config/edition.h"
#include "config/resource_values.h"
#include "engine/file_system.h"
#include "engine/frame_timer.h"
#include "engine/input_state.h"
#include "engine/renderer.h"
#include "game/flow_shared.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "widgets/font.h"
#include "widgets/sprite.h"
#include "widgets/sprite_engine.h"

namespace GAME {

uint32_t (*LOADING_SCREEN::clock)() = nullptr;

namespace {

// Tests set LOADING_SCREEN::clock to drive the timer; otherwise the platform's millisecond clock
// is read.
uint32_t Now() { return LOADING_SCREEN::clock ? LOADING_SCREEN::clock() : platform::NowMs(); }

// A splash image shown for 2 s when its plain file exists (a FIFO or other
// special file is no image and is never opened).
JSPRITE* LoadSplash(const std::string& name, JST::iPOINT c, float& time) {
    // An empty name, or a path that is not a plain file, gives no sprite and adds no time, so a
    // missing splash just shortens the sequence.
    if (name.empty() || !platform::IsRegularFile(name)) return nullptr;
    auto* s = new JSPRITE(name.c_str());
    s->SetPos(c.x, c.y);
    time += 2.0f;
    return s;
}

}  // namespace

LOADING_SCREEN::LOADING_SCREEN() {
    std::printf("LOADING_SCREEN::LOADING_SCREEN() start\n");
    // Each empty edition name falls back to a fixed file name; LoadSplash checks both on the plain
    // file system, after the pack selection has been cleared.
    const std::string name1 = gEdition.splash1.empty() ? "logo1.png" : gEdition.splash1;
    const std::string name2 = gEdition.splash2.empty() ? "logo2.png" : gEdition.splash2;
    const JST::iPOINT c = widgets::ScreenCentre();
    splashTime = 0.0f;
    VUZ::ifile.ZipClearSelection();
    splash2 = LoadSplash(name2, c, splashTime);
    splash1 = LoadSplash(name1, c, splashTime);
    percent = 0;

    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_LOADING);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_LOADING);
    VUZ::JINGFX* gfx = widgets::Renderer();
    // Without a renderer tex stays 0 and the sprite is still made from it. With one, the single
    // texel is set to C_COLOR_SPLASH and stretched over the whole screen below.
    unsigned long tex = gfx ? gfx->TextureCreate(1, 1) : 0;
    if (tex != 0) {
        if (uint32_t* px = gfx->TextureLock(tex)) {
            px[0] = C_COLOR_SPLASH;
            gfx->TextureUnlock(tex);
        }
    }
    background = new JSPRITE(tex);
    background->SetSizePix(2 * c.x, 2 * c.y);
    background->SetHotSpot(c.x, c.y);
    background->SetPos(c.x, c.y);
    window = new JSPRITE(chLOADBACK);

    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_MENU);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_MENY);
    table = new JSPRITE(chMAIN_MENU_LENOLIUM);
    table->SetSizePix(2 * c.x, 2 * c.y);
    table->SetHotSpot(c.x, c.y);
    table->StreckenTexelz();
    table->SetPos(c.x, c.y);

    VUZ::ifile.ZipClearSelection();
    std::printf("2\n");
    timer = new VUZ::ST_TIMER(0.0f);
    // Starting both times at now makes the first delta cover only the time since construction.
    timer->curTime = timer->lastTime = Now();
}

LOADING_SCREEN::~LOADING_SCREEN() {
    std::printf("PUZZLE_LOADING DELETE\n");
    delete window;
    delete splash2;
    delete splash1;
    delete timer;
    delete table;
    delete background;
}

int LOADING_SCREEN::Update(int, float) {
    timer->UpdateAt(Now());
    // With both splashes splashTime starts at 4: splash1 shows while more than 2 s are left, and
    // splash2 for the rest. With no splash it starts at 0, and SplashOver turns true once a step
    // has taken anything off.
    splashTime -= timer->GetDelta();
    if (splashTime > 0.0f) {
        // The engine does not age the input while loading; the splash does.
        if (VUZ::ST_INPUT* input = widgets::Input()) {
            // Taking 2 s off skips to the end of the splash now shown. The input is then updated
            // here because nothing else updates it during loading.
            if (input->Lkm() == 1) splashTime -= 2.0f;
            input->Update(0);
        }
    }
    return 0;
}

int LOADING_SCREEN::Render(int) {
    const float t = splashTime;
    if (t > 0.0f) {
        background->Render(0);
        // With only splash2 loaded the time starts at 2 and is never above it, so splash2 shows
        // throughout. With only splash1, splash2 is null and splash1 shows.
        JSPRITE* shown = (t > 2.0f || !splash2) ? splash1 : splash2;
        if (shown) shown->Render(0);
        return 1;
    }
    const JST::iPOINT c = widgets::ScreenCentre();
    table->Render(0);
    window->Render(static_cast<float>(c.x), static_cast<float>(c.y));
    // The font comes from the flow's shared table, which ShareLoadedObjects fills; until then only
    // the table and the window are drawn.
    if (VUZ::JFONT* font = flowShared.loadingFont) {
        font->align = 0;
        font->Render(c.x - 10, c.y + 130, "%i%%", percent);
        if (chTEXT_COPYRIGHT2) {
            font->align = 0;
            font->Render(c.x + COPYRIGHT_TITLE_POS_X, 2 * c.y + COPYRIGHT_TITLE_POS_Y, chTEXT_COPYRIGHT2);
        }
    }
    return 1;
}

}  // namespace GAME
