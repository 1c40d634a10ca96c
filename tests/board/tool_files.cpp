/*
 * The ToolConfig constructor points each configured pack name, password, image name and trophy
 * text at a test value through saved_, sets two numeric limits, and then writes the packs with
 * MakeImagePack. The image names inside each pack are the ones just configured, and their sizes
 * are the header's constants, so tests can work out layouts from them. Restoring is left to saved_
 * when the ToolConfig is destroyed.
 */
#include "tool_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/resource_values.h"
#include "support/image_files.h"
#include "support/zip_pack_maker.h"

namespace boardtest {

void MakeImagePack(const std::string& pack, const char* password, const std::vector<IMAGE_ENTRY>& images) {
    // The pack's folder is created first, since MakePack writes the file into it.
    std::filesystem::create_directories(std::filesystem::path(pack).parent_path());
    std::vector<testpacks::Entry> entries;
    for (const IMAGE_ENTRY& i : images)
        entries.push_back({i.name, testsupport::PngBytes(i.w, i.h, i.argb), password, false});
    // ASSERT_TRUE in a void function ends it early if the pack cannot be written.
    ASSERT_TRUE(testpacks::MakePack(pack, entries));
}

namespace {

// Every configured value ToolConfig touches, as a list of references.
struct TEXT_VALUE {
    // Address of the configured pointer to redirect, and the text it is pointed at.
    const char** value;
    const char* test;
};

// One password for every pack, matching the C_PAS_ values set below.
constexpr const char* kPass = "trab7";

}  // namespace

ToolConfig::ToolConfig() {
    const TEXT_VALUE texts[] = {
        {&C_NAME_PACK_POCKET, "DATA/pocket"}, {&C_NAME_PACK_LEVEL, "DATA/level"},
        {&C_NAME_PACK_GUI, "DATA/gui"},       {&C_NAME_PACK_TROFEI, "DATA/trofei"},
        {&C_NAME_PACK_IMAGE_SMAL, "DATA/low"}, {&C_NAME_PACK_IMAGE_PREV, "DATA/pre"},
        {&C_NAME_PACK_EFFECTS, "DATA/effects"},
        {&C_PAS_POCKET, kPass}, {&C_PAS_LEVEL, kPass}, {&C_PAS_GUI, kPass}, {&C_PAS_TROFEI, kPass},
        {&C_PAS_IMAGE, kPass}, {&C_PAS_EFFECTS, kPass},
        {&chPOCKETFIX, "fix.png"}, {&chPOCKETTILEW, "tw.png"}, {&chPOCKETTILEH, "th.png"},
        {&chPOCKETTILEWH, "twh.png"}, {&chBTNPOCKET, "btn.png"},
        {&chX1, "x1.png"}, {&chX2, "x2.png"}, {&chX3, "x3.png"}, {&chX, "x.png"},
        {&chWINDOWMINI, "mini.png"}, {&chBUTTON_OK, "ok.png"}, {&chBUTTON_CANCEL, "cancel.png"},
        {&chSTBACK, "back.png"}, {&chWINPIC, "winpic.png"},
        {&chTEXT_TROFEI_EXTENSION, ".png"},
        {&chTEXT_TROFEI_COLLECTOR_PATH, "collector"}, {&chTEXT_TROFEI_JIGSAW_MASTER_PATH, "master"},
        {&chTEXT_TROFEI_ENDURANCE_PATH, "endurance"}, {&chTEXT_TROFEI_MEDITATION_PATH, "meditation"},
        {&chTEXT_TROFEI_BICH_PATH, "inconstancy"}, {&chTEXT_TROFEI_SAGE_PATH, "sage"},
        {&chTEXT_TROFEI_OVERLORD_PATH, "lord.png"},
        {&chTEXT_TROFEI_COLLECTOR_HEADER, "Collector"}, {&chTEXT_TROFEI_OVERLORD_HEADER, "Lord"},
    };
    // Each Set goes through saved_, so each value changed here can be put back later.
    for (const TEXT_VALUE& t : texts) saved_.Set(*t.value, t.test);
    saved_.Set(C_MAX_SAVES, 150);
    saved_.Set(BUTTONSOKANDCANCELINDENTY, 0.25f);
    saved_.Keep(TROFEI_ENABLE);

    // The file names match chPOCKET..., chBTNPOCKET and the other names set above, or the tools
    // would not find their images.
    MakeImagePack("DATA/pocket", kPass,
                  {{"fix.png", kPocketCorner, kPocketCorner}, {"tw.png", 16, kPocketCorner},
                   {"th.png", kPocketCorner, 16}, {"twh.png", 16, 16},
                   {"btn.png", 4 * kPocketButton, kPocketButton}});
    MakeImagePack("DATA/level", kPass,
                  {{"x1.png", 4 * kFrameButton, kFrameButton}, {"x2.png", 4 * kFrameButton, kFrameButton},
                   {"x3.png", 4 * kFrameButton, kFrameButton}, {"x.png", 4 * kFrameButton, kFrameButton}});
    MakeImagePack("DATA/gui", kPass,
                  {{"mini.png", kNoticeW, kNoticeH}, {"ok.png", 4 * kOkW, kOkH}, {"cancel.png", 4 * kOkW, kOkH},
                   {"back.png", kDialogW, kDialogH}, {"winpic.png", 200, 60}});
    // The picture pack holds a single picture of one colour.
    MakeImagePack("DATA/low", kPass, {{"pic.png", kPictureW, kPictureH, 0xFF336699}});
}

ToolConfig::~ToolConfig() = default;

}  // namespace boardtest
