#include "engine/sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "ogg_maker.h"
#include "support/temp_folder.h"
#include "support/wav_maker.h"

namespace {

// A short mono 16-bit WAV of silence-ish samples.
std::string MakeWav(int samples) { return testsupport::MakeWav(samples, 100); }

class Sound : public testing::Test {
protected:
    void SetUp() override {
        testing::internal::CaptureStdout();
        system = std::make_unique<VUZ::ST_SS>();
        testing::internal::GetCapturedStdout();
        if (!system->IsOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    std::unique_ptr<VUZ::ST_SS> system;
};

}  // namespace

TEST_F(Sound, LoadsFromFileAndFromMemory) {
    const std::string wav = MakeWav(22050);
    testsupport::WriteFile("click.wav", wav);
    std::unique_ptr<VUZ::ST_A> fromFile(system->GetSound("click.wav"));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_TRUE(fromFile->Loaded());
    std::unique_ptr<VUZ::ST_A> fromMemory(system->GetSound(wav.data(), static_cast<unsigned>(wav.size())));
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_TRUE(fromMemory->Loaded());
}

TEST_F(Sound, DecodesOggVorbisFromMemory) {
    const std::string ogg = testsounds::MakeOgg(0.5f);
    ASSERT_EQ(ogg.compare(0, 4, "OggS"), 0);
    std::unique_ptr<VUZ::ST_A> music(system->GetSound(ogg.data(), static_cast<unsigned>(ogg.size())));
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->Loaded());
    // Cut short, the same stream does not decode.
    std::unique_ptr<VUZ::ST_A> cut(system->GetSound(ogg.data(), 100));
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->Loaded());
}

TEST_F(Sound, UndecodableSoundIsAnInertObject) {
    testsupport::WriteFile("noise.ogg", "not a sound at all");
    std::unique_ptr<VUZ::ST_A> bad(system->GetSound("noise.ogg"));
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(bad->Loaded());
    std::unique_ptr<VUZ::ST_A> missing(system->GetSound("missing.ogg"));
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->Loaded());
    std::unique_ptr<VUZ::ST_A> empty(system->GetSound(nullptr, 0));
    ASSERT_NE(empty, nullptr);
    // Every operation is harmless and returns 0.
    for (VUZ::ST_A* s : {bad.get(), missing.get(), empty.get()}) {
        EXPECT_EQ(s->Render(0), 0);
        EXPECT_EQ(s->Stop(), 0);
        EXPECT_EQ(s->Pause(), 0);
        EXPECT_EQ(s->Resume(), 0);
        s->setVolume(0.5f);
        EXPECT_EQ(s->Volume(), -1);
        EXPECT_EQ(s->Channel(), -1);
    }
}

TEST_F(Sound, VolumeIsTruncatedAndClamped) {
    const std::string wav = MakeWav(100);
    std::unique_ptr<VUZ::ST_A> s(system->GetSound(wav.data(), static_cast<unsigned>(wav.size())));
    ASSERT_TRUE(s && s->Loaded());
    struct Case {
        float v;
        int volume;
    } cases[] = {{0.3f, 38}, {1.0f, 128}, {0.0f, 0}, {2.0f, 128}, {-1.0f, 0}, {0.999f, 127}};
    for (const Case& c : cases) {
        s->setVolume(c.v);
        EXPECT_EQ(s->Volume(), c.volume) << c.v;
    }
    s->setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s->Volume(), 0);
}

TEST_F(Sound, LoopingSoundRemembersItsLastChannel) {
    const std::string wav = MakeWav(22050);
    std::unique_ptr<VUZ::ST_A> music(system->GetSound(wav.data(), static_cast<unsigned>(wav.size())));
    ASSERT_TRUE(music && music->Loaded());
    music->setRepeat(true);
    EXPECT_EQ(music->Loops(), -1);
    EXPECT_EQ(music->Channel(), -1);
    music->Render(0);
    const int first = music->Channel();
    ASSERT_GE(first, 0);
    music->Render(0);  // doubled, not restarted
    const int second = music->Channel();
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(music->Stop(), 0);
    // Only the second start is halted; the first one plays on.
    EXPECT_EQ(Mix_Playing(second), 0);
    EXPECT_EQ(Mix_Playing(first), 1);
    Mix_HaltChannel(-1);
    music->setRepeat(false);
    EXPECT_EQ(music->Loops(), 0);
}

TEST_F(Sound, MultiStreamSoundDoesNotTakeAChannel) {
    const std::string wav = MakeWav(2000);
    std::unique_ptr<VUZ::ST_A> click(system->GetSound(wav.data(), static_cast<unsigned>(wav.size())));
    ASSERT_TRUE(click && click->Loaded());
    click->setMultistriam(true);
    click->Render(0);
    click->Render(0);
    EXPECT_EQ(click->Channel(), -1);
    // Never started: acts on every channel, harmlessly.
    EXPECT_EQ(click->Pause(), 0);
    EXPECT_EQ(click->Resume(), 0);
    EXPECT_EQ(click->Stop(), 0);
}

TEST_F(Sound, NeverStartedSoundPausesAndResumesEveryChannel) {
    // The focus callbacks pause the music loops this way; a sound that never
    // started acts on every channel, so the clicks playing now pause too.
    const std::string wav = MakeWav(22050);
    std::unique_ptr<VUZ::ST_A> loop(system->GetSound(wav.data(), static_cast<unsigned>(wav.size())));
    std::unique_ptr<VUZ::ST_A> idle(system->GetSound(wav.data(), static_cast<unsigned>(wav.size())));
    ASSERT_TRUE(loop && loop->Loaded() && idle && idle->Loaded());
    loop->setRepeat(true);
    loop->Render(0);
    loop->Render(0);
    ASSERT_EQ(Mix_Playing(-1), 2);
    // The mixer marks a pause with the tick count, which reads 0 during the
    // first millisecond after the audio was started: let it pass.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(idle->Pause(), 0);
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(idle->Resume(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
    // A started sound pauses only its own channel.
    loop->Pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_EQ(Mix_Paused(loop->Channel()), 1);
    idle->Stop();  // never started: halts every channel
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Sound, ChannelIsKeptWhenAStartFails) {
    const std::string wav = MakeWav(22050);
    std::vector<std::unique_ptr<VUZ::ST_A>> sounds;
    // Fill every mixer channel with looping sounds, then one more start fails.
    int lastGood = -1;
    std::unique_ptr<VUZ::ST_A> probe(system->GetSound(wav.data(), static_cast<unsigned>(wav.size())));
    ASSERT_TRUE(probe && probe->Loaded());
    probe->setRepeat(true);
    for (int i = 0; i < 64; ++i) {
        const int before = probe->Channel();
        probe->Render(0);
        if (probe->Channel() == before && i > 0) break;  // all channels busy
        lastGood = probe->Channel();
    }
    EXPECT_GE(lastGood, 0);
    EXPECT_EQ(probe->Channel(), lastGood);  // the failed start did not reset it to -1
    probe->Stop();
}

TEST(SoundDeath, MakingASoundWithoutTheAudioSubsystemEndsWith200) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT({ VUZ::ST_A sound("x.wav"); }, testing::ExitedWithCode(200), "");
}
