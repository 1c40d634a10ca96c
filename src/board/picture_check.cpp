/*
 * Checks that a named picture can be loaded from the selected pack and decoded with a positive
 * size, handing the decoded image back when asked. On failure it builds a short problem and
 * detail, joins them with the pack name into `why`, and reports them through ReportDataFile only
 * when a pack is selected and `instead` is given.
 */
#include "board/picture_check.h"

#include <utility>

#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "platform/image.h"

namespace GAME {

bool PictureReadable(const std::string& name, const char* instead, std::string* why, platform::Image* decoded) {
    VUZ::iFile& files = VUZ::ifile;
    // A null pack name becomes empty, which selects the "no pack" detail below and skips the
    // report.
    const std::string pack = files.ZipGetCurrentPack() ? files.ZipGetCurrentPack() : "";
    const std::string quoted = "\"" + name + "\"";
    std::string problem, detail;
    switch (files.ZipLoadSelected(name.c_str())) {
        case 1: {
            // The whole picture, not its header alone: a damaged body would
            // be cut into plain white pieces.
            platform::Image image;
            const bool ok = platform::DecodeImage(files.ZipData(), files.ZipDataSize(), image);
            // The loaded bytes are released whether or not decoding succeeded.
            files.ZipClearData();
            if (ok && image.width > 0 && image.height > 0) {
                if (decoded) *decoded = std::move(image);
                return true;
            }
            problem = "cannot give the picture " + quoted;
            detail = "it is no image the game can read";
            break;
        }
        case -2:
            problem = "lacks the picture " + quoted;
            break;
        case -3:
            problem = "cannot give the picture " + quoted;
            detail = files.ZipError();
            break;
        // Any other load result means the pack itself could not be opened.
        default:
            problem = "cannot be opened";
            detail = pack.empty() ? std::string("no pack") : files.ZipError();
            break;
    }
    if (why) *why = pack + " " + problem + (detail.empty() ? std::string() : " (" + detail + ")");
    if (!pack.empty() && instead) VUZ::ReportDataFile(pack, problem, detail, instead);
    return false;
}

}  // namespace GAME
