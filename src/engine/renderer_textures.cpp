// The renderer's textures: loading from files, packs and memory, blank ones
// to draw into, locking their pixels, sizes and freeing.
#include "engine/renderer.h"

#include <cstdio>
#include <utility>

#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "platform/image.h"
#include "platform/window.h"

namespace VUZ {

// ---------------------------------------------------------------------------
// Textures

unsigned long JINGFX::TextureLoad(const char* path) {
    platform::Image img;
    // A null path or an unreadable file yields the default texture. The message box appears only
    // when no default texture exists and a window is present.
    if (!path || !platform::LoadImageFile(path, img)) {
        std::printf("\n\nTextue not load %s\n", path ? path : "");
        if (!defaultTex && window) window->MessageBox("defaultTexture not exist!!!", "errrrrror");
        return defaultTex;
    }
    const unsigned long h = store.Create(img.width, img.height, std::move(img.pixels), true);
    if (!h) {
        std::printf("\n\nTextue not load %s\n", path);
        return defaultTex;
    }
    // lastTex changes only when the texture was made.
    lastTex = JST::iPOINT(img.width, img.height);
    return h;
}

unsigned long JINGFX::LoadDecoded(const void* data, size_t size, const char* name, bool fromPack) {
    int w = 0, h = 0;
    // The size is read from the image header before decoding, so lastTex changes even when
    // decoding or creation then fails.
    if (platform::ImageInfoFromMemory(data, size, &w, &h)) lastTex = JST::iPOINT(w, h);
    platform::Image img;
    unsigned long tex = 0;
    if (platform::DecodeImage(data, size, img))
        tex = store.Create(img.width, img.height, std::move(img.pixels), true);
    // Any failure yields the default texture; fromPack only picks which trace is printed.
    if (!tex) {
        if (fromPack)
            std::printf("Zip textue not load 2 %s\n", name ? name : "");
        else
            std::printf("\n\nTextue not load %s\n", name ? name : "");
        return defaultTex;
    }
    return tex;
}

namespace {

const char* const kImagesInstead = "those images are drawn plain white";

}  // namespace

unsigned long JINGFX::TextureLoadZip(const char* pack, const char* name, const char* password) {
    // A file object of our own, so the shared one's entry state is untouched.
    iFile f;
    const char* p = pack ? pack : "";
    const char* n = name ? name : "";
    // A null pack prints the traces but sends no report, because p is then empty.
    if (!pack || f.ZipOpen(pack) != 1) {
        // The password is never written out.
        std::printf("Zip open failed zip %s ! name %s\n", p, n);
        std::printf("Zip textue not load 1 %s\n", n);
        if (*p) ReportDataFile(p, "cannot be opened", f.ZipError(), "its images are drawn plain white");
        return defaultTex;
    }
    // A missing entry clears and closes the pack. It is reported only when a name was given.
    if (!name || f.ZipFindFile(name) != 1) {
        std::printf("\n\n\nZip find fail %s %s\n", p, n);
        f.ZipClearData();
        f.ZipCloze();
        std::printf("Zip textue not load 3 %s\n", n);
        if (*n)
            ReportDataFile(p, "lacks images the game names", std::string("such as \"") + n + "\"", kImagesInstead);
        return defaultTex;
    }
    // A null password is passed as an empty string.
    if (f.ZipReadFile(password ? password : "") != 1) {
        f.ZipCloze();
        ReportDataFile(p, "holds images that cannot be read", f.ZipError(), kImagesInstead);
        return defaultTex;
    }
    const unsigned long tex = LoadDecoded(f.ZipData(), f.ZipDataSize(), n, true);
    // Because failure is signalled by the default texture, this comparison is how a bad entry is
    // detected.
    if (tex == defaultTex)
        ReportDataFile(p, "holds images that cannot be read", std::string(n) + ": no image the game can read",
                       kImagesInstead);
    // The entry's data is released only after LoadDecoded has read it out of the pack buffer.
    f.ZipClearData();
    f.ZipCloze();
    return tex;
}

unsigned long JINGFX::TextureLoadMemory(const void* data, size_t size, const char* name) {
    return LoadDecoded(data, size, name, false);
}

unsigned long JINGFX::TextureFromImage(platform::Image&& image, const char* name) {
    // lastTex is set from the image even when no texture is then made. A width or height of 0 or
    // less skips the store and returns the default texture.
    lastTex = JST::iPOINT(image.width, image.height);
    const unsigned long tex =
        image.width > 0 && image.height > 0 ? store.Create(image.width, image.height, std::move(image.pixels), true) : 0;
    if (!tex) {
        std::printf("\n\nTextue not load %s\n", name ? name : "");
        return defaultTex;
    }
    return tex;
}

unsigned long JINGFX::TextureLoadSelected(const char* name) {
    // With a pack selected, name is an entry inside it; otherwise it is treated as a file path.
    if (ifile.curPack) return TextureLoadZip(ifile.curPack, name, ifile.curPass);
    return TextureLoad(name);
}

unsigned long JINGFX::TextureLoadJA(const char* path) {
    platform::Image img;
    if (!path || !platform::LoadImageFile(path, img)) {
        std::printf("\n\nTextue not load %s\n", path ? path : "");
        return defaultTex;
    }
    // The first pixel is the colour key. A pixel whose blue, green and red are each below the
    // key's value plus 10 loses its alpha. With a key of red 200, green 100 and blue 50, a pixel
    // of 205, 105, 55 becomes transparent, but one with red 210 does not.
    const uint32_t key = img.pixels[0];
    const int kb = int(key & 0xFF) + 10, kg = int((key >> 8) & 0xFF) + 10,
              kr = int((key >> 16) & 0xFF) + 10;
    for (uint32_t& px : img.pixels) {
        if (int(px & 0xFF) < kb && int((px >> 8) & 0xFF) < kg && int((px >> 16) & 0xFF) < kr)
            px &= 0x00FFFFFFu;
    }
    const unsigned long h = store.Create(img.width, img.height, std::move(img.pixels), false);
    if (!h) return defaultTex;
    lastTex = JST::iPOINT(img.width, img.height);
    return h;
}

unsigned long JINGFX::TextureCreate(int w, int h) {
    // An empty pixel vector makes a blank texture; lastTex changes only on success.
    const unsigned long tex = store.Create(w, h, {}, false);
    if (tex) lastTex = JST::iPOINT(w, h);
    return tex;
}

uint32_t* JINGFX::TextureLock(unsigned long tex, int* pitch) {
    int w = 0, h = 0;
    if (!store.Size(tex, &w, &h)) return nullptr;
    lastTex = JST::iPOINT(w, h);
    // Rows are tightly packed, so the pitch is four bytes per texel.
    if (pitch) *pitch = w * 4;
    return store.Lock(tex);
}

int JINGFX::TextureUnlock(unsigned long tex) { return store.Unlock(tex) ? 0 : -1; }

int JINGFX::TextureFree(unsigned long tex) {
    // The default and scene textures are never freed and return -1.
    if (tex == defaultTex || tex == sceneTex) return -1;
    return store.Free(tex) ? 0 : -1;
}

int JINGFX::GetTextureW(unsigned long tex) const {
    int w = 0, h = 0;
    // An unknown handle gives -1 rather than a size.
    return store.Size(tex, &w, &h) ? w : -1;
}

int JINGFX::GetTextureH(unsigned long tex) const {
    int w = 0, h = 0;
    return store.Size(tex, &w, &h) ? h : -1;
}

JST::iPOINT JINGFX::GetTextureWH(unsigned long tex) const {
    int w = 0, h = 0;
    // An unknown handle gives (-1, -1).
    if (!store.Size(tex, &w, &h)) return JST::iPOINT(-1, -1);
    return JST::iPOINT(w, h);
}

}  // namespace VUZ
