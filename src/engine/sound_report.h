#pragma once
// Telling the player once about a sound of the game data that was found but
// gives no sound (it cannot be read or decoded), in the words of the other
// data-file reports.
namespace VUZ {

class ST_A;

// Returns `sound` as it is. When it is a sound without chunk (the device is
// open but the data gave nothing to play), names on standard error the pack
// it came from (with the entry's name), or the loose file `name` when `pack`
// is null.
ST_A* ToldIfSilent(ST_A* sound, const char* pack, const char* name);

}  // namespace VUZ
