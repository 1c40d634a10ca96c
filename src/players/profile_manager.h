#pragma once
// The modal dialog in which the player picks the current player, adds a new
// player name or deletes a player.
#include <memory>
#include <vector>

#include "engine/name_list.h"
#include "engine/screen_object.h"

class JSPRITE;
class JBUTTONMAP4;
class JLISTBOX;

namespace VUZ {
class JFONT;
class JDIALOGEDIT;
}  // namespace VUZ

namespace GAME {

// Lists names and reports what the user chose; it touches no file. Answers the
// mouse only; Enter and Esc act only inside its name-entry dialog.
//
// Update() codes: 0 nothing decided (also while a name is being entered, and
// for OK or Delete with no name selected); 1 OK; -1 Cancel; -4 Delete.
class PAZZLE_PROFILE_MANAGER final : public JST::ST {
public:
    // Of the six image names only the second, fifth and sixth are handed on,
    // to the name-entry dialog (which uses the sixth as its text box). The
    // font (not owned) draws the header, the rows and the name entry.
    PAZZLE_PROFILE_MANAGER(const char*, const char* second, const char*, const char*,
                           const char* fifth, const char* sixth, VUZ::JFONT* font);
    ~PAZZLE_PROFILE_MANAGER();
    PAZZLE_PROFILE_MANAGER(const PAZZLE_PROFILE_MANAGER&) = delete;
    PAZZLE_PROFILE_MANAGER& operator=(const PAZZLE_PROFILE_MANAGER&) = delete;

    int Update(int, float) override;
    int Render(int) override;

    // The selected row's name, or null when the list is empty.
    char* GetCurString();
    // Adds a row and selects it, unless a row holds exactly this name or the
    // name could not be a player folder. The dialog keeps its own copy.
    void AddName(const char* name);
    // Selects the row of exactly this name, when listed.
    void SelectName(const char* name);
    // Deletes the selected row; an empty list then gets the default name.
    void DelName();
    // A new list of the row names in row order (indexes from 0) stored at
    // *out when there are rows; the caller deletes it. 0.
    int GetNames(VUZ::JINVECPTR<char*>** out);
    void SetSizeFont();
    // Lays the dialog out again around the screen centre.
    void Reset(int, int);

    bool IsOpen() const { return open; }
    bool InListMode() const { return listMode; }

    bool open = true;
    bool listMode = true;  // false while the name-entry dialog is open
    JSPRITE* window = nullptr;          // owned
    VUZ::JFONT* textFont = nullptr;     // not owned
    VUZ::JFONT* rowFont = nullptr;      // not owned
    JBUTTONMAP4* ok = nullptr;          // owned
    JBUTTONMAP4* cancel = nullptr;      // owned
    JBUTTONMAP4* add = nullptr;         // owned
    JBUTTONMAP4* del = nullptr;         // owned
    JLISTBOX* list = nullptr;           // owned
    JSPRITE* header = nullptr;          // owned
    VUZ::JDIALOGEDIT* nameEntry = nullptr;  // owned

private:
    void Layout();
    // Row texts; the list box's rows point into these.
    std::vector<std::unique_ptr<char[]>> rowNames;
};

}  // namespace GAME
