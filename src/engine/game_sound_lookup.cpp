/*
 * Looks up a sound by name: with no current pack the sound system finds it itself; otherwise a
 * private iFile opens the pack, finds the named entry, reads it and hands its bytes to the sound
 * system. Each failure traces, reports the pack's problem and returns null, and every path after a
 * successful open closes the pack.
 */
#include <string>

#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/game_internal.h"
#include "engine/sound.h"
#include "engine/sound_report.h"

// The game object's look-up of a sound, in the current pack or on disk.
namespace VUZ {

using game_internal::Trace;

ST_A* ST_GAME::GetSound(const char* name) {
    if (!name) return nullptr;
    if (!ifile.curPack) return ToldIfSilent(sound->GetSound(name), nullptr, name);
    iFile f;  // entry state of our own; the selection is the shared one
    const char* pack = ifile.curPack;
    if (f.ZipOpen(pack) != 1) {
        Trace("\n\n ZipSound error open sound");
        if (*pack) ReportDataFile(pack, "cannot be opened", f.ZipError(), "its sounds are not played");
        return nullptr;
    }
    if (f.ZipFindFile(name) != 1) {
        Trace("\n\n ZIP ERROR FIND FILE");
        f.ZipCloze();
        // An empty name fails without a report.
        if (*name)
            ReportDataFile(pack, "lacks sounds the game names", std::string("such as \"") + name + "\"",
                           "those sounds are not played");
        return nullptr;
    }
    // With no pass set, the entry is read with an empty one.
    if (f.ZipReadFile(ifile.curPass ? ifile.curPass : "") != 1) {
        Trace("\n\n ZIP error read file");
        f.ZipCloze();
        ReportDataFile(pack, "holds sounds that cannot be read", f.ZipError(), "those sounds are not played");
        return nullptr;
    }
    // The read data is cleared only after the sound has been built from it.
    ST_A* s = ToldIfSilent(sound->GetSound(f.ZipData(), static_cast<unsigned int>(f.ZipDataSize())), pack, name);
    f.ZipClearData();
    f.ZipCloze();
    return s;
}

}  // namespace VUZ
