#pragma once
// The one object that knows the current player.
#include <cstdint>
#include <string>

#include "engine/name_list.h"
#include "players/player_profile.h"

namespace VUZ {
class JFONT;
}

namespace GAME {

class PAZZLE_PROFILE_MANAGER;

// The folders the profile works in, each ending with '/': the company folder
// and the per-user game folder inside it, which holds "LC.pzl" and one folder
// per player. Left empty, they come from the game object.
struct PROFILE_FOLDERS {
    std::string company;
    std::string game;
};

// The local players: each player is a folder named after the player inside the
// per-user game folder, holding that player's "set.bin", saved games and
// finished-puzzle file; "LC.pzl" beside the folders names the current player.
// Owns the current player's settings record, reads and writes "LC.pzl" and
// "set.bin", rewrites "game.xml" through the game object whenever the record
// is saved, and opens and serves the player-selection dialog.
//
// Codes of Update(): 0 no dialog, or the dialog was cancelled; -6 the dialog
// is open and nothing was decided; -5 a player was chosen or deleted (the
// current player and its record have changed).
class PROFILE {
public:
    // The font (not owned) draws the greeting and the dialog.
    explicit PROFILE(VUZ::JFONT* font);
    // The same, in the given folders instead of the game object's.
    PROFILE(VUZ::JFONT* font, const PROFILE_FOLDERS& folders);
    ~PROFILE();
    PROFILE(const PROFILE&) = delete;
    PROFILE& operator=(const PROFILE&) = delete;

    PUZZLE_PLAYER_PROFILE* GetSettings() { return settings; }

    // The per-user game folder (stored and returned).
    const char* GetGameProfileDir();
    // The company folder (stored and returned).
    const char* GetProfileDir();
    // The current player's folder, ending with '/'. One buffer shared by all
    // calls: valid until the next call.
    const char* GetPlayerDir();
    // Creates the current player's folder; an existing one stays untouched.
    void CreateProfileDir();
    // Makes the current player's folder again when it is gone (deleted while
    // the game runs), with the folders above it, as a first start does; a
    // folder put out of use stays so, and a file in its place stays. A folder
    // made again gets the player's record ("set.bin") at once, so that the
    // next start finds the settings and scores the game holds, not defaults.
    // Called before anything is written there. True when the folder is there.
    bool MakePlayerDirAgain();
    // "LC.pzl" holds exactly the current name afterwards; the player's folder
    // is made when missing.
    bool SetLastCharacter();  // false when "LC.pzl" could not be written
    // Reads "LC.pzl" into the name: 1, or 0 when it is missing, unreadable,
    // longer than a name, or names nothing that is or can become a player
    // folder (the name is then unchanged). A file that is there and gives no
    // player is told once on standard error.
    int GetLastCharacter();
    // Reads the current player's "set.bin" (defaults, written at once, when it
    // is missing); the running video mode replaces the recorded one. A file
    // that cannot be read or holds more than a record gives the defaults; a
    // shorter one is read as far as it goes, the rest zero. Either is told on
    // standard error and kept aside (".bad") before a save replaces it, or,
    // when it cannot be kept aside, never replaced.
    void LoadSettings();
    void LoadDefaultSettings();
    // Writes "set.bin" (the player's folder made again when it is gone), then
    // "game.xml" for the recorded video mode. A "set.bin" that is never
    // replaced is told on standard error at the first save that leaves it.
    bool SaveSettings();  // false when "set.bin" could not be written

    // Opens the player-selection dialog with the players listed.
    void AddProfile();
    int Update();
    int Render();
    void Reset(int w, int h);
    // The greeting with the player's name, centred on (x, y * 0.8).
    void RenderName(int x, int y);

    // Lists the players afresh; null when there are none. The profile keeps
    // the list until the next listing or ClearNames().
    VUZ::JINVECPTR<char*>* GetNames();
    void ClearNames();
    // A player's total score (the record's unsigned total, 0..4294967295), or
    // -1 when that player has no "set.bin". The current player's comes from
    // memory. Wider than the total, so that no total reads as -1.
    int64_t GetScore4Player(const char* name);

    const char* GetCurProfileName() const { return name.c_str(); }
    const char* GetPlayerName() const { return name.c_str(); }
    // Every entry of the game folder, files included, as the name list.
    bool LoadProfileList();
    // Whether the game folder holds an entry of that name.
    bool CheckName(const char* player);
    // Prints the game folder and the players.
    void ShowPlayers();

    // The open dialog, or null.
    PAZZLE_PROFILE_MANAGER* GetManager() const { return manager; }
    VUZ::JFONT* GetFont() const { return font; }

private:
    void Construct();
    // MakePlayerDirAgain without the record; `made`: the folder was made now.
    bool MakeFolderAgain(bool& made);
    // Whether a player of that name has, or can be given, a folder of its own
    // in the game folder: a usable name whose entry is a folder (or a link
    // leading to one), or, where nothing stands yet, a name that can become a
    // folder name.
    bool CanBePlayerFolder(const std::string& player);
    // The default player becomes current; when even its place holds no folder
    // and cannot, that place is put out of use (with the warning).
    void UseDefaultPlayer();
    // At start, on standard error: the current player's folder cannot be
    // made or written (while the game folder itself is there).
    void WarnWhenThePlayerIsNotKept();
    std::string GameFolder();
    std::string CompanyFolder();
    std::string SettingsPath();
    // The running mode's code: 0 when the running mode is the desktop's size.
    int RunningScreenCode() const;
    bool RunningFullScreen() const;
    // Removes a player's folder: only a folder directly inside the game folder
    // (a missing one counts as gone); a player folder that is a link, and links
    // inside, are removed themselves, never followed. False when it is not such
    // a folder or could not all go.
    bool DeletePlayerFolder(const std::string& player);
    void CloseManager();

    std::string path;                          // the last folder asked for
    std::string name;                          // the current player
    PUZZLE_PLAYER_PROFILE* settings = nullptr;  // owned
    VUZ::JFONT* font = nullptr;                // not owned
    VUZ::JINVECPTR<char*>* names = nullptr;     // owned
    PAZZLE_PROFILE_MANAGER* manager = nullptr;  // owned, null while closed

    PROFILE_FOLDERS injected;
    std::string playerDir;  // GetPlayerDir's buffer
    // The current player's "set.bin" when it could not be taken whole nor
    // kept aside: saves leave it as it is. Empty otherwise; with why.
    std::string unreplaceable;
    std::string unreplaceableWhy;
};

}  // namespace GAME
