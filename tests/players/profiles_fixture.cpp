/*
 * Sets up the players tests so each starts from the same state and leaves none behind. SetUp saves
 * every configured text, writes images of set sizes and a font, and points the text names at them.
 * TearDown puts the texts and the shared screen state back. The helpers read and write a player's
 * set.bin through VUZ::EncodeRecordText and DecodeRecordText, so a test can build a file on disk
 * or inspect the one the game saved. PatternRecord and RecordBytes give a record whose bytes are
 * easy to tell apart, and its raw bytes for comparing.
 */
#include "profiles_fixture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/record_file.h"
#include "players/screens_shared.h"
#include "support/temp_folder.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"

namespace profiles_test {

namespace {
// Every configured text the tests point somewhere else, restored afterwards.
std::vector<const char**> ConfiguredTexts() {
    return {&chSTBACK,        &chEDITBOX,       &chBUTTON_OK,      &chBUTTON_CANCEL,
            &chBUTTONFLAT,    &chPLAYPLAYERS,   &chWINDOWMINI,     &chPLAYERSBACK,
            &chPLAYERSSTROKE, &chPTNS_GM_SLIDER, &chBUTTONMINUS,   &chBUTTONPLUS,
            &chTROFEIPIC,     &chMagnifer,      &C_NAME_PACK_GUI,  &C_NAME_PACK_TROFEI,
            &chTEXT_DEFAULT_NAME, &chTEXT_MAIN_HEADER, &chTEXT_PROFILE_MANAGER_HEADER,
            &chTEXT_PLAYER_SELECTION_ADD, &chTEXT_PLAYER_SELECTION_DEL,
            &chTEXT_TROFEI_BOARD_HEADER, &chTEXT_TROFEI_EXTENSION,
            &chTEXT_TROFEI_COLLECTOR_PATH, &chTEXT_TROFEI_JIGSAW_MASTER_PATH,
            &chTEXT_TROFEI_ENDURANCE_PATH, &chTEXT_TROFEI_MEDITATION_PATH,
            &chTEXT_TROFEI_BICH_PATH, &chTEXT_TROFEI_SAGE_PATH, &chTEXT_TROFEI_OVERLORD_PATH,
            &chTEXT_TROFEI_COLLECTOR, &chTEXT_TROFEI_JIGSAW_MASTER, &chTEXT_TROFEI_ENDURANCE,
            &chTEXT_TROFEI_MEDITATION, &chTEXT_TROFEI_BICH, &chTEXT_TROFEI_SAGE,
            &chTEXT_TROFEI_OVERLORD};
}
}  // namespace

GAME::PUZZLE_PLAYER_PROFILE PatternRecord() {
    GAME::PUZZLE_PLAYER_PROFILE r;
    auto* bytes = reinterpret_cast<unsigned char*>(&r);
    // Byte i becomes 0x20 + i, so no byte is zero and no two neighbours match. A shifted, lost or
    // zeroed byte then shows in a compare.
    for (size_t i = 0; i < sizeof r; ++i) bytes[i] = static_cast<unsigned char>(0x20 + i);
    // The volumes get in-range values so that the repair a load applies to volumes leaves the
    // pattern record byte for byte as written.
    r.fMusicVolume = 0.25f;
    r.fSoundVolume = 0.75f;
    return r;
}

// These are the object's raw bytes, sizeof record of them and any padding included, for comparing
// records byte for byte.
std::string RecordBytes(const GAME::PUZZLE_PLAYER_PROFILE& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

ProfilesTest::ProfilesTest(testsupport::FakeEngine::Options options) : engine(options) {}

ProfilesTest::~ProfilesTest() = default;

void ProfilesTest::SetUp() {
    // Every configured text is kept before any is changed, so TearDown's Restore undoes both the
    // assignments below and those the tests make themselves.
    for (const char** text : ConfiguredTexts()) savedTexts_.Keep(*text);
    WriteImage("window.png", 800, 600);
    WriteImage("ok.png", 224, 56);
    WriteImage("cancel.png", 224, 56);
    WriteImage("flat.png", 400, 50);
    WriteImage("players.png", 300, 80);
    WriteImage("mini.png", 720, 320);
    WriteImage("edit.png", 400, 51);
    WriteImage("back.png", 390, 390);
    WriteImage("stroke.png", 360, 40);
    WriteImage("slider.png", 128, 32);
    WriteImage("minus.png", 128, 32);
    WriteImage("plus.png", 128, 32);
    chSTBACK = "window.png";
    chBUTTON_OK = "ok.png";
    chBUTTON_CANCEL = "cancel.png";
    chBUTTONFLAT = "flat.png";
    chPLAYPLAYERS = "players.png";
    chWINDOWMINI = "mini.png";
    chEDITBOX = "edit.png";
    chPLAYERSBACK = "back.png";
    chPLAYERSSTROKE = "stroke.png";
    chPTNS_GM_SLIDER = "slider.png";
    chBUTTONMINUS = "minus.png";
    chBUTTONPLUS = "plus.png";
    // Images are read as plain files.
    C_NAME_PACK_GUI = nullptr;
    C_NAME_PACK_TROFEI = nullptr;
    // The tests expect the default player's folder, and what LC.pzl is rewritten to, to read
    // "Player".
    chTEXT_DEFAULT_NAME = "Player";
    chTEXT_MAIN_HEADER = "Hello, %s!";
    chTEXT_PROFILE_MANAGER_HEADER = "Players";
    chTEXT_PLAYER_SELECTION_ADD = "Add";
    chTEXT_PLAYER_SELECTION_DEL = "Del";
    font = std::make_unique<VUZ::JFONT>(WriteFont(20).c_str());
    // Screen state shared between tests is reset here and again in TearDown, so no test sees what
    // another left.
    GAME::screensShared = GAME::SCREENS_SHARED();
}

void ProfilesTest::TearDown() {
    GAME::screensShared = GAME::SCREENS_SHARED();
    font.reset();
    VUZ::ifile.ZipClearSelection();
    savedTexts_.Restore();
}

// The cast is needed because engine.game() is not const. The folder is the one the game object
// reports as its profile folder.
fs::path ProfilesTest::GameFolder() const {
    return fs::path(const_cast<testsupport::FakeEngine&>(engine).game()->GetGameProfileDirg());
}

std::string ProfilesTest::Read(const fs::path& file) const { return testsupport::ReadFile(file); }

void ProfilesTest::Write(const fs::path& file, const std::string& bytes) const {
    testsupport::WriteFile(file, bytes);
}

void ProfilesTest::WriteSettings(const std::string& player, const GAME::PUZZLE_PLAYER_PROFILE& record) const {
    Write(SettingsFile(player), VUZ::EncodeRecordText(&record, sizeof record));
}

GAME::PUZZLE_PLAYER_PROFILE ProfilesTest::ReadSettings(const std::string& player) const {
    GAME::PUZZLE_PLAYER_PROFILE r;
    const std::string disk = Read(SettingsFile(player));
    // A file shorter than the record fails the test, but r is still returned.
    EXPECT_EQ(VUZ::DecodeRecordText(disk, &r, sizeof r), sizeof r) << "short set.bin of " << player;
    return r;
}

std::vector<std::string> ProfilesTest::Players() const {
    std::vector<std::string> names;
    std::error_code ec;
    // Only folders count as players, sorted by name. Passing the error code means a missing game
    // folder gives an empty list instead of throwing.
    for (const fs::directory_entry& e : fs::directory_iterator(GameFolder(), ec))
        if (e.is_directory()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void ProfilesTest::SetRunningMode(int w, int h, bool full) {
    VUZ::ST_GAME* g = engine.game();
    g->resX = w;
    g->resY = h;
    g->FullScreen = full;
    // screenRes is kept equal to w times h, the relation SavingWritesTheRecordedModeToGameXml
    // checks after each save.
    g->screenRes = w * h;
}

int ButtonX(const JBUTTONMAP4& button) { return static_cast<int>(button.pos.x); }
int ButtonY(const JBUTTONMAP4& button) { return static_cast<int>(button.pos.y); }

}  // namespace profiles_test
