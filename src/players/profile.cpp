#include "players/profile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "config/folder_names.h"
#include "config/resource_values.h"
#include "engine/data_file_report.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/kept_aside.h"
#include "engine/record_file.h"
#include "engine/unkept_file_report.h"
#include "engine/utf8.h"
#include "platform/fs.h"
#include "players/player_names.h"
#include "players/profile_manager.h"
#include "players/settings_record.h"
#include "widgets/font.h"

namespace GAME {

namespace {
constexpr int kRecordSize = static_cast<int>(sizeof(PUZZLE_PLAYER_PROFILE));
constexpr const char* kLastPlayerFile = "LC.pzl";
constexpr const char* kSettingsFile = "set.bin";

constexpr size_t kLongestFolderName = 255;

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// What stands at a player's place in the game folder; a link that leads to a
// folder is that folder.
enum class Entry { None, Folder, Other };

// What a player's "set.bin" keeps, for a report.
std::string SettingsWhat(const std::string& player) {
    return "the settings and scores of player \"" + player + "\"";
}

// Writes the record to "set.bin"; a failure is traced by the writer and, when
// asked, told to the player. True when written.
bool WriteSettingsFile(const std::string& file, const std::string& player,
                       const PUZZLE_PLAYER_PROFILE& record, bool tell = true) {
    errno = 0;
    if (VUZ::ifile.SaveData(file.c_str(), &record, kRecordSize) == 0) return true;
    if (tell) VUZ::ReportUnkeptFile(file, SettingsWhat(player), errno);
    return false;
}

// Whether a name prints as it stands: no longer than a folder name, UTF-8
// in any script, without control characters.
bool PrintsAsItStands(const std::string& name) {
    if (name.empty() || name.size() > kLongestFolderName) return false;
    std::string again;
    for (const char32_t c : VUZ::Utf8Decode(name)) {
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) return false;
        VUZ::Utf8Append(again, c);
    }
    return again == name;  // nothing was skipped as no UTF-8
}

// What stands in the place of a player's folder and is no folder, for a
// report; "" when nothing does (or a folder does).
std::string WhatStandsThere(const std::string& place) {
    std::error_code ec;
    switch (std::filesystem::symlink_status(place, ec).type()) {
        case std::filesystem::file_type::not_found:
        case std::filesystem::file_type::directory:
        case std::filesystem::file_type::none: return "";
        case std::filesystem::file_type::regular: return "a file";
        case std::filesystem::file_type::symlink:
            if (std::filesystem::status(place, ec).type() == std::filesystem::file_type::not_found)
                return "a link that leads nowhere";
            return "a link that leads to no folder";
        default: return "something that is no folder";
    }
}

// What "LC.pzl" held, for a report: the name when it prints as it stands,
// with what stands in the place of its folder when that is why it cannot be
// used. `place`: where the player's folder would be.
std::string LastPlayerText(const std::string& bytes, const std::string& read, const std::string& place) {
    if (bytes.empty()) return "it is empty";
    if (!PrintsAsItStands(read)) return "it holds " + std::to_string(bytes.size()) + " bytes that are no name";
    const std::string there = IsUsablePlayerName(read) ? WhatStandsThere(place) : "";
    if (there.empty()) return "\"" + read + "\"";
    return "\"" + read + "\": " + there + " stands in the place of its folder";
}

std::string DefaultPlayerUsed() { return "the player \"" + config::DefaultPlayerName() + "\" is used"; }

Entry EntryAt(const std::string& path) {
    if (!platform::FileExists(path)) return Entry::None;
    if (!platform::IsDirectory(path)) return Entry::Other;
    return Entry::Folder;
}
}  // namespace

PROFILE::PROFILE(VUZ::JFONT* f) : PROFILE(f, PROFILE_FOLDERS{}) {}

PROFILE::PROFILE(VUZ::JFONT* f, const PROFILE_FOLDERS& folders)
    : font(f), injected{WithSlash(folders.company), WithSlash(folders.game)} {
    Construct();
}

PROFILE::~PROFILE() {
    CloseManager();
    ClearNames();
    delete settings;
}

bool PROFILE::CanBePlayerFolder(const std::string& player) {
    if (!IsUsablePlayerName(player)) return false;
    switch (EntryAt(GameFolder() + player)) {
        case Entry::Folder: return true;
        case Entry::Other: return false;  // a file or a link in its place
        case Entry::None: break;
    }
    // A folder still to be made: a name the file system takes, without the
    // control characters that the configured folder names refuse as well.
    return player.size() <= kLongestFolderName && config::IsPlainPathComponent(player);
}

void PROFILE::UseDefaultPlayer() {
    name = config::DefaultPlayerName();
    if (CanBePlayerFolder(name)) return;
    // Something that is no folder stands in the default player's place: the
    // player plays on, and nothing of theirs is read or written there.
    platform::FenceFolder(GetPlayerDir());
    std::fprintf(stderr,
                 "Warning: the folder %s cannot be made or written: settings, players and "
                 "saved games will not be kept.\n",
                 GetPlayerDir());
}

void PROFILE::Construct() {
    name = config::DefaultPlayerName();
    settings = new PUZZLE_PLAYER_PROFILE();
    FillDefaultSettings(*settings, RunningScreenCode(), RunningFullScreen());
    std::printf("Profile start\n");

    const std::string game = GetGameProfileDir();
    if (!platform::IsDirectory(game)) {
        // The game object makes this folder at start-up; here only when that failed.
        std::printf("FirstTimeStart%s\n", game.c_str());
        VUZ::ifile.CreateDir(GetProfileDir());
        VUZ::ifile.CreateDir(GetGameProfileDir());
        CreateProfileDir();
        SetLastCharacter();
        AddProfile();
    } else if (GetLastCharacter() == 0) {
        // The default player becomes current. On an ordinary first run its
        // "set.bin" is written by the first save; when it has one already
        // ("LC.pzl" lost or damaged), its own record is read, as a choice of
        // player reads it, so that its scores are never written over.
        UseDefaultPlayer();
        SetLastCharacter();
        CreateProfileDir();
        if (!platform::IsFenced(GetPlayerDir()) && platform::FileExists(SettingsPath())) LoadSettings();
    } else {
        LoadSettings();
        if (!platform::IsDirectory(GetPlayerDir())) CreateProfileDir();
    }
    WarnWhenThePlayerIsNotKept();
    std::printf("PROFILE::PROFILE end%u\n", static_cast<unsigned>(settings->TotalPieces));
}

void PROFILE::WarnWhenThePlayerIsNotKept() {
    // Without a game folder nothing at all is kept, which start-up has said;
    // a folder put out of use was reported when it was.
    const std::string folder = GetPlayerDir();
    if (!platform::IsDirectory(GameFolder()) || platform::IsFenced(folder) ||
        platform::IsWritableFolder(folder))
        return;
    std::fprintf(stderr,
                 "Warning: the folder %s cannot be made or written: the settings and saved games "
                 "of this player will not be kept.\n",
                 folder.c_str());
}

std::string PROFILE::GameFolder() {
    if (!injected.game.empty()) return injected.game;
    if (Game) return Game->GetGameProfileDirg();
    return platform::DocumentsFolder() + "/" + config::CompanyFolderName() + "/" +
           config::ProductFolderName() + "/";
}

std::string PROFILE::CompanyFolder() {
    if (!injected.company.empty()) return injected.company;
    if (Game) return Game->GetProfileDirg();
    return platform::DocumentsFolder() + "/" + config::CompanyFolderName() + "/";
}

const char* PROFILE::GetGameProfileDir() {
    path = GameFolder();
    return path.c_str();
}

const char* PROFILE::GetProfileDir() {
    path = CompanyFolder();
    return path.c_str();
}

const char* PROFILE::GetPlayerDir() {
    playerDir = GameFolder() + name + "/";
    return playerDir.c_str();
}

std::string PROFILE::SettingsPath() { return std::string(GetPlayerDir()) + kSettingsFile; }

int PROFILE::RunningScreenCode() const {
    if (!Game) return 0;
    const long long desktop = static_cast<long long>(Game->desktop.x) * Game->desktop.y;
    return Game->screenRes == desktop ? 0 : Game->screenRes;
}

bool PROFILE::RunningFullScreen() const { return Game ? Game->FullScreen : false; }

void PROFILE::CreateProfileDir() { VUZ::ifile.CreateDir(GetPlayerDir()); }

bool PROFILE::MakeFolderAgain(bool& made) {
    made = false;
    const std::string folder = GetPlayerDir();
    if (platform::IsDirectory(folder)) return true;
    if (platform::IsFenced(folder)) return false;
    std::printf("Player folder %s is gone: making it again\n", folder.c_str());
    VUZ::ifile.CreateDir(GetProfileDir());
    VUZ::ifile.CreateDir(GetGameProfileDir());
    CreateProfileDir();
    made = platform::IsDirectory(GetPlayerDir());
    return made;
}

bool PROFILE::MakePlayerDirAgain() {
    bool made = false;
    const bool there = MakeFolderAgain(made);
    // Whatever else is written there, the player's record goes with it: a
    // folder without one would start the player with defaults next time.
    const std::string file = SettingsPath();
    if (made && file != unreplaceable) WriteSettingsFile(file, name, *settings);
    return there;
}

bool PROFILE::SetLastCharacter() {
    const std::string file = GameFolder() + kLastPlayerFile;
    errno = 0;
    const bool written = platform::WriteFileAtomic(file, name);
    if (!written) VUZ::ReportUnkeptFile(file, "the choice of player", errno);
    if (!platform::FileExists(GameFolder() + name)) CreateProfileDir();
    return written;
}

int PROFILE::GetLastCharacter() {
    const std::string file = GameFolder() + kLastPlayerFile;
    if (!VUZ::ifile.CheckFileExist(file.c_str())) return 0;
    // One name: a longer file is no name the game wrote.
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes, platform::kMaxNameFileBytes)) {
        std::printf("%s cannot be read as a player name\n", file.c_str());
        // Kept aside before the default player's name is written there.
        VUZ::ReportAndKeepAside(file, "cannot be read", platform::WhyNotReadable(file, platform::kMaxNameFileBytes),
                                DefaultPlayerUsed(), VUZ::WhenNotKeptAside::WrittenOver);
        return 0;
    }
    std::printf("Readed last character is \n%s\n", bytes.c_str());
    const std::string read(bytes.c_str());
    if (!CanBePlayerFolder(read)) {
        std::printf("%s does not name a player folder\n", file.c_str());
        VUZ::ReportDataFile(file, "names no player that can be used",
                            LastPlayerText(bytes, read, GameFolder() + read), DefaultPlayerUsed());
        return 0;
    }
    name = read;
    return 1;
}

void PROFILE::LoadSettings() {
    const std::string file = SettingsPath();
    std::printf("old name profile%s\n", NameSlotText(*settings).c_str());
    *settings = PUZZLE_PLAYER_PROFILE();
    unreplaceable.clear();
    unreplaceableWhy.clear();
    if (VUZ::ifile.CheckFileExist(file.c_str())) {
        const VUZ::RecordFileResult got = VUZ::ReadRecordFile(file, settings, sizeof *settings);
        std::string problem, instead;
        switch (got.read) {
            case VUZ::RecordFileRead::Whole:
                break;
            case VUZ::RecordFileRead::Short:
                // What it holds is used, the rest reading as zero.
                std::printf("LoadData: %s holds %zu of %zu bytes\n", file.c_str(), got.filled, sizeof *settings);
                problem = "is shorter than a settings record";
                instead = "the player \"" + name + "\" goes on with what it holds and zero for the rest";
                break;
            case VUZ::RecordFileRead::TooLong:
            case VUZ::RecordFileRead::NotAFile:
            case VUZ::RecordFileRead::Unreadable:
                std::printf("Cannot read %s\n", file.c_str());
                FillDefaultSettings(*settings, RunningScreenCode(), RunningFullScreen());
                problem = got.read == VUZ::RecordFileRead::TooLong ? "is no settings record" : "cannot be read";
                instead = "the player \"" + name + "\" starts with default settings and scores";
                break;
        }
        // A file the game could not take whole is kept aside before the next
        // save writes a new one; a plain file that cannot be is never replaced.
        if (!problem.empty()) {
            const bool kept = !VUZ::ReportAndKeepAside(file, problem, got.detail, instead).empty();
            const int err = errno;
            if (!kept && got.read != VUZ::RecordFileRead::NotAFile) {
                unreplaceable = file;
                unreplaceableWhy = std::string("it could not be moved aside: ") + std::strerror(err);
            }
        }
        if (NormaliseVolumes(*settings))
            std::printf("Volumes of %s brought into 0..1\n", file.c_str());
    } else {
        std::printf("File not exist%s\n", file.c_str());
        LoadDefaultSettings();
    }
    // The mode running now decides; the recorded one never does at start.
    settings->screen = RunningScreenCode();
    settings->Full = RunningFullScreen() ? 1 : 0;
    std::printf("name load profile%s\n", NameSlotText(*settings).c_str());
}

void PROFILE::LoadDefaultSettings() {
    const std::string file = SettingsPath();
    FillDefaultSettings(*settings, RunningScreenCode(), RunningFullScreen());
    std::printf("Loading default settings%s\n", file.c_str());
    // A player folder that is gone is made again after this, and the next
    // save writes the file there: only a failure in a folder that is there
    // loses the settings.
    WriteSettingsFile(file, name, *settings, platform::IsDirectory(GetPlayerDir()));
    if (Game) Game->CreateConfig(Game->resX, Game->resY, settings->Full != 0, false);
}

bool PROFILE::SaveSettings() {
    const std::string file = SettingsPath();
    std::printf("Saving %s\n", file.c_str());
    DebugSettings(*settings);
    bool written = false;
    if (file == unreplaceable) {
        // A file that could not be taken whole nor kept aside stays as it is.
        std::printf("Not written over: %s\n", file.c_str());
        VUZ::ReportUnreplacedFile(file, SettingsWhat(name), unreplaceableWhy);
    } else {
        bool made = false;
        MakeFolderAgain(made);
        written = WriteSettingsFile(file, name, *settings);
    }

    int w = 0, h = 0;
    switch (settings->screen) {
        case 0:
            if (Game) {
                w = Game->desktop.x;
                h = Game->desktop.y;
            }
            settings->Full = 1;
            break;
        case 1024 * 768: w = 1024; h = 768; break;
        case 1440 * 900: w = 1440; h = 900; break;
        case 1920 * 1080: w = 1920; h = 1080; break;
        default:
            if (Game) {
                w = Game->resX;
                h = Game->resY;
                settings->Full = Game->FullScreen ? 1 : 0;
            }
            break;
    }
    if (Game && w > 0 && h > 0) Game->CreateConfig(w, h, settings->Full != 0, false);
    // A failed write is traced by the writer; never claim it was saved.
    if (written) std::printf("Saved %s\n", file.c_str());
    return written;
}

void PROFILE::AddProfile() {
    CloseManager();
    manager = new PAZZLE_PROFILE_MANAGER("", "", "", "", chSTBACK, chEDITBOX, font);
    ClearNames();
    names = VUZ::ifile.FindDir(GameFolder().c_str(), "*.*", 1);
    for (VUZ::JINVECPTR<char*>* node = names; node; node = node->next) manager->AddName(node->name);
    // The dialog opens on the current player, so that a click on Delete right
    // away never removes another player.
    manager->SelectName(name.c_str());
}

void PROFILE::CloseManager() {
    delete manager;
    manager = nullptr;
}

int PROFILE::Update() {
    if (!manager) return 0;
    switch (manager->Update(0, 0.0f)) {
        case -1:
            CloseManager();
            return 0;
        case 0:
            return -6;
        case 1: {
            const char* chosen = manager->GetCurString();
            if (!chosen || !CanBePlayerFolder(chosen)) {
                CloseManager();
                return 0;
            }
            std::printf("manager send new name\n");
            name = chosen;
            std::printf("name lengh %zu\n", name.size());
            SetLastCharacter();
            LoadSettings();
            CloseManager();
            return -5;
        }
        case -4: {
            const char* chosen = manager->GetCurString();
            if (!chosen) return -6;
            const std::string player = chosen;
            std::printf("DELETING %s\n", (GameFolder() + player).c_str());
            if (!DeletePlayerFolder(player)) {
                std::printf("Player folder not deleted: %s\n", (GameFolder() + player).c_str());
                return -6;
            }
            manager->DelName();
            const char* next = manager->GetCurString();
            if (next && CanBePlayerFolder(next)) name = next;
            else UseDefaultPlayer();
            SetLastCharacter();
            LoadSettings();
            return -5;
        }
        default:
            return 0;
    }
}

bool PROFILE::DeletePlayerFolder(const std::string& player) {
    if (!IsUsablePlayerName(player)) return false;
    const std::string target = GameFolder() + player;
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::symlink_status(target, ec);
    if (st.type() == std::filesystem::file_type::not_found) return true;  // nothing to delete
    if (ec) return false;
    // A player folder that is a link: the link goes, never what it leads to.
    if (st.type() == std::filesystem::file_type::symlink) return platform::RemoveFile(target);
    if (st.type() != std::filesystem::file_type::directory) return false;
    return VUZ::ifile.DirDel(target.c_str());
}

int PROFILE::Render() {
    if (manager) manager->Render(0);
    return 0;
}

void PROFILE::Reset(int w, int h) {
    if (manager) manager->Reset(w, h);
}

void PROFILE::RenderName(int x, int y) {
    if (!font) {
        std::printf("NO FONT IN PROFILE\n");
        return;
    }
    font->align = 0;
    font->SetColor(C_FONT_MAIN_COLOR);
    font->Render(x, static_cast<int>(static_cast<float>(y) * 0.8f), chTEXT_MAIN_HEADER, name.c_str());
}

VUZ::JINVECPTR<char*>* PROFILE::GetNames() {
    ClearNames();
    names = VUZ::ifile.FindDir(GameFolder().c_str(), "*.*", 1);
    return names;
}

void PROFILE::ClearNames() {
    delete names;
    names = nullptr;
}

int64_t PROFILE::GetScore4Player(const char* player) {
    if (!player) return -1;
    std::printf("4 name %s\n", player);
    const std::string file = GameFolder() + player + "/" + kSettingsFile;
    std::printf("Checking... %s\n", file.c_str());
    if (name != player && IsUsablePlayerName(player) &&
        EntryAt(GameFolder() + player) == Entry::Folder && VUZ::ifile.CheckFileExist(file.c_str())) {
        std::printf("file exist\n");
        PUZZLE_PLAYER_PROFILE scratch;
        VUZ::ifile.LoadData(file.c_str(), &scratch, kRecordSize);
        std::printf("NAME %s ADR %s SCORE %u\n", player, file.c_str(),
                    static_cast<unsigned>(scratch.TotalScore));
        return static_cast<int64_t>(scratch.TotalScore);
    }
    if (name == player) return static_cast<int64_t>(settings->TotalScore);
    return -1;
}

bool PROFILE::LoadProfileList() {
    ClearNames();
    names = VUZ::ifile.FindDir(GameFolder().c_str(), "*.*", 0);
    return names != nullptr;
}

bool PROFILE::CheckName(const char* player) {
    return player && platform::FileExists(GameFolder() + player);
}

void PROFILE::ShowPlayers() {
    std::printf("adrdata %s\n", GameFolder().c_str());
    ClearNames();
    names = VUZ::ifile.FindDir(GameFolder().c_str(), "*.*", 1);
    for (VUZ::JINVECPTR<char*>* node = names; node; node = node->next) std::printf("name %s\n", node->name);
}

}  // namespace GAME
