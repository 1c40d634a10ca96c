/*
 * Turns a sound that exists but has no chunk into one data-file report, then hands back the same
 * pointer, so a GetSound call can be wrapped in it. A pack entry is blamed on its pack. A loose
 * file is reported as unreadable when it is not a regular file, and as undecodable otherwise.
 */
#include "engine/sound_report.h"

#include <string>

#include "engine/data_file_report.h"
#include "engine/sound.h"
#include "platform/fs.h"

namespace VUZ {

ST_A* ToldIfSilent(ST_A* sound, const char* pack, const char* name) {
    if (!sound || sound->Loaded() || !name || !*name) return sound;
    std::string detail = sound->Problem();
    if (pack && *pack) {
        ReportDataFile(pack, "holds sounds that cannot be decoded",
                       std::string(name) + (detail.empty() ? "" : ": " + detail), "those sounds are not played");
    } else if (!platform::IsRegularFile(name)) {
        ReportDataFile(name, "cannot be read", platform::WhyNotReadable(name), "this sound is not played");
    } else {
        ReportDataFile(name, "cannot be decoded", detail, "this sound is not played");
    }
    return sound;
}

}  // namespace VUZ
