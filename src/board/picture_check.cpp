#include "board/picture_check.h"

#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "platform/image.h"

namespace GAME {

bool PictureReadable(const std::string& name, const char* instead, std::string* why) {
    VUZ::iFile& files = VUZ::ifile;
    const std::string pack = files.ZipGetCurrentPack() ? files.ZipGetCurrentPack() : "";
    const std::string quoted = "\"" + name + "\"";
    std::string problem, detail;
    switch (files.ZipLoadSelected(name.c_str())) {
        case 1: {
            int w = 0, h = 0;
            const bool image = platform::ImageInfoFromMemory(files.ZipData(), files.ZipDataSize(), &w, &h);
            files.ZipClearData();
            if (image && w > 0 && h > 0) return true;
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
        default:
            problem = "cannot be opened";
            detail = pack.empty() ? std::string("no pack") : files.ZipError();
            break;
    }
    if (why) *why = pack + " " + problem + (detail.empty() ? std::string() : " (" + detail + ")");
    if (!pack.empty()) VUZ::ReportDataFile(pack, problem, detail, instead ? instead : "");
    return false;
}

}  // namespace GAME
