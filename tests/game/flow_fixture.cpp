/*
 * Builds and tears down the state each flow test depends on. The constructor loads the default
 * values, points every pack name at the one "pack.zip", clears the flow globals, fills the image
 * map and writes it out as the zip. The destructor clears the globals again along with the zip
 * selection. AddImage and WritePack keep the zip in step with the map, and DrawnTextures reads
 * back the fake engine's draw record.
 */
#include "flow_fixture.h"

#include "config/load_config.h"
#include "config/resource_values.h"
#include "engine/file_system.h"
#include "game/flow_shared.h"
#include "game/loading_screen.h"
#include "game/puzzle_book.h"
#include "game/puzzle_catalogue.h"

namespace flow_test {
namespace {

// Called from both the constructor and the destructor, so globals that a test changes do not carry
// into the next test.
void ResetFlowGlobalsForTests() {
    GAME::flowShared = GAME::FLOW_SHARED{};
    GAME::PUZZLE_PACK_COUNT = 0;
    GAME::SetBookPageTarget(nullptr);
    GAME::LOADING_SCREEN::clock = nullptr;
}

}  // namespace

FlowTest::FlowTest() {
    config::LoadDefaultValues();
    // The loop runs over the addresses of the configured names, so each assignment changes the
    // global itself.
    for (const char** name : {&C_NAME_PACK_LOADING, &C_NAME_PACK_MENU, &C_NAME_PACK_BOOK, &C_NAME_PACK_GUI,
                              &C_NAME_PACK_IMAGE_PREV, &C_NAME_PACK_IMAGE_SMAL}) {
        *name = "pack.zip";
    }
    ResetFlowGlobalsForTests();
    for (const char* b : {chGUI_BUTTON_SAVE_RIGHT, chGUI_BUTTON_SAVE_LEFT, chGUI_BUTTON_TRASH, chBUTTON_OK,
                          chBUTTON_CANCEL}) {
        pack[b] = PngBytes(kButtonW, kButtonH);
    }
    pack[chGALLERY_BUTTON] = PngBytes(320, 60);
    pack[chWINDOWMINI] = PngBytes(kWindowW, kWindowH);
    pack[chSTBACK] = PngBytes(kStripW, kStripH);
    for (const char* p : {chEXITQ, chSAVELOGO, chFAQ_MOUSE, chFAQ_MOUSE_2, chFAQ_POCKET}) {
        pack[p] = PngBytes(kPictureW, kPictureH);
    }
    for (const char* p : {chBOOK_1_1, chBOOK_1_2, chBOOK_1_3, chBOOK_2_1, chBOOK_2_2, chBOOK_2_3, chBOOK_3_1,
                          chBOOK_3_2, chBOOK_3_3, chBOOK_4_1, chBOOK_4_2, chBOOK_4_3, chBOOK_5_1, chBOOK_5_2,
                          chBOOK_5_3}) {
        pack[p] = PngBytes(40, 40);
    }
    // This has to come after the loop above, which gave this entry the common 40 x 40 size.
    pack[chBOOK_3_1] = PngBytes(60, 40);  // the spine is wider
    pack[chLOADBACK] = PngBytes(300, 200);
    pack[chMAIN_MENU_LENOLIUM] = PngBytes(64, 64);
    // Written once, after every entry is in the map.
    WritePack();
}

FlowTest::~FlowTest() {
    ResetFlowGlobalsForTests();
    VUZ::ifile.ZipClearSelection();
}

void FlowTest::AddImage(const std::string& name, int w, int h, uint32_t argb) {
    pack[name] = PngBytes(w, h, argb);
    WritePack();
}

// Each call rewrites the whole zip from the map.
void FlowTest::WritePack() { WriteZip("pack.zip", pack); }

std::vector<unsigned long> FlowTest::DrawnTextures() const {
    std::vector<unsigned long> out;
    for (const platform::DrawCall& d : engine.draws()) {
        // Only quad draws are listed; draws of other kinds are skipped.
        if (d.kind == platform::DrawCall::Kind::Quad) out.push_back(static_cast<unsigned long>(d.texture));
    }
    return out;
}

}  // namespace flow_test
