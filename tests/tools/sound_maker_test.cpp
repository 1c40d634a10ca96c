// The sound maker: loops wrap their tails into their heads, and encoding
// keeps the exact sample count (a music loop must not gain or lose frames).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "decoders.h"
#include "ogg_writer.h"
#include "support/temp_folder.h"
#include "synth.h"

namespace datacheck {
namespace {

using soundtool::kRate;
using soundtool::Track;

// A wrapping one-second track keeps exactly kRate samples, so index kRate + 5 folds back to 5. A
// non-wrapping empty track grows to the index plus one instead, so Add(9) leaves 10 samples.
TEST(SoundMaker, AWrappingTrackAddsPastItsEndAtItsStart) {
    Track loop(1.0, true);
    ASSERT_EQ(loop.Size(), kRate);
    loop.Add(kRate + 5, 0.25f);
    EXPECT_FLOAT_EQ(loop.samples[5], 0.25f);
    EXPECT_EQ(loop.Size(), kRate);

    Track clip(0.0, false);
    clip.Add(9, 0.5f);
    EXPECT_EQ(clip.Size(), 10);
    EXPECT_FLOAT_EQ(clip.samples[9], 0.5f);
}

// A 0.3 s tone started at 0.9 s runs 0.2 s past the end of a one-second loop. With no decay, that
// overflow must sound in the first tenth of a second, while a stretch in the middle stays silent.
TEST(SoundMaker, ANoteRunningPastTheLoopEndSoundsAtItsStart) {
    Track loop(1.0, true);
    soundtool::Tone tone;
    tone.freq = 440.0;
    tone.length = 0.3;
    tone.decay = 0.0;
    soundtool::AddTone(loop, 0.9, tone);
    float head = 0.f, middle = 0.f;
    for (int i = 0; i < kRate / 10; ++i) head = std::max(head, std::fabs(loop.samples[size_t(i)]));
    for (int i = kRate / 2; i < kRate / 2 + kRate / 10; ++i)
        middle = std::max(middle, std::fabs(loop.samples[size_t(i)]));
    EXPECT_GT(head, 0.1f);
    EXPECT_EQ(middle, 0.f);
}

// Reads the whole file as raw bytes and passes the decoder's optional result back as it is.
std::optional<Sound> DecodeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return DecodeOgg(std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST(SoundMaker, EncodingKeepsTheExactNumberOfFrames) {
    const auto folder = testsupport::CurrentTestFolder();
    struct Case {
        int channels;
        std::int64_t frames;
    };
    // Covers a single frame, odd counts, and an exact multiple of 4096, in both mono and stereo.
    // Each must decode to the same frame count it was written with.
    for (const Case c : {Case{1, 1}, Case{1, 12345}, Case{2, 54321}, Case{2, 4096 * 3}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " x " + std::to_string(c.frames));
        std::vector<Track> tracks(size_t(c.channels), Track(0.0));
        for (Track& t : tracks) {
            t.samples.resize(size_t(c.frames));
            for (std::int64_t i = 0; i < c.frames; ++i)
                t.samples[size_t(i)] = 0.3f * float(std::sin(0.05 * double(i)));
        }
        std::vector<const Track*> channels;
        for (const Track& t : tracks) channels.push_back(&t);
        const auto file = folder / "probe.ogg";
        ASSERT_TRUE(soundtool::WriteOggVorbis(file, channels, 0.3f));
        const auto sound = DecodeFile(file);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->channels, c.channels);
        EXPECT_EQ(sound->rate, kRate);
        EXPECT_EQ(sound->frames, c.frames);
    }
}

// Tracks of 0.1 s and 0.2 s differ in length, and an empty channel list has nothing to write. Both
// writes must report failure.
TEST(SoundMaker, RefusesChannelsOfDifferentLengths) {
    Track a(0.1), b(0.2);
    EXPECT_FALSE(soundtool::WriteOggVorbis(testsupport::CurrentTestFolder() / "x.ogg", {&a, &b}, 0.3f));
    EXPECT_FALSE(soundtool::WriteOggVorbis(testsupport::CurrentTestFolder() / "y.ogg", {}, 0.3f));
}

}  // namespace
}  // namespace datacheck
