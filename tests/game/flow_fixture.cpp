#include "flow_fixture.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "config/load_config.h"
#include "config/resource_values.h"
#include "engine/file_system.h"
#include "game/flow_shared.h"
#include "game/loading_screen.h"
#include "game/puzzle_book.h"
#include "game/puzzle_catalogue.h"
#include "platform/image.h"
#include "support/temp_folder.h"

namespace flow_test {
namespace {

uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

void ResetFlowGlobalsForTests() {
    GAME::flowShared = GAME::FLOW_SHARED{};
    GAME::PUZZLE_PACK_COUNT = 0;
    GAME::SetBookPageTarget(nullptr);
    GAME::LOADING_SCREEN::clock = nullptr;
}

}  // namespace

void WritePng(const std::string& path, int w, int h, uint32_t argb) {
    platform::Image img;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
    ASSERT_TRUE(platform::SaveImageFile(path, img));
}

std::string PngBytes(int w, int h, uint32_t argb) {
    const std::string tmp = "png_bytes.tmp.png";
    WritePng(tmp, w, h, argb);
    std::string bytes = testsupport::ReadFile(tmp);
    std::filesystem::remove(tmp);
    return bytes;
}

void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries) {
    std::string out, central;
    for (const auto& [name, data] : entries) {
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t crc = Crc32(data);
        const uint32_t size = static_cast<uint32_t>(data.size());
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, 0x21);
        Put32(out, crc);
        Put32(out, size);
        Put32(out, size);
        Put16(out, static_cast<uint32_t>(name.size()));
        Put16(out, 0);
        out += name;
        out += data;

        Put32(central, 0x02014b50);
        Put16(central, 20);
        Put16(central, 20);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0x21);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, size);
        Put16(central, static_cast<uint32_t>(name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        central += name;
    }
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    testsupport::WriteFile(path, out);
}

std::string WriteFont(int size) {
    WritePng("flow_page.png", 1280, size);
    std::ofstream f("flow.fnt");
    f << "<?xml version=\"1.0\"?>\n<font>\n<info face=\"t\" size=\"" << size << "\"/>\n"
      << "<pages><page id=\"0\" file=\"flow_page.png\"/></pages>\n<chars count=\"95\">\n";
    for (int c = 32; c <= 126; ++c) {
        f << "<char id=\"" << c << "\" x=\"" << c * 10 << "\" y=\"0\" width=\"10\" height=\"" << size
          << "\" xoffset=\"0\" yoffset=\"0\"/>\n";
    }
    f << "</chars>\n</font>\n";
    return "flow.fnt";
}

std::string GlyphsDrawn(const std::vector<platform::DrawCall>& draws, unsigned long pageTexture) {
    std::string out;
    for (const platform::DrawCall& d : draws) {
        if (d.kind != platform::DrawCall::Kind::Quad || d.texture == 0) continue;
        if (d.texture != static_cast<platform::TextureHandle>(pageTexture)) continue;
        out.push_back(static_cast<char>(std::lround(d.vertices[0].u * 128.0f)));
    }
    return out;
}

FlowTest::FlowTest() {
    config::LoadDefaultValues();
    for (const char** name : {&C_NAME_PACK_LOADING, &C_NAME_PACK_MENU, &C_NAME_PACK_BOOK, &C_NAME_PACK_GUI,
                              &C_NAME_PACK_IMAGE_PREV, &C_NAME_PACK_IMAGE_SMAL}) {
        *name = "pack.zip";
    }
    ResetFlowGlobalsForTests();
    for (const char* b : {chGUI_BUTTON_SAVE_RIGHT, chGUI_BUTTON_SAVE_LEFT, chGUI_BUTTON_TRASH, chBUTTON_OK,
                          chBUTTON_CANCEL}) {
        pack[b] = PngBytes(kButtonW, kButtonH);
    }
    pack[chGALLERY_BUTTON] = PngBytes(320, 60);
    pack[chWINDOWMINI] = PngBytes(kWindowW, kWindowH);
    pack[chSTBACK] = PngBytes(kStripW, kStripH);
    for (const char* p : {chEXITQ, chSAVELOGO, chFAQ_MOUSE, chFAQ_MOUSE_2, chFAQ_POCKET}) {
        pack[p] = PngBytes(kPictureW, kPictureH);
    }
    for (const char* p : {chBOOK_1_1, chBOOK_1_2, chBOOK_1_3, chBOOK_2_1, chBOOK_2_2, chBOOK_2_3, chBOOK_3_1,
                          chBOOK_3_2, chBOOK_3_3, chBOOK_4_1, chBOOK_4_2, chBOOK_4_3, chBOOK_5_1, chBOOK_5_2,
                          chBOOK_5_3}) {
        pack[p] = PngBytes(40, 40);
    }
    pack[chBOOK_3_1] = PngBytes(60, 40);  // the spine is wider
    pack[chLOADBACK] = PngBytes(300, 200);
    pack[chMAIN_MENU_LENOLIUM] = PngBytes(64, 64);
    WritePack();
}

FlowTest::~FlowTest() {
    ResetFlowGlobalsForTests();
    VUZ::ifile.ZipClearSelection();
}

void FlowTest::AddImage(const std::string& name, int w, int h, uint32_t argb) {
    pack[name] = PngBytes(w, h, argb);
    WritePack();
}

void FlowTest::WritePack() { WriteZip("pack.zip", pack); }

std::vector<unsigned long> FlowTest::DrawnTextures() const {
    std::vector<unsigned long> out;
    for (const platform::DrawCall& d : engine.draws()) {
        if (d.kind == platform::DrawCall::Kind::Quad) out.push_back(static_cast<unsigned long>(d.texture));
    }
    return out;
}

}  // namespace flow_test
