/*
 * Encodes planar float Tracks into an Ogg Vorbis file with libvorbis. The encoder is set up at
 * kRate with VBR quality, and the three header packets are flushed onto their own pages. Samples
 * are then fed in 4096-sample chunks, each followed by a drain that turns finished blocks into
 * packets and full pages. A zero-length write then ends the stream, and the remaining pages are
 * flushed. A failed page write clears ok, which stops all later writing. The encoder state is
 * still cleared in that case, and the FileCloser closes the file.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace soundtool {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool WritePage(std::FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, size_t(page.header_len), out) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, size_t(page.body_len), out) == size_t(page.body_len);
}

}  // namespace

bool WriteOggVorbis(const std::filesystem::path& file, const std::vector<const Track*>& channels,
                    float quality) {
    // Accepts only one or two channels of equal length, and rejects anything else before the file
    // is opened.
    if (channels.empty() || channels.size() > 2) return false;
    const auto count = channels.front()->Size();
    for (const Track* c : channels)
        if (c->Size() != count) return false;

    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.string().c_str(), "wb"));
    if (!out) return false;

    vorbis_info vi;
    vorbis_info_init(&vi);
    // Only vi has been initialised at this point, so it is the only state to clear.
    if (vorbis_encode_init_vbr(&vi, long(channels.size()), kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "make_sounds");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x4A494753);  // fixed serial: identical output on every build

    bool ok = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ok && ogg_stream_flush(&os, &page) != 0) ok = WritePage(out.get(), page);

    // Pulls each ready block, analyses it, passes it through the bitrate manager and writes every
    // full page its packets complete.
    auto drain = [&]() {
        ogg_packet packet;
        while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (ok && vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ok && ogg_stream_pageout(&os, &page) != 0) ok = WritePage(out.get(), page);
            }
        }
    };

    constexpr std::int64_t kChunk = 4096;
    for (std::int64_t at = 0; ok && at < count; at += kChunk) {
        const auto n = std::min(kChunk, count - at);
        float** buffer = vorbis_analysis_buffer(&vd, int(n));
        for (size_t c = 0; c < channels.size(); ++c)
            std::copy_n(channels[c]->samples.begin() + at, n, buffer[c]);
        vorbis_analysis_wrote(&vd, int(n));
        drain();
    }
    // A zero-length write marks the end of input, so the encoder emits its final packets.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ok && ogg_stream_flush(&os, &page) != 0) ok = WritePage(out.get(), page);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // fflush reports whether buffered data reached the file; the fclose in FileCloser has no way
    // to return its result.
    return ok && std::fflush(out.get()) == 0;
}

}  // namespace soundtool
