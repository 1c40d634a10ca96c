/*
 * Describes the contents of resource.xml as constant tables, reachable from other files only
 * through ResourceItems(). Each ResourceEntry pairs an element name and its default text with the
 * const char* variable from config/resource_values.h that it fills. Font entries also carry a
 * default spacing text and the int it fills. Entries are gathered into ResourceItem values. Each
 * item has its own element name and is tagged FirstChild, Group or Single. kResourceItems lists
 * all thirty items in one array.
 */
#include "config/config_tables.h"
#include "config/resource_values.h"

namespace config {
namespace {

// The progress file is the only FirstChild item. Its one entry repeats the item name
// "progress_file", defaults to "Progress.xml" and fills C_NAME_PROGRESS_FILE.
const ResourceEntry kProgress[] = {{"progress_file", "Progress.xml", &C_NAME_PROGRESS_FILE, nullptr, nullptr}};
// Only the font entries use the last two fields. The text "-8" or "-6" is the default for the
// spacing int that follows, so "big_font" gives chFONT_BIG "Font_big.fnt" and FONT_SPACE_BIG the
// text "-8". "big_font" and "font_loading" share one file and one spacing text, but each fills its
// own pair of variables, so either can be changed alone.
const ResourceEntry k_fonts[] = {
    {"big_font", "Font_big.fnt", &chFONT_BIG, "-8", &FONT_SPACE_BIG},
    {"font", "DadiduDavar.fnt", &chFONT_COMIX, "-6", &FONT_SPACE_SMALL},
    {"font_loading", "Font_big.fnt", &chFONT_LOADING, "-8", &FONT_SPACE_LOADING},
    {"font_expense", "numbers.fnt", &chFONT_EXPENSE, "-8", &FONT_SPACE_EXPENSE},
};
// Pack defaults are relative paths with no extension. "hi_pack" and "mid_pack" have a default text
// but a null destination, so they set no variable. Every other pack fills one C_NAME_PACK_
// variable.
const ResourceEntry k_packs[] = {
    {"loading_pack", "DATA/loading", &C_NAME_PACK_LOADING, nullptr, nullptr},
    {"menu_pack", "DATA/menu", &C_NAME_PACK_MENU, nullptr, nullptr},
    {"book_pack", "DATA/book", &C_NAME_PACK_BOOK, nullptr, nullptr},
    {"level_pack", "DATA/level", &C_NAME_PACK_LEVEL, nullptr, nullptr},
    {"pocket_pack", "DATA/pocket", &C_NAME_PACK_POCKET, nullptr, nullptr},
    {"gui_pack", "DATA/gui", &C_NAME_PACK_GUI, nullptr, nullptr},
    {"trofei_pack", "DATA/trofei", &C_NAME_PACK_TROFEI, nullptr, nullptr},
    {"effects_pack", "DATA/effects", &C_NAME_PACK_EFFECTS, nullptr, nullptr},
    {"fonts_pack", "DATA/fonts", &C_NAME_PACK_FONTS, nullptr, nullptr},
    {"music_pack", "DATA/music", &C_NAME_PACK_MUSIC, nullptr, nullptr},
    {"pre_pack", "DATA/pre", &C_NAME_PACK_IMAGE_PREV, nullptr, nullptr},
    {"low_pack", "DATA/low", &C_NAME_PACK_IMAGE_SMAL, nullptr, nullptr},
    {"hi_pack", "DATA/hi", nullptr, nullptr, nullptr},
    {"mid_pack", "DATA/mid", nullptr, nullptr, nullptr},
};
// Element names only need to be unique within their own array. "border" appears again in
// play_panel, and "magnifer", "gear" and "back" recur in other windows with different
// destinations, so a name lookup must be scoped to the item that owns the entry.
// "settings_button.png" and "exit_button.png" serve both this screen and play_panel, each feeding
// its own variable.
const ResourceEntry k_main_screen[] = {
    {"up_panel", "up_panel.png", &chMAIN_MENU_UP_PANELKA, nullptr, nullptr},
    {"menu_panel", "menu_panel.png", &chMAIN_MENU_DWN_PANELKA, nullptr, nullptr},
    {"button_top", "top_button.png", &chMAIN_MENU_DWN_PANELKA_TOP, nullptr, nullptr},
    {"button_trophy", "trophy_button.png", &chBUTTONTROP, nullptr, nullptr},
    {"button_compleat", "compleate_button.png", &chMAIN_MENU_DWN_PANELKA_SCORE, nullptr, nullptr},
    {"button_play", "play_button.png", &chMAIN_MENU_DWN_PANELKA_PLAY, nullptr, nullptr},
    {"button_cut", "cut_button.png", &chMAIN_MENU_DWN_PANELKA_CUT, nullptr, nullptr},
    {"button_exit", "exit_button.png", &chMAIN_MENU_DWN_PANELKA_EXIT, nullptr, nullptr},
    {"button_settings", "settings_button.png", &chMAIN_MENU_DWN_PANELKA_OPTIONS, nullptr, nullptr},
    {"border", "Border.png", &chMAIN_MENU_BORDER, nullptr, nullptr},
    {"pencils", "left_corner.png", &chMAIN_MENU_LEFT_CORNER, nullptr, nullptr},
    {"USB_flash_drive", "right_corner.png", &chMAIN_MENU_RIGHT_CORNER, nullptr, nullptr},
    {"white_plain", "white_plain.png", &chWhitePlain, nullptr, nullptr},
    {"shadow", "QSadow.png", &chQShadow, nullptr, nullptr},
    {"save_delete", "button_trash.png", &chGUI_BUTTON_TRASH, nullptr, nullptr},
    {"next_page", "button_right.png", &chGUI_BUTTON_SAVE_RIGHT, nullptr, nullptr},
    {"prev_page", "button_left.png", &chGUI_BUTTON_SAVE_LEFT, nullptr, nullptr},
    {"linoleum", "lenolium.jpg", &chMAIN_MENU_LENOLIUM, nullptr, nullptr},
};
// Fifteen page images. Key bA_B defaults to the file "A-B.png" and fills chBOOK_A_B, so "b3_2"
// gives chBOOK_3_2 the text "3-2.png".
const ResourceEntry k_book[] = {
    {"b1_1", "1-1.png", &chBOOK_1_1, nullptr, nullptr},
    {"b1_2", "1-2.png", &chBOOK_1_2, nullptr, nullptr},
    {"b1_3", "1-3.png", &chBOOK_1_3, nullptr, nullptr},
    {"b2_1", "2-1.png", &chBOOK_2_1, nullptr, nullptr},
    {"b2_2", "2-2.png", &chBOOK_2_2, nullptr, nullptr},
    {"b2_3", "2-3.png", &chBOOK_2_3, nullptr, nullptr},
    {"b3_1", "3-1.png", &chBOOK_3_1, nullptr, nullptr},
    {"b3_2", "3-2.png", &chBOOK_3_2, nullptr, nullptr},
    {"b3_3", "3-3.png", &chBOOK_3_3, nullptr, nullptr},
    {"b4_1", "4-1.png", &chBOOK_4_1, nullptr, nullptr},
    {"b4_2", "4-2.png", &chBOOK_4_2, nullptr, nullptr},
    {"b4_3", "4-3.png", &chBOOK_4_3, nullptr, nullptr},
    {"b5_1", "5-1.png", &chBOOK_5_1, nullptr, nullptr},
    {"b5_2", "5-2.png", &chBOOK_5_2, nullptr, nullptr},
    {"b5_3", "5-3.png", &chBOOK_5_3, nullptr, nullptr},
};
// Four particle images; "bonus" fills chBONUS rather than a chPARTIC_ variable.
const ResourceEntry k_particle[] = {
    {"snow", "1trackbar_but.png", &chPARTIC_SNOW_CURSOR, nullptr, nullptr},
    {"blow", "cursor_stars1.png", &chPARTIC_BLOW_CURSOR, nullptr, nullptr},
    {"bonus", "bonus.png", &chBONUS, nullptr, nullptr},
    {"ice", "ice_piece.png", &chPARTIC_ICE_PIECE, nullptr, nullptr},
};
// One-entry array behind a Single item; as with every Single item in this table, the entry name
// repeats the item name.
const ResourceEntry k_cursor[] = {
    {"cursor", "Cursor.png", &chCURNAME, nullptr, nullptr},
};
const ResourceEntry k_gallery_button[] = {
    {"gallery_button", "gallery_button.png", &chGALLERY_BUTTON, nullptr, nullptr},
};
// Shared dialog controls. "window" fills chSTBACK and "window_mini" fills chWINDOWMINI.
const ResourceEntry k_gui[] = {
    {"ok_button", "button_ok.png", &chBUTTON_OK, nullptr, nullptr},
    {"cancel_button", "button_cancel.png", &chBUTTON_CANCEL, nullptr, nullptr},
    {"flat", "button_flat.png", &chBUTTONFLAT, nullptr, nullptr},
    {"slider_plus", "slider_right.png", &chBUTTONPLUS, nullptr, nullptr},
    {"slider_minus", "slider_left.png", &chBUTTONMINUS, nullptr, nullptr},
    {"slider", "slider_3.png", &chPTNS_GM_SLIDER, nullptr, nullptr},
    {"check_box", "checkbox_button.png", &chPTNS_GM_CHBOX, nullptr, nullptr},
    {"window_mini", "window_mini.png", &chWINDOWMINI, nullptr, nullptr},
    {"window", "window_standart.png", &chSTBACK, nullptr, nullptr},
};
// "file_extemsion" holds ".png" in chTEXT_TROFEI_EXTENSION, separate from the trophy picture names
// that follow. Keys are looked up by their spelling, so "file_extemsion" and "endurence" must stay
// as written or values already in resource.xml would no longer be found.
const ResourceEntry k_window_trophy[] = {
    {"back", "trofi_fon.png", &chTROFEIPIC, nullptr, nullptr},
    {"magnifer", "zoom.png", &chMagnifer, nullptr, nullptr},
    {"file_extemsion", ".png", &chTEXT_TROFEI_EXTENSION, nullptr, nullptr},
    {"collector", "trofi_sobiratel", &chTEXT_TROFEI_COLLECTOR_PATH, nullptr, nullptr},
    {"jigsaw_master", "trofi_master", &chTEXT_TROFEI_JIGSAW_MASTER_PATH, nullptr, nullptr},
    {"endurence", "trofi_terpenie", &chTEXT_TROFEI_ENDURANCE_PATH, nullptr, nullptr},
    {"meditation", "trofi_meditaciya", &chTEXT_TROFEI_MEDITATION_PATH, nullptr, nullptr},
    {"inconstancy", "trofi_nepostoyanstvo", &chTEXT_TROFEI_BICH_PATH, nullptr, nullptr},
    {"sage", "trofi_mudrec", &chTEXT_TROFEI_SAGE_PATH, nullptr, nullptr},
    {"lord", "trofi_povelitel.png", &chTEXT_TROFEI_OVERLORD_PATH, nullptr, nullptr},
};
// Three leaderboard images; "back" here fills chLIDERPIC, not the trophy window's variable.
const ResourceEntry k_window_liders[] = {
    {"back", "liderboard_fon.png", &chLIDERPIC, nullptr, nullptr},
    {"table", "liderboard_tablica.png", &chLIDERTABLE, nullptr, nullptr},
    {"under_table", "under_table.png", &chLIDERUNDER, nullptr, nullptr},
};
// Player-selection window; "back" fills chPLAYPLAYERS, and "list_back" is the only .jpg here
// besides the linoleum.
const ResourceEntry k_window_change_player[] = {
    {"back", "players_fon.png", &chPLAYPLAYERS, nullptr, nullptr},
    {"item", "players_stroke.png", &chPLAYERSSTROKE, nullptr, nullptr},
    {"list_back", "Names_back.jpg", &chPLAYERSBACK, nullptr, nullptr},
    {"edit_box", "edit_name_box.png", &chEDITBOX, nullptr, nullptr},
};
// Three settings-window images, one variable each.
const ResourceEntry k_window_settings[] = {
    {"violin", "violin.png", &chVIOLIN, nullptr, nullptr},
    {"gear", "gear.png", &chGEAR, nullptr, nullptr},
    {"fortepiano", "fortepiano.png", &chFORTEPIANO, nullptr, nullptr},
};
// The one-entry arrays from here through k_rotation_text each back a Single item. For example,
// "exit_question" gives chEXITQ the text "ExitQ.png".
const ResourceEntry k_window_scores[] = {
    {"window_scores", "score_fon.png", &chSCOREFON, nullptr, nullptr},
};
const ResourceEntry k_window_change_resolution[] = {
    {"window_change_resolution", "select_fon.png", &chRESOLUTION_FON, nullptr, nullptr},
};
const ResourceEntry k_change_puzzle_screen[] = {
    {"change_puzzle_screen", "check_rotate.png", &chPTNS_GM_CHBOX_ROT, nullptr, nullptr},
};
const ResourceEntry k_exit_question[] = {
    {"exit_question", "ExitQ.png", &chEXITQ, nullptr, nullptr},
};
const ResourceEntry k_save_question[] = {
    {"save_question", "window_save_fon.png", &chSAVELOGO, nullptr, nullptr},
};
const ResourceEntry k_choice_color_back[] = {
    {"choice_color_back", "window_standart_2_2.png", &chFrontColor, nullptr, nullptr},
};
const ResourceEntry k_up_score_punel[] = {
    {"up_score_punel", "score_panel.png", &chUP_SCORE_PANEL, nullptr, nullptr},
};
const ResourceEntry k_change_player[] = {
    {"change_player", "change_player.png", &chCHANGE_PLAYER, nullptr, nullptr},
};
const ResourceEntry k_rotation_text[] = {
    {"rotation_text", "rotation_text.png", &chROTATION_TEXT, nullptr, nullptr},
};
// In-game panel buttons. "exit" and "settings" reuse the main screen's files but fill chBUTTONDOOR
// and chBUTTONSETTINGS.
const ResourceEntry k_play_panel[] = {
    {"panel", "PlayPanel.png", &chGAME_PLAY_PANEL, nullptr, nullptr},
    {"exit", "exit_button.png", &chBUTTONDOOR, nullptr, nullptr},
    {"frame", "button_ghost.png", &chBUTTONFRAME, nullptr, nullptr},
    {"hint", "button_hint.png", &chBUTTONHELP, nullptr, nullptr},
    {"image", "button_image.png", &chBUTTONFLY, nullptr, nullptr},
    {"sort", "button_sort.png", &chBUTTONSORT, nullptr, nullptr},
    {"magnifer", "button_magnifier.png", &chBUTTONMAG, nullptr, nullptr},
    {"border", "button_border.png", &chBUTTONBORDER, nullptr, nullptr},
    {"settings", "settings_button.png", &chBUTTONSETTINGS, nullptr, nullptr},
};
// Zoom-frame buttons; "close" fills chX.
const ResourceEntry k_fly_frame[] = {
    {"x1", "x1_button.png", &chX1, nullptr, nullptr},
    {"x2", "x2_button.png", &chX2, nullptr, nullptr},
    {"x3", "x3_button.png", &chX3, nullptr, nullptr},
    {"close", "close_button.png", &chX, nullptr, nullptr},
};
// Key digits follow the file names, not the variable names. "p2_1" fills chPOCKETTILEH, "p1_2"
// fills chPOCKETTILEW, "p1_1" fills chPOCKETTILEWH and "p2_2" fills chPOCKETFIX, so match keys to
// variables by this table.
const ResourceEntry k_pocket[] = {
    {"button", "button_pocket.png", &chBTNPOCKET, nullptr, nullptr},
    {"p2_1", "pocket2-1.png", &chPOCKETTILEH, nullptr, nullptr},
    {"p1_2", "pocket1-2.png", &chPOCKETTILEW, nullptr, nullptr},
    {"p1_1", "pocket1-1.png", &chPOCKETTILEWH, nullptr, nullptr},
    {"p2_2", "pocket2-2.png", &chPOCKETFIX, nullptr, nullptr},
};
// "replay" has a null destination: its default text is kept, but no variable is set.
const ResourceEntry k_level_win[] = {
    {"complit", "complit_tablica.png", &chWINPIC, nullptr, nullptr},
    {"replay", "button_replay.png", nullptr, nullptr, nullptr},
    {"rot_yes", "complit_rotation.png", &chROT_YES, nullptr, nullptr},
    {"rot_no", "complit_no_rotation.png", &chROT_NO, nullptr, nullptr},
};
// "gear" likewise fills no variable; only the background reaches chLOADBACK.
const ResourceEntry k_loading_screen[] = {
    {"background", "loadwin.png", &chLOADBACK, nullptr, nullptr},
    {"gear", "Loading.png", nullptr, nullptr, nullptr},
};
// Tagged Group although it has a single entry, and its entry name "blue_pic" differs from the item
// name "author_screen", unlike the Single items.
const ResourceEntry k_author_screen[] = {
    {"blue_pic", "avtor_fon.png", &chAUTOR_PIC, nullptr, nullptr},
};
// File numbers do not follow the keys. "mouse" uses fon2, "pocket" uses fon1 and "mouse_2" uses
// fon3.
const ResourceEntry k_faq_screen[] = {
    {"mouse", "windows_FAQ_fon2.png", &chFAQ_MOUSE, nullptr, nullptr},
    {"pocket", "windows_FAQ_fon1.png", &chFAQ_POCKET, nullptr, nullptr},
    {"mouse_2", "windows_FAQ_fon3.png", &chFAQ_MOUSE_2, nullptr, nullptr},
};
// Every sound defaults to an .ogg file named after its key. For example, "tools_on" gives
// chSND_TOOL_ON the text "tools_on.ogg", and "game_01" gives chSND_BACK_1 "game_01.ogg".
const ResourceEntry k_sound[] = {
    {"button_disabled", "button_disabled.ogg", &chSND_BUTTON_DISABLED, nullptr, nullptr},
    {"button_over", "button_over.ogg", &chSND_BUTTON_OVER, nullptr, nullptr},
    {"button_play_press", "button_play_press.ogg", &chSND_BUTTON_PLAY, nullptr, nullptr},
    {"button_press", "button_press.ogg", &chSND_BUTTON, nullptr, nullptr},
    {"close_pocket", "close_pocket.ogg", &chSND_CLOSE_POCKET, nullptr, nullptr},
    {"element_arrive", "element_arrive.ogg", &chSND_EL_ARRIVE, nullptr, nullptr},
    {"element_connection_high", "element_connection_high.ogg", &chSND_CON_HI, nullptr, nullptr},
    {"element_connection_med", "element_connection_med.ogg", &chSND_CON_MID, nullptr, nullptr},
    {"element_connection_low", "element_connection_low.ogg", &chSND_CON_LOW, nullptr, nullptr},
    {"element_pickup", "element_pickup.ogg", &chSND_EL_PICK_UP, nullptr, nullptr},
    {"element_put", "element_put.ogg", &chSND_EL_PUT, nullptr, nullptr},
    {"element_rotation", "element_rotation.ogg", &chSND_EL_ROTATION, nullptr, nullptr},
    {"element_rotation_wrong", "element_rotation_wrong.ogg", &chSND_EL_ROTAION_WRONG, nullptr, nullptr},
    {"game_01", "game_01.ogg", &chSND_BACK_1, nullptr, nullptr},
    {"game_02", "game_02.ogg", &chSND_BACK_2, nullptr, nullptr},
    {"groups_arrive", "groups_arrive.ogg", &chSND_GROUP_ARRIVE, nullptr, nullptr},
    {"gui_click", "gui_click.ogg", &chSND_GUI_CLICK, nullptr, nullptr},
    {"level_win", "level_win.ogg", &chSND_LEVEL_WIN, nullptr, nullptr},
    {"puzzle_over", "puzzle_over.ogg", &chSND_PUZZLE_OVER, nullptr, nullptr},
    {"puzzle_selection", "puzzle_selection.ogg", &chSND_PUZZLE_SELECTION, nullptr, nullptr},
    {"tools_hint", "tools_hint.ogg", &chSND_TOOL_HINT, nullptr, nullptr},
    {"tools_sort", "tools_sort.ogg", &chSND_TOOL_SORT, nullptr, nullptr},
    {"use_pocket", "use_pocket.ogg", &chSND_USE_POCKET, nullptr, nullptr},
    {"window_close", "window_close.ogg", &chSND_WINDOW_CLOSE, nullptr, nullptr},
    {"window_open", "window_open.ogg", &chSND_WINDOW_OPEN, nullptr, nullptr},
    {"tools_on", "tools_on.ogg", &chSND_TOOL_ON, nullptr, nullptr},
    {"tools_off", "tools_off.ogg", &chSND_TOOL_OFF, nullptr, nullptr},
};
// The item name is the element under which its entries are grouped. The arrays above have internal
// linkage and are referenced only here, so a new array is never reached until it gets a row in
// this list.
const ResourceItem kResourceItems[] = {
    {ResourceItemKind::FirstChild, "progress_file", kProgress},
    {ResourceItemKind::Group, "fonts", k_fonts},
    {ResourceItemKind::Group, "packs", k_packs},
    {ResourceItemKind::Group, "main_screen", k_main_screen},
    {ResourceItemKind::Group, "book", k_book},
    {ResourceItemKind::Group, "particle", k_particle},
    {ResourceItemKind::Single, "cursor", k_cursor},
    {ResourceItemKind::Single, "gallery_button", k_gallery_button},
    {ResourceItemKind::Group, "gui", k_gui},
    {ResourceItemKind::Group, "window_trophy", k_window_trophy},
    {ResourceItemKind::Group, "window_liders", k_window_liders},
    {ResourceItemKind::Group, "window_change_player", k_window_change_player},
    {ResourceItemKind::Group, "window_settings", k_window_settings},
    {ResourceItemKind::Single, "window_scores", k_window_scores},
    {ResourceItemKind::Single, "window_change_resolution", k_window_change_resolution},
    {ResourceItemKind::Single, "change_puzzle_screen", k_change_puzzle_screen},
    {ResourceItemKind::Single, "exit_question", k_exit_question},
    {ResourceItemKind::Single, "save_question", k_save_question},
    {ResourceItemKind::Single, "choice_color_back", k_choice_color_back},
    {ResourceItemKind::Single, "up_score_punel", k_up_score_punel},
    {ResourceItemKind::Single, "change_player", k_change_player},
    {ResourceItemKind::Single, "rotation_text", k_rotation_text},
    {ResourceItemKind::Group, "play_panel", k_play_panel},
    {ResourceItemKind::Group, "fly_frame", k_fly_frame},
    {ResourceItemKind::Group, "pocket", k_pocket},
    {ResourceItemKind::Group, "level_win", k_level_win},
    {ResourceItemKind::Group, "loading_screen", k_loading_screen},
    {ResourceItemKind::Group, "author_screen", k_author_screen},
    {ResourceItemKind::Group, "faq_screen", k_faq_screen},
    {ResourceItemKind::Group, "sound", k_sound},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run and can be kept without
// copying.
std::span<const ResourceItem> ResourceItems() { return kResourceItems; }

}  // namespace config
