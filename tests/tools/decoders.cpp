/*
 * Decodes test data held in memory. Images go through a private static stb_image copy into RGBA.
 * Ogg Vorbis goes through vorbisfile, which reads the string via a callback and gathers samples
 * interleaved.
 */
#include "decoders.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

// Private copy of the image decoder for the tests (static, so it cannot clash
// with the game's own).
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include "stb_image.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace datacheck {

std::optional<Image> DecodeImage(const std::string& bytes) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                  int(bytes.size()), &w, &h, &n, 4);
    if (!pixels) return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + size_t(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

namespace {

struct Memory {
    const std::string* bytes;
    size_t at = 0;
};

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    const size_t want = size * count;
    // Works like fread: it copies what is left when that is less than asked, and returns 0 at the
    // end, which vorbisfile treats as end of stream.
    const size_t n = std::min(want, m->bytes->size() - m->at);
    std::memcpy(out, m->bytes->data() + m->at, n);
    m->at += n;
    return size ? n / size : 0;
}

}  // namespace

std::optional<Sound> DecodeOgg(const std::string& bytes) {
    Memory memory{&bytes};
    // Only the read callback is set; with no seek callback the stream is opened as unseekable.
    ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
    const vorbis_info* info = ov_info(&file, -1);
    Sound sound;
    sound.channels = info ? info->channels : 0;
    sound.rate = info ? info->rate : 0;
    bool ok = sound.channels > 0;
    int section = 0;
    while (ok) {
        float** pcm = nullptr;
        const long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0) break;
        if (got < 0) {
            ok = false;
            break;
        }
        // pcm[c][i] is channel c of frame i. With 2 channels and got 3, samples grows by L0 R0 L1
        // R1 L2 R2 and frames grows by 3.
        for (long i = 0; i < got; ++i)
            for (int c = 0; c < sound.channels; ++c) sound.samples.push_back(pcm[c][i]);
        sound.frames += got;
    }
    ov_clear(&file);
    // A failed read, or a stream without channels, yields nullopt; ov_clear has already released
    // the decoder either way.
    if (!ok) return std::nullopt;
    return sound;
}

}  // namespace datacheck
