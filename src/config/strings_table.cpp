/*
 * Holds the game's built-in texts as static tables of entries. Each entry pairs an element name
 * with its default text, and its third field holds either the address of a value declared in
 * config/resource_values.h or nullptr. Four accessors hand the tables out as spans over the
 * arrays, which live for the whole run, so callers may keep them. DefaultStringText looks a name
 * up by linear search over the first, second and trailing tables, in that order. The book-category
 * table is reachable only through its own accessor.
 */
#include "config/config_tables.h"

#include <cstring>

#include "config/resource_values.h"

namespace config {
namespace {

// The main table. Several defaults are printf formats. score_board_item_time's "%0*i:%0*i" takes a
// width before each value, so the arguments 2, 5, 2, 7 print "05:07", and the _h variant takes
// three such pairs. "%i%%" prints the number followed by a literal percent sign, so 87 gives
// "87%". Tabs in the score lines and line feeds in the trophy, hint and help texts are part of the
// text as stored. Entries with a nullptr third field have only their name and default.
const TextEntry kFirstTexts[] = {
    {"main_header", "Добро пожаловать, %s !", &chTEXT_MAIN_HEADER},
    {"settings_header", "Настройки", &chTEXT_SETTINGS_GAME_HEADER},
    {"game_music", "Громкость музыки", &chTEXT_SETTINGS_GAME_MUSIC},
    {"game_sound", "Громкость звука", &chTEXT_SETTINGS_GAME_SOUND},
    {"game_cursor", "Игровые курсоры", &chTEXT_SETTINGS_GAME_CURSOR},
    {"game_background", "Цвет заднего фона", &chTEXT_SETTINGS_GAME_BACKGROUND},
    {"score_board_header", "Достижения", &chTEXT_SCORE_BOARD_HEADER},
    {"score_board_item_score", "Очки:\t\t\t%i", &chTEXT_SCORE_BOARD_ITEM_SCORE},
    {"score_board_item_piece", "Частей:\t%i", &chTEXT_SCORE_BOARD_ITEM_PIECE},
    {"score_board_item_time", "Время:\t\t%0*i:%0*i", &chTEXT_SCORE_BOARD_ITEM_TIME},
    {"score_board_item_time_h", "Время:\t\t%0*i:%0*i:%0*i", nullptr},
    {"down_panelka_options", "Настройки", &chTEXT_DWNPANELKA_OPTIONS},
    {"down_panelka_score", "Достижения", &chTEXT_DWNPANELKA_SCORS},
    {"down_panelka_play", "Играть", &chTEXT_DWNPANELKA_PLAY},
    {"down_panelka_change", "Изменить", &chTEXT_DWNPANELKA_CHANGE},
    {"down_panelka_exit", "Выход", &chTEXT_DWNPANELKA_EXIT},
    {"down_panelka_top", "Лучшие", &chTEXT_DWNPANELKA_TOP},
    {"down_panelka_trofy", "Трофеи", &chTEXT_DWNPANELKA_TROFEI},
    {"lider_board_header", "Лучшие", &chTEXT_LIDER_BOARD_HEADER},
    {"default_player_name", "Игрок", &chTEXT_DEFAULT_NAME},
    {"trofey_board_header", "Трофеи", &chTEXT_TROFEI_BOARD_HEADER},
    {"player_selection_add", "Добавить", &chTEXT_PLAYER_SELECTION_ADD},
    {"player_selection_del", "Удалить", &chTEXT_PLAYER_SELECTION_DEL},
    {"new_player_header", "Новый игрок", &chTEXT_NEW_PLAYER_HEADER},
    {"new_player_please", "Пожалуйста, введите ваше имя", &chTEXT_NEW_PLAYER_PLEASE},
    {"dialog_win_header_1", "Поздравляем!", &chTEXT_DIALOG_WIN_HEADER_1},
    {"dialog_win_header_2", "Вы собрали пазл", nullptr},
    {"dialog_win_replay", "Собрать снова", nullptr},
    {"dialog_win_close", "Завершить", nullptr},
    {"dialog_win_score", "Очки", &chTEXT_DIALOG_WIN_SCORE},
    {"dialog_win_time", "Время", &chTEXT_DIALOG_WIN_TIME},
    {"dialog_win_yes", "Да", &chTEXT_DIALOG_WIN_YES},
    {"dialog_win_no", "Нет", &chTEXT_DIALOG_WIN_NO},
    {"dialog_win_rot", "Поворот", &chTEXT_DIALOG_WIN_ROTATION},
    {"dialog_win_count_piece", "Пазлы", &chTEXT_DIALOG_WIN_AMOUNT},
    {"dialog_select_resolution_header", "Выбор разрешения", &chTEXT_DIALOG_SELECT_RESOLUTION_HEADER},
    {"dialog_select_resolution_FS", "На весь экран", &chTEXT_DIALOG_SELECT_RESOLUTION_FULL_SCREEN},
    {"dialog_select_resolution_xga", "1024x768", &chTEXT_DIALOG_SELECT_RESOLUTION_XGA},
    {"dialog_select_resolution_mac_air", "1440x900", &chTEXT_DIALOG_SELECT_RESOLUTION_MAC_AIR},
    {"dialog_select_resolution_fullHD", "1920x1080", &chTEXT_DIALOG_SELECT_RESOLUTION_FULL_HD},
    {"dialog_select_resolution_system", "\n(системное)", &chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM},
    {"dialog_apply_resolution", "Подтвердите смену разрешения", &chTEXT_DIALOG_APPLY_RESOLUTION},
    {"settings_menu_header", "Настройки", &chTEXT_SETTINGS_MENU_HEADER},
    {"settings_menu_resolution", "Разрешение", &chTEXT_SETTINGS_MENU_RESOLUTION},
    {"settings_menu_autor", "Авторы", &chTEXT_SETTINGS_MENU_AUTOR},
    {"change_screen_count", "Количество кусочков %i", &chTEXT_IMG_CHANGE_SCREEN_COUNT},
    {"change_screen_distort", "Искажение %i", &chTEXT_IMG_CHANGE_SCREEN_DISTORT},
    {"play_panel_exit", "Выход", &chTEXT_PLAY_PANEL_EXIT},
    {"play_panel_border", "Граница", &chTEXT_PLAY_PANEL_BORDER},
    {"play_panel_iso", "Образ", &chTEXT_PLAY_PANEL_ISO},
    {"play_panel_help", "Подсказка", &chTEXT_PLAY_PANEL_HELP},
    {"play_panel_fly", "Картинка", &chTEXT_PLAY_PANEL_FLY},
    {"play_panel_sort", "Сортировка", &chTEXT_PLAY_PANEL_SORT},
    {"play_panel_mag", "Лупа", &chTEXT_PLAY_PANEL_MAG},
    {"play_panel_settings", "Настройки", &chTEXT_PLAY_PANEL_SETTINGS},
    {"authors_header", "Авторы", &chTEXT_AUTHORS_HEADER},
    {"authors_company_1", "Piecework", &chTEXT_AUTHORS_COMPANY_1},
    {"authors_company_2", "Jigsaw Album", &chTEXT_AUTHORS_COMPANY_2},
    {"authors_artist", "Художник", &chTEXT_AUTHORS_ARTIST},
    {"authors_artist_name", "Художники Piecework", &chTEXT_AUTHORS_ARTIST_NAME},
    {"authors_programmers", "Программисты", &chTEXT_AUTHORS_PROGRAMMER},
    {"authors_programmers_name", "Команда движка\nКоманда игры\nКоманда инструментов", &chTEXT_AUTHORS_PROGRAMMER_NAME},
    {"authors_manager", "Менеджер", &chTEXT_AUTHORS_MANAGER},
    {"authors_manager_name", "Продюсеры Piecework", &chTEXT_AUTHORS_MANAGER_NAME},
    {"exit_game", "Выйти?", &chTEXT_EXIT_GAME},
    {"save_puzzle", "Сохранить пазл?", &chTEXT_SAVE_PUZZLE},
    {"profile_manager_header", "Игроки:", &chTEXT_PROFILE_MANAGER_HEADER},
    {"frame_hint_count_rotate", "Частей:\t\t\t\t%i\nВращение:\t", nullptr},
    {"frame_compleat", "\nСобрано:\t\t\t%i%%", nullptr},
    {"trofey_collector", "Собиратель - можно получить за сбор \n10, 100, 1.000, 10.000, 1.000.000 частей", &chTEXT_TROFEI_COLLECTOR},
    {"trofey_jigsow_master", "Мастер JigSaw - можно получить за \n10.000, 100.000 и 1.000.000 - очков", &chTEXT_TROFEI_JIGSAW_MASTER},
    {"trofey_endurence", "Терпеливость - можно получить за сбор \nпазла из 10, 100, 500 и 1.000 частей", &chTEXT_TROFEI_ENDURANCE},
    {"trofey_meditation", "Медитация - можно получить за \n1, 5, 10 и 50 часов игры", &chTEXT_TROFEI_MEDITATION},
    {"trofey_inconstancy", "Непостоянность - можно получить за сбор \n1, 5, 10 и 20 раных картнок", &chTEXT_TROFEI_BICH},
    {"trofey_sage", "Мудрец - можно получить за безошибочное соединение \n5, 10, 15, 30, 50 и 100 частей подряд", &chTEXT_TROFEI_SAGE},
    {"trofey_lord", "Повелитель JigSaw - можно получить за сбор пазла \nминимум из 200 частей не пользуяюсь никакими\nподсказками, сортировками или карманом", &chTEXT_TROFEI_OVERLORD},
    {"trofey_collector_header", "Собиратель", &chTEXT_TROFEI_COLLECTOR_HEADER},
    {"trofey_jigsow_master_header", "Мастер JigSaw", &chTEXT_TROFEI_JIGSAW_MASTER_HEADER},
    {"trofey_endurence_header", "Терпеливость", &chTEXT_TROFEI_ENDURANCE_HEADER},
    {"trofey_meditation_header", "Медитация", &chTEXT_TROFEI_MEDITATION_HEADER},
    {"trofey_inconstancy_header", "Непостоянность", &chTEXT_TROFEI_BICH_HEADER},
    {"trofey_sage_header", "Мудрец", &chTEXT_TROFEI_SAGE_HEADER},
    {"trofey_lord_header", "Повелитель JigSaw", &chTEXT_TROFEI_OVERLORD_HEADER},
    {"score_up", "счёт: %i", &chTEXT_PUZZLE_SCORE_UP},
    {"faq_header", "Подсказка", &chTEXT_FAQ_HEADER},
    {"faq_about_mouse_rotation", "Для поворота элемента\nиспользуйте правую\nкнопку мыши.", &chTEXT_FAQ_MOUSE},
    {"faq_about_mouse_no_rot", "Чтобы переместить элемент,\nщелкните на нем левой кнопкой\nмыши, затем перенесите его \nв нужное место.", &chTEXT_FAQ_MOUSE_ROTATION},
    {"faq_about_pocket", "В верхнем левом углу экрана \nнаходится карман, в который\nможно складывать элементы, для\nосвобождения места на игровой\nобласти при сборе пазла.", &chTEXT_FAQ_POCKET},
};
// A separate table, searched after kFirstTexts. The search stops at the first equal name, so a
// name repeated here would never be found in this table.
const TextEntry kSecondTexts[] = {
    {"book_category_save", "Сохранения", &chTEXT_BOOK_SAVE},
    {"other_resolution", "Этот пазл собирался с другим разрешением\nвозможно текущие размеры экрана не \nсоответствуют настройкам картинки.\nПродолжить?", &chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES},
    {"change_player", "Выбор игрока", &chTEXT_CHANGE_PLAYER},
};

// Five category labels, each with a nullptr third field. DefaultStringText does not search this
// table, so asking it for "book_category_0" gives nullptr. These texts are reached through
// StringsBookCategories.
const TextEntry kBookCategories[] = {
    {"book_category_0", "Пазлы 1", nullptr},
    {"book_category_1", "Пазлы 2", nullptr},
    {"book_category_2", "Пазлы 3", nullptr},
    {"book_category_3", "Пазлы 4", nullptr},
    {"book_category_4", "Пазлы 5", nullptr},
};

// Entries whose defaults are file paths under DATA rather than display text. They are searched
// last.
const TextEntry kTrailing[] = {
    {"fs1", "DATA/logo1r.png", nullptr},
    {"fs2", "DATA/logo2r.png", nullptr},
};

}  // namespace

// Each accessor turns a static array into a span of its full length, so adding an entry to a table
// needs no other change.
std::span<const TextEntry> StringsFirstTexts() { return kFirstTexts; }
std::span<const TextEntry> StringsBookCategories() { return kBookCategories; }
std::span<const TextEntry> StringsSecondTexts() { return kSecondTexts; }
std::span<const TextEntry> StringsTrailingElements() { return kTrailing; }

// Returns the default text of the first entry whose name equals elementName byte for byte, with
// case mattering, or nullptr. The search is linear over every entry of the three tables. The
// result points into static storage, so it stays valid for the whole run and may be kept.
const char* DefaultStringText(const char* elementName) {
    // A null name gives nullptr before any strcmp, which must not be given a null pointer.
    if (!elementName) return nullptr;
    // The initializer list holds the three spans in search order. That order matters only when a
    // name appears in more than one table.
    for (auto list : {StringsFirstTexts(), StringsSecondTexts(), StringsTrailingElements()})
        for (const TextEntry& e : list)
            if (std::strcmp(e.name, elementName) == 0) return e.defaultText;
    // Unknown names end here, and so do book category names, which this search never visits.
    return nullptr;
}

}  // namespace config
