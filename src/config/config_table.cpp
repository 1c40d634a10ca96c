#include "config/config_tables.h"
#include "config/resource_values.h"

namespace config {
namespace {

// Each helper fills only the target field of its own type and leaves the other two null. Passing
// nullptr keeps the element in the default file while nothing reads it.
constexpr ConfigEntry B(const char* name, const char* text, bool* target) {
    return {name, text, target, nullptr, nullptr};
}
constexpr ConfigEntry I(const char* name, const char* text, int* target) {
    return {name, text, nullptr, target, nullptr};
}
constexpr ConfigEntry F(const char* name, const char* text, float* target) {
    return {name, text, nullptr, nullptr, target};
}

// Root-level elements. "delete_saves" and "time_for_show_hint_frame_choise" have no target: they
// are written with defaults but never read.
const ConfigEntry kGeneral[] = {
    B("trofei_enable", "true", &TROFEI_ENABLE),
    I("white_splain_extra", "70", &C_WHITE_SPLAIN_EXTRA),
    I("font_main_color", "-13744777", &C_FONT_MAIN_COLOR),
    I("button_hint_color_border", "-13312", &PLAY_PANEL_BUTTON_HINT_COLOR_BORDR),
    I("button_hint_color_back", "-1996488705", &PLAY_PANEL_BUTTON_HINT_COLOR_BACK),
    I("black_transluvent", "-1728053232", &BLACK_TRANSLUVENT),
    F("button_sokand_cancel_identy", "0.45", &BUTTONSOKANDCANCELINDENTY),
    I("max_save", "150", &C_MAX_SAVES),
    I("delete_saves", "0", nullptr),
    F("time_for_reset_video_mode", "15", &C_TIME_FOR_RESET_VIDEO_MODE),
    F("time_for_show_hint_frame_choise", "0.3", nullptr),
    I("color_background_0", "-10795", &C_COLOR_BACKGROUND_0),
    I("color_background_1", "-2818109", &C_COLOR_BACKGROUND_1),
    I("color_background_2", "-6968323", &C_COLOR_BACKGROUND_2),
    I("color_background_3", "-1", &C_COLOR_BACKGROUND_3),
};

// Children of the "book" element.
const ConfigEntry kBook[] = {
    F("max_frame_rotation", "0", &C_BOOKMAXFRAMEROTATION),
    I("offset_from_page", "65", &offsetfrompage),
    F("size_of_frames_in_percent", "0.6", &SIZEOFFRAMESINBOOKPSNT),
    I("count_pixel_for_frame", "20", &COUNTPIXELFORFRAMEONBOOK),
    I("count_pixel_for_frames_offset", "-20", &C_COUNTPIXELFORFRAMESOFFSET),
    F("frames_extra_boundbox", "1.3", &C_FRAMES_EXTRA_BOUNDBOX),
    F("opt_size_ULX", "0.1", &BOOKOPTSIZEULX),
    F("opt_size_ULY", "0.15", &BOOKOPTSIZEULY),
    F("opt_size_DRX", "0.9", &BOOKOPTSIZEDRX),
    F("opt_size_DRY", "0.85", &BOOKOPTSIZEDRY),
};

// Children of "trofy", several ascending thresholds per trophy. Element names such as
// "endurence_1" must stay as spelled, because existing files are looked up by these names.
const ConfigEntry kTrophy[] = {
    I("collector_1", "10", &COLLECTOR_1),
    I("collector_2", "100", &COLLECTOR_2),
    I("collector_3", "1000", &COLLECTOR_3),
    I("collector_4", "10000", &COLLECTOR_4),
    I("collector_5", "1000000", &COLLECTOR_5),
    I("jigsaw_master_1", "10000", &JIGSAW_MASTER_1),
    I("jigsaw_master_2", "100000", &JIGSAW_MASTER_2),
    I("jigsaw_master_3", "1000000", &JIGSAW_MASTER_3),
    I("endurence_1", "10", &ENDURANCE_1),
    I("endurence_2", "100", &ENDURANCE_2),
    I("endurence_3", "500", &ENDURANCE_3),
    I("endurence_4", "1000", &ENDURANCE_4),
    I("meditation_1", "3600", &MEDITATION_1),
    I("meditation_2", "18000", &MEDITATION_2),
    I("meditation_3", "36000", &MEDITATION_3),
    I("meditation_4", "180000", &MEDITATION_4),
    I("inconstancy_1", "1", &BICH_1),
    I("inconstancy_2", "5", &BICH_2),
    I("inconstancy_3", "10", &BICH_3),
    I("inconstancy_4", "20", &BICH_4),
    I("sage_1", "5", &SAGE_1),
    I("sage_2", "10", &SAGE_2),
    I("sage_3", "15", &SAGE_3),
    I("sage_4", "30", &SAGE_4),
    I("sage_5", "50", &SAGE_5),
    I("sage_6", "100", &SAGE_6),
};

}  // namespace

// Each span views a namespace-level array, so it stays valid for the whole program.
std::span<const ConfigEntry> ConfigGeneralEntries() { return kGeneral; }
std::span<const ConfigEntry> ConfigBookEntries() { return kBook; }
std::span<const ConfigEntry> ConfigTrophyEntries() { return kTrophy; }

}  // namespace config
