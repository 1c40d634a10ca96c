#pragma once
// Process-wide configured values. LoadConfig() fills them once at start-up from
// "resource.xml", "config.xml" and "strings.xml" in the working directory (each
// written with its built-in defaults when missing); afterwards they are
// read-only for the whole run and read by both threads without locks.
//
// Texts are NUL-terminated UTF-8 strings that live until the process ends.
// Before LoadConfig every text is "" (never null) and every number 0, except
// the values noted below. After LoadConfig a missing element reads as "", 0,
// 0.0 or false.
#include <cstdint>
#include <string>
#include <vector>

// Reads the three configuration files (see config/load_config.h).
void LoadConfig();

// ---- resource.xml: file names of the finished-puzzle file, fonts, packs, images and sounds
extern const char* C_NAME_PROGRESS_FILE;
// group "fonts"
extern const char* chFONT_BIG;
extern int FONT_SPACE_BIG;
extern const char* chFONT_COMIX;
extern int FONT_SPACE_SMALL;
extern const char* chFONT_LOADING;
extern int FONT_SPACE_LOADING;
extern const char* chFONT_EXPENSE;
extern int FONT_SPACE_EXPENSE;
// group "packs"
extern const char* C_NAME_PACK_LOADING;
extern const char* C_NAME_PACK_MENU;
extern const char* C_NAME_PACK_BOOK;
extern const char* C_NAME_PACK_LEVEL;
extern const char* C_NAME_PACK_POCKET;
extern const char* C_NAME_PACK_GUI;
extern const char* C_NAME_PACK_TROFEI;
extern const char* C_NAME_PACK_EFFECTS;
extern const char* C_NAME_PACK_FONTS;
extern const char* C_NAME_PACK_MUSIC;
extern const char* C_NAME_PACK_IMAGE_PREV;
extern const char* C_NAME_PACK_IMAGE_SMAL;
// group "main_screen"
extern const char* chMAIN_MENU_UP_PANELKA;
extern const char* chMAIN_MENU_DWN_PANELKA;
extern const char* chMAIN_MENU_DWN_PANELKA_TOP;
extern const char* chBUTTONTROP;
extern const char* chMAIN_MENU_DWN_PANELKA_SCORE;
extern const char* chMAIN_MENU_DWN_PANELKA_PLAY;
extern const char* chMAIN_MENU_DWN_PANELKA_CUT;
extern const char* chMAIN_MENU_DWN_PANELKA_EXIT;
extern const char* chMAIN_MENU_DWN_PANELKA_OPTIONS;
extern const char* chMAIN_MENU_BORDER;
extern const char* chMAIN_MENU_LEFT_CORNER;
extern const char* chMAIN_MENU_RIGHT_CORNER;
extern const char* chWhitePlain;
extern const char* chQShadow;
extern const char* chGUI_BUTTON_TRASH;
extern const char* chGUI_BUTTON_SAVE_RIGHT;
extern const char* chGUI_BUTTON_SAVE_LEFT;
extern const char* chMAIN_MENU_LENOLIUM;
// group "book"
extern const char* chBOOK_1_1;
extern const char* chBOOK_1_2;
extern const char* chBOOK_1_3;
extern const char* chBOOK_2_1;
extern const char* chBOOK_2_2;
extern const char* chBOOK_2_3;
extern const char* chBOOK_3_1;
extern const char* chBOOK_3_2;
extern const char* chBOOK_3_3;
extern const char* chBOOK_4_1;
extern const char* chBOOK_4_2;
extern const char* chBOOK_4_3;
extern const char* chBOOK_5_1;
extern const char* chBOOK_5_2;
extern const char* chBOOK_5_3;
// group "particle"
extern const char* chPARTIC_SNOW_CURSOR;
extern const char* chPARTIC_BLOW_CURSOR;
extern const char* chBONUS;
extern const char* chPARTIC_ICE_PIECE;
// group "gui"
extern const char* chBUTTON_OK;
extern const char* chBUTTON_CANCEL;
extern const char* chBUTTONFLAT;
extern const char* chBUTTONPLUS;
extern const char* chBUTTONMINUS;
extern const char* chPTNS_GM_SLIDER;
extern const char* chPTNS_GM_CHBOX;
extern const char* chWINDOWMINI;
extern const char* chSTBACK;
// group "window_trophy"
extern const char* chTROFEIPIC;
extern const char* chMagnifer;
extern const char* chTEXT_TROFEI_EXTENSION;
extern const char* chTEXT_TROFEI_COLLECTOR_PATH;
extern const char* chTEXT_TROFEI_JIGSAW_MASTER_PATH;
extern const char* chTEXT_TROFEI_ENDURANCE_PATH;
extern const char* chTEXT_TROFEI_MEDITATION_PATH;
extern const char* chTEXT_TROFEI_BICH_PATH;
extern const char* chTEXT_TROFEI_SAGE_PATH;
extern const char* chTEXT_TROFEI_OVERLORD_PATH;
// group "window_liders"
extern const char* chLIDERPIC;
extern const char* chLIDERTABLE;
extern const char* chLIDERUNDER;
// group "window_change_player"
extern const char* chPLAYPLAYERS;
extern const char* chPLAYERSSTROKE;
extern const char* chPLAYERSBACK;
extern const char* chEDITBOX;
// group "window_settings"
extern const char* chVIOLIN;
extern const char* chGEAR;
extern const char* chFORTEPIANO;
// group "play_panel"
extern const char* chGAME_PLAY_PANEL;
extern const char* chBUTTONDOOR;
extern const char* chBUTTONFRAME;
extern const char* chBUTTONHELP;
extern const char* chBUTTONFLY;
extern const char* chBUTTONSORT;
extern const char* chBUTTONMAG;
extern const char* chBUTTONBORDER;
extern const char* chBUTTONSETTINGS;
// group "fly_frame"
extern const char* chX1;
extern const char* chX2;
extern const char* chX3;
extern const char* chX;
// group "pocket"
extern const char* chBTNPOCKET;
extern const char* chPOCKETTILEH;
extern const char* chPOCKETTILEW;
extern const char* chPOCKETTILEWH;
extern const char* chPOCKETFIX;
// group "level_win"
extern const char* chWINPIC;
extern const char* chROT_YES;
extern const char* chROT_NO;
// group "loading_screen"
extern const char* chLOADBACK;
// group "author_screen"
extern const char* chAUTOR_PIC;
// group "faq_screen"
extern const char* chFAQ_MOUSE;
extern const char* chFAQ_POCKET;
extern const char* chFAQ_MOUSE_2;
// group "sound"
extern const char* chSND_BUTTON_DISABLED;
extern const char* chSND_BUTTON_OVER;
extern const char* chSND_BUTTON_PLAY;
extern const char* chSND_BUTTON;
extern const char* chSND_CLOSE_POCKET;
extern const char* chSND_EL_ARRIVE;
extern const char* chSND_CON_HI;
extern const char* chSND_CON_MID;
extern const char* chSND_CON_LOW;
extern const char* chSND_EL_PICK_UP;
extern const char* chSND_EL_PUT;
extern const char* chSND_EL_ROTATION;
extern const char* chSND_EL_ROTAION_WRONG;
extern const char* chSND_BACK_1;
extern const char* chSND_BACK_2;
extern const char* chSND_GROUP_ARRIVE;
extern const char* chSND_GUI_CLICK;
extern const char* chSND_LEVEL_WIN;
extern const char* chSND_PUZZLE_OVER;
extern const char* chSND_PUZZLE_SELECTION;
extern const char* chSND_TOOL_HINT;
extern const char* chSND_TOOL_SORT;
extern const char* chSND_USE_POCKET;
extern const char* chSND_WINDOW_CLOSE;
extern const char* chSND_WINDOW_OPEN;
extern const char* chSND_TOOL_ON;
extern const char* chSND_TOOL_OFF;
// single elements
extern const char* chCURNAME;
extern const char* chGALLERY_BUTTON;
extern const char* chSCOREFON;
extern const char* chRESOLUTION_FON;
extern const char* chPTNS_GM_CHBOX_ROT;
extern const char* chEXITQ;
extern const char* chSAVELOGO;
extern const char* chFrontColor;
extern const char* chUP_SCORE_PANEL;
extern const char* chCHANGE_PLAYER;
extern const char* chROTATION_TEXT;

// ---- config.xml: names, colours, limits, timings, book layout, trophy thresholds
// Configured product and company names, unchanged (window title). For folder
// names use config/folder_names.h, which never yields an unsafe component.
extern const char* chTEXT_PRODUCT_NAME;
extern const char* chTEXT_COMPANY_NAME;
// Background behind the splash images, ARGB; 0xFF000000 unless configured.
extern uint32_t C_COLOR_SPLASH;

extern bool TROFEI_ENABLE;
extern int C_WHITE_SPLAIN_EXTRA;
// Colours are ARGB values kept as signed ints.
extern int C_FONT_MAIN_COLOR;
extern int PLAY_PANEL_BUTTON_HINT_COLOR_BORDR;
extern int PLAY_PANEL_BUTTON_HINT_COLOR_BACK;
extern int BLACK_TRANSLUVENT;
extern float BUTTONSOKANDCANCELINDENTY;
extern int C_MAX_SAVES;
extern float C_TIME_FOR_RESET_VIDEO_MODE;
extern int C_COLOR_BACKGROUND_0;
extern int C_COLOR_BACKGROUND_1;
extern int C_COLOR_BACKGROUND_2;
extern int C_COLOR_BACKGROUND_3;

// group "book"
extern float C_BOOKMAXFRAMEROTATION;
extern int offsetfrompage;
extern float SIZEOFFRAMESINBOOKPSNT;
extern int COUNTPIXELFORFRAMEONBOOK;
extern int C_COUNTPIXELFORFRAMESOFFSET;
extern float C_FRAMES_EXTRA_BOUNDBOX;
extern float BOOKOPTSIZEULX;
extern float BOOKOPTSIZEULY;
extern float BOOKOPTSIZEDRX;
extern float BOOKOPTSIZEDRY;

// group "trofy": trophy thresholds
extern int COLLECTOR_1, COLLECTOR_2, COLLECTOR_3, COLLECTOR_4, COLLECTOR_5;
extern int JIGSAW_MASTER_1, JIGSAW_MASTER_2, JIGSAW_MASTER_3;
extern int ENDURANCE_1, ENDURANCE_2, ENDURANCE_3, ENDURANCE_4;
extern int MEDITATION_1, MEDITATION_2, MEDITATION_3, MEDITATION_4;
extern int BICH_1, BICH_2, BICH_3, BICH_4;
extern int SAGE_1, SAGE_2, SAGE_3, SAGE_4, SAGE_5, SAGE_6;

// Pack passwords. All but the music pack's share config.xml's optional
// "pack_password" (default "trab7"); the music pack uses "music_pack_password"
// (default "song.flac"). These hold the defaults until LoadConfig runs. The
// edition pack is read before config.xml and always uses the built-in text.
extern const char* C_PAS_LOADING;
extern const char* C_PAS_MENY;
extern const char* C_PAS_BOOK;
extern const char* C_PAS_LEVEL;
extern const char* C_PAS_POCKET;
extern const char* C_PAS_GUI;
extern const char* C_PAS_TROFEI;
extern const char* C_PAS_EFFECTS;
extern const char* C_PAS_FONTS;
extern const char* C_PAS_IMAGE;
extern const char* C_PAS_MUSIC;
extern const char* const C_PAS_EDITION;
// Path of the edition pack.
extern const char* const C_NAME_PACK_EDITION;

// ---- strings.xml: user-interface texts (printf-style formats for the bitmap font)
extern const char* chTEXT_MAIN_HEADER;
extern const char* chTEXT_SETTINGS_GAME_HEADER;
extern const char* chTEXT_SETTINGS_GAME_MUSIC;
extern const char* chTEXT_SETTINGS_GAME_SOUND;
extern const char* chTEXT_SETTINGS_GAME_CURSOR;
extern const char* chTEXT_SETTINGS_GAME_BACKGROUND;
extern const char* chTEXT_SCORE_BOARD_HEADER;
extern const char* chTEXT_SCORE_BOARD_ITEM_SCORE;
extern const char* chTEXT_SCORE_BOARD_ITEM_PIECE;
extern const char* chTEXT_SCORE_BOARD_ITEM_TIME;
extern const char* chTEXT_DWNPANELKA_OPTIONS;
extern const char* chTEXT_DWNPANELKA_SCORS;
extern const char* chTEXT_DWNPANELKA_PLAY;
extern const char* chTEXT_DWNPANELKA_CHANGE;
extern const char* chTEXT_DWNPANELKA_EXIT;
extern const char* chTEXT_DWNPANELKA_TOP;
extern const char* chTEXT_DWNPANELKA_TROFEI;
extern const char* chTEXT_LIDER_BOARD_HEADER;
extern const char* chTEXT_DEFAULT_NAME;
extern const char* chTEXT_TROFEI_BOARD_HEADER;
extern const char* chTEXT_PLAYER_SELECTION_ADD;
extern const char* chTEXT_PLAYER_SELECTION_DEL;
extern const char* chTEXT_NEW_PLAYER_HEADER;
extern const char* chTEXT_NEW_PLAYER_PLEASE;
extern const char* chTEXT_DIALOG_WIN_HEADER_1;
extern const char* chTEXT_DIALOG_WIN_SCORE;
extern const char* chTEXT_DIALOG_WIN_TIME;
extern const char* chTEXT_DIALOG_WIN_YES;
extern const char* chTEXT_DIALOG_WIN_NO;
extern const char* chTEXT_DIALOG_WIN_ROTATION;
extern const char* chTEXT_DIALOG_WIN_AMOUNT;
extern const char* chTEXT_DIALOG_SELECT_RESOLUTION_HEADER;
extern const char* chTEXT_DIALOG_SELECT_RESOLUTION_FULL_SCREEN;
extern const char* chTEXT_DIALOG_SELECT_RESOLUTION_XGA;
extern const char* chTEXT_DIALOG_SELECT_RESOLUTION_MAC_AIR;
extern const char* chTEXT_DIALOG_SELECT_RESOLUTION_FULL_HD;
extern const char* chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM;
extern const char* chTEXT_DIALOG_APPLY_RESOLUTION;
extern const char* chTEXT_SETTINGS_MENU_HEADER;
extern const char* chTEXT_SETTINGS_MENU_RESOLUTION;
extern const char* chTEXT_SETTINGS_MENU_AUTOR;
extern const char* chTEXT_IMG_CHANGE_SCREEN_COUNT;
extern const char* chTEXT_IMG_CHANGE_SCREEN_DISTORT;
extern const char* chTEXT_PLAY_PANEL_EXIT;
extern const char* chTEXT_PLAY_PANEL_BORDER;
extern const char* chTEXT_PLAY_PANEL_ISO;
extern const char* chTEXT_PLAY_PANEL_HELP;
extern const char* chTEXT_PLAY_PANEL_FLY;
extern const char* chTEXT_PLAY_PANEL_SORT;
extern const char* chTEXT_PLAY_PANEL_MAG;
extern const char* chTEXT_PLAY_PANEL_SETTINGS;
extern const char* chTEXT_AUTHORS_HEADER;
extern const char* chTEXT_AUTHORS_COMPANY_1;
extern const char* chTEXT_AUTHORS_COMPANY_2;
extern const char* chTEXT_AUTHORS_ARTIST;
extern const char* chTEXT_AUTHORS_ARTIST_NAME;
extern const char* chTEXT_AUTHORS_PROGRAMMER;
extern const char* chTEXT_AUTHORS_PROGRAMMER_NAME;
extern const char* chTEXT_AUTHORS_MANAGER;
extern const char* chTEXT_AUTHORS_MANAGER_NAME;
extern const char* chTEXT_EXIT_GAME;
extern const char* chTEXT_SAVE_PUZZLE;
extern const char* chTEXT_PROFILE_MANAGER_HEADER;
extern const char* chTEXT_TROFEI_COLLECTOR;
extern const char* chTEXT_TROFEI_JIGSAW_MASTER;
extern const char* chTEXT_TROFEI_ENDURANCE;
extern const char* chTEXT_TROFEI_MEDITATION;
extern const char* chTEXT_TROFEI_BICH;
extern const char* chTEXT_TROFEI_SAGE;
extern const char* chTEXT_TROFEI_OVERLORD;
extern const char* chTEXT_TROFEI_COLLECTOR_HEADER;
extern const char* chTEXT_TROFEI_JIGSAW_MASTER_HEADER;
extern const char* chTEXT_TROFEI_ENDURANCE_HEADER;
extern const char* chTEXT_TROFEI_MEDITATION_HEADER;
extern const char* chTEXT_TROFEI_BICH_HEADER;
extern const char* chTEXT_TROFEI_SAGE_HEADER;
extern const char* chTEXT_TROFEI_OVERLORD_HEADER;
extern const char* chTEXT_PUZZLE_SCORE_UP;
extern const char* chTEXT_FAQ_HEADER;
extern const char* chTEXT_FAQ_MOUSE;
extern const char* chTEXT_FAQ_MOUSE_ROTATION;
extern const char* chTEXT_FAQ_POCKET;
extern const char* chTEXT_BOOK_SAVE;
extern const char* chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES;
extern const char* chTEXT_CHANGE_PLAYER;
// Optional elements (not in the default file).
extern const char* chTEXT_SETTINGS_GAME_FAST_COLLECTOR;
// Message-box text when the desktop is too small; "" unless configured.
extern const char* chTEXT_ERROR_MESSAGE_RESOLUTION;
// Extra credits line and bottom line of the loading screen: null (not drawn)
// unless configured; an empty text is not the same as none.
extern const char* chTEXT_COPYRIGHT1;
extern const char* chTEXT_COPYRIGHT2;
extern int COPYRIGHT_POS_X;
extern int COPYRIGHT_POS_Y;
extern int COPYRIGHT_TITLE_POS_X;
extern int COPYRIGHT_TITLE_POS_Y;

// Labels of the book's pack pages: element i labels pack page i+1.
extern std::vector<std::string> chCATEGORIES_NAMES;

// The 31 characters refused in player names.
extern const std::wstring C_FORBIDDEN_SYMBOLS;
