#pragma once
// Configured values and packs of images for the board's tools, made in the
// test's own folder, and the values restored afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "support/saved_values.h"

namespace boardtest {

struct IMAGE_ENTRY {
    std::string name;
    int w = 0, h = 0;
    uint32_t argb = 0xFFFFFFFF;
};

// A pack of PNG images at `pack` (relative to the test folder), each entry
// encrypted with the password.
void MakeImagePack(const std::string& pack, const char* password, const std::vector<IMAGE_ENTRY>& images);

// Sizes of the images ToolConfig puts in its packs.
inline constexpr int kPocketCorner = 40;  // chPOCKETFIX, square
inline constexpr int kPocketButton = 48;  // one frame of chBTNPOCKET, square
inline constexpr int kFrameButton = 24;   // one frame of chX1..chX3 and chX, square
inline constexpr int kNoticeW = 300, kNoticeH = 200;    // chWINDOWMINI
inline constexpr int kOkW = 80, kOkH = 40;              // one frame of chBUTTON_OK / chBUTTON_CANCEL
inline constexpr int kDialogW = 600, kDialogH = 480;    // chSTBACK
inline constexpr int kPictureW = 200, kPictureH = 150;  // "pic.png" in the picture pack

// Points the configured names of packs, images, passwords and limits at
// packs it writes into the test folder ("DATA/..."), and puts them back when
// it goes away. The picture pack holds "pic.png".
class ToolConfig {
public:
    ToolConfig();
    ~ToolConfig();
    ToolConfig(const ToolConfig&) = delete;
    ToolConfig& operator=(const ToolConfig&) = delete;

private:
    testsupport::SavedValues saved_;
};

}  // namespace boardtest
