#pragma once
// Makes a short Ogg Vorbis sound in memory for tests. The encoder libraries are
// opened at run time (they are present wherever the mixer can decode Ogg), so
// the test program needs no extra link dependency. Empty when unavailable.
#include <dlfcn.h>
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <string>

namespace testsounds {

inline std::string MakeOgg(float seconds) {
    void* enc = dlopen("libvorbisenc.so.2", RTLD_NOW);
    void* vorbis = dlopen("libvorbis.so.0", RTLD_NOW);
    void* ogg = dlopen("libogg.so.0", RTLD_NOW);
    if (!enc || !vorbis || !ogg) return std::string();
#define TS_FN(lib, name) auto name##_ = reinterpret_cast<decltype(&name)>(dlsym(lib, #name))
    TS_FN(vorbis, vorbis_info_init);
    TS_FN(enc, vorbis_encode_init_vbr);
    TS_FN(vorbis, vorbis_comment_init);
    TS_FN(vorbis, vorbis_analysis_init);
    TS_FN(vorbis, vorbis_block_init);
    TS_FN(vorbis, vorbis_analysis_headerout);
    TS_FN(vorbis, vorbis_analysis_buffer);
    TS_FN(vorbis, vorbis_analysis_wrote);
    TS_FN(vorbis, vorbis_analysis_blockout);
    TS_FN(vorbis, vorbis_analysis);
    TS_FN(vorbis, vorbis_bitrate_addblock);
    TS_FN(vorbis, vorbis_bitrate_flushpacket);
    TS_FN(vorbis, vorbis_block_clear);
    TS_FN(vorbis, vorbis_dsp_clear);
    TS_FN(vorbis, vorbis_comment_clear);
    TS_FN(vorbis, vorbis_info_clear);
    TS_FN(ogg, ogg_stream_init);
    TS_FN(ogg, ogg_stream_packetin);
    TS_FN(ogg, ogg_stream_pageout);
    TS_FN(ogg, ogg_stream_flush);
    TS_FN(ogg, ogg_page_eos);
    TS_FN(ogg, ogg_stream_clear);
#undef TS_FN
    if (!vorbis_info_init_ || !vorbis_encode_init_vbr_ || !ogg_stream_init_ || !ogg_page_eos_ ||
        !vorbis_analysis_headerout_ || !vorbis_bitrate_flushpacket_ || !ogg_stream_flush_)
        return std::string();

    const long rate = 22050;
    vorbis_info vi;
    vorbis_info_init_(&vi);
    if (vorbis_encode_init_vbr_(&vi, 1, rate, 0.1f) != 0) return std::string();
    vorbis_comment vc;
    vorbis_comment_init_(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init_(&vd, &vi);
    vorbis_block_init_(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init_(&os, 1);

    std::string out;
    auto append = [&out](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, comment, code;
    vorbis_analysis_headerout_(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin_(&os, &header);
    ogg_stream_packetin_(&os, &comment);
    ogg_stream_packetin_(&os, &code);
    ogg_page page;
    while (ogg_stream_flush_(&os, &page) != 0) append(page);

    const int total = static_cast<int>(seconds * rate);
    int done = 0;
    bool eos = false;
    while (!eos) {
        const int chunk = std::min(1024, total - done);
        if (chunk > 0) {
            float** buffer = vorbis_analysis_buffer_(&vd, chunk);
            for (int i = 0; i < chunk; ++i)
                buffer[0][i] = 0.3f * std::sin(static_cast<float>(done + i) * 0.06f);
            vorbis_analysis_wrote_(&vd, chunk);
            done += chunk;
        } else {
            vorbis_analysis_wrote_(&vd, 0);
        }
        while (vorbis_analysis_blockout_(&vd, &vb) == 1) {
            vorbis_analysis_(&vb, nullptr);
            vorbis_bitrate_addblock_(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket_(&vd, &packet)) {
                ogg_stream_packetin_(&os, &packet);
                while (!eos && ogg_stream_pageout_(&os, &page) != 0) {
                    append(page);
                    if (ogg_page_eos_(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear_(&os);
    vorbis_block_clear_(&vb);
    vorbis_dsp_clear_(&vd);
    vorbis_comment_clear_(&vc);
    vorbis_info_clear_(&vi);
    return out;
}

}  // namespace testsounds
