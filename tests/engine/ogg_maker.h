/*
 * Encodes a quiet mono sine tone into an in-memory Ogg Vorbis byte string, returning an empty
 * string if the VBR encoder cannot be set up. The three Vorbis header packets are flushed onto
 * their own pages first. Samples are then fed in chunks and drained through block analysis,
 * bitrate packets and Ogg pages until a page marked end-of-stream is appended. All libvorbis and
 * libogg state is cleared before returning.
 */
#pragma once
// Makes a short Ogg Vorbis sound (a quiet mono sine at 22050 Hz) in memory
// for tests, with the Vorbis encoder linked into the test program.
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace testsounds {

inline std::string MakeOgg(float seconds) {
    const long rate = 22050;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.1f) != 0) {
        vorbis_info_clear(&vi);
        return std::string();
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);

    std::string out;
    auto append = [&out](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    // Flushing forces the headers onto pages of their own, so audio packets start on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) append(page);

    // For example, 0.5 s gives 11025 samples: ten chunks of 1024, then one of 785.
    const int total = static_cast<int>(seconds * rate);
    int done = 0;
    bool eos = false;
    while (!eos) {
        // Once every sample is written, chunk is zero and the else branch marks the end of input.
        const int chunk = std::min(1024, total - done);
        if (chunk > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, chunk);
            // A step of 0.06 radians per sample at 22050 Hz is about 210 Hz.
            for (int i = 0; i < chunk; ++i)
                buffer[0][i] = 0.3f * std::sin(static_cast<float>(done + i) * 0.06f);
            vorbis_analysis_wrote(&vd, chunk);
            done += chunk;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // end of stream
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                // Stops at the end-of-stream page, which also ends the outer loop.
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    append(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace testsounds
