// The picture a puzzle starts from is decoded whole before the puzzle starts:
// one whose header reads well but whose body is damaged would be cut into
// plain white pieces, so it is refused as an unreadable one is. A picture that
// decodes is cut from that decoded picture, which is decoded once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "controller_fixture.h"
#include "engine/data_file_report.h"
#include "engine/renderer.h"
#include "game/puzzle_catalogue.h"
#include "platform/image.h"
#include "platform/fakes/image_decode_for_tests.h"
#include "support/stderr_capture.h"
#include "widgets/sprite.h"

namespace controller_test {
namespace {

using PictureStartTest = ControllerTest;

constexpr uint32_t kPictureColour = 0xFF336699;  // the fixture's pictures

// The PNG with its compressed pixels overwritten: the header (and so the size)
// still reads, the pixels do not.
std::string DamagedBody(std::string png) {
    const size_t idat = png.find("IDAT");
    if (idat == std::string::npos || idat < 4) return std::string();
    const size_t length = (static_cast<size_t>(static_cast<unsigned char>(png[idat - 4])) << 24) |
                          (static_cast<size_t>(static_cast<unsigned char>(png[idat - 3])) << 16) |
                          (static_cast<size_t>(static_cast<unsigned char>(png[idat - 2])) << 8) |
                          static_cast<size_t>(static_cast<unsigned char>(png[idat - 1]));
    // After the two bytes of the stream's header: a block of a type that
    // does not exist, then more of the same.
    for (size_t i = idat + 4 + 2; i < idat + 4 + length && i < png.size(); ++i) png[i] = '\xFF';
    return png;
}

TEST_F(PictureStartTest, APictureWithADamagedBodyStartsNoPuzzle) {
    Make();
    Step();
    const std::string damaged = DamagedBody(pack["p2.png"]);
    ASSERT_FALSE(damaged.empty());
    int w = 0, h = 0;
    ASSERT_TRUE(platform::ImageInfoFromMemory(damaged.data(), damaged.size(), &w, &h)) << "the header reads";
    EXPECT_EQ(w, kPictureW);
    platform::Image image;
    ASSERT_FALSE(platform::DecodeImage(damaged.data(), damaged.size(), image)) << "the body does not";
    pack["p2.png"] = damaged;
    WritePack();

    const char* const told =
        "Warning: pack.zip cannot give the picture \"p2.png\" (it is no image the game can read): the puzzle "
        "is refused and the game stays in the menu.\n";
    for (const bool setUp : {false, true}) {
        SCOPED_TRACE(setUp ? "the set-up screen" : "the play button");
        VUZ::ForgetDataFileReportsForTests();
        testing::internal::CaptureStdout();
        testsupport::StderrCapture stderrCapture;
        if (setUp)
            ctl->SetPzlOpt();
        else
            ctl->StartNow();
        const std::string err = stderrCapture.Take();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(err, told);
        EXPECT_NE(out.find("Puzzle refused (pack.zip "), std::string::npos) << out;
        EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
        EXPECT_EQ(ctl->board, nullptr);
        EXPECT_EQ(SavedGames(), 0);
    }
}

// The board is cut from the picture the start decoded: its texture holds the
// picture's own pixels at the picture's size, drawn over texels 0..1.
TEST_F(PictureStartTest, APuzzleStartsFromItsDecodedPicture) {
    for (const bool setUp : {false, true}) {
        SCOPED_TRACE(setUp ? "the set-up screen" : "the play button");
        Make();
        Step();
        if (setUp)
            ctl->SetPzlOpt();
        else
            StartPlay();
        ASSERT_NE(ctl->board, nullptr);
        JSPRITE* picture = ctl->board->pictureSprite;
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->imageSize.x, kPictureW);
        EXPECT_EQ(picture->imageSize.y, kPictureH);
        EXPECT_EQ(picture->quad.v[2].u, 1.0f);
        EXPECT_EQ(picture->quad.v[2].v, 1.0f);
        VUZ::JINGFX* gfx = engine.gfx();
        ASSERT_NE(picture->GetTexture(), 0ul);
        const uint32_t* pixels = gfx->TextureLock(picture->GetTexture());
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(gfx->LastTexWidth(), kPictureW);
        EXPECT_EQ(pixels[0], kPictureColour);
        EXPECT_EQ(pixels[kPictureW * kPictureH - 1], kPictureColour);
        gfx->TextureUnlock(picture->GetTexture());
    }
}

// Decodes of the fixture's pictures (their size and colour; the other images
// of the pack differ in one or the other), counted while it lives.
int gPictureDecodes = 0;
void CountPictureDecode(const platform::Image& image) {
    if (image.width == kPictureW && image.height == kPictureH && !image.pixels.empty() &&
        image.pixels[0] == kPictureColour)
        ++gPictureDecodes;
}
struct PictureDecodeCount {
    PictureDecodeCount() {
        gPictureDecodes = 0;
        platform::SetImageDecodedForTests(CountPictureDecode);
    }
    ~PictureDecodeCount() { platform::SetImageDecodedForTests(nullptr); }
    int Taken() const { return gPictureDecodes; }
};

// The check before a start decodes the picture whole, and the board is cut
// from that: it is not decoded a second time, by name, for the board, on any
// way into a puzzle, up to the cut pieces.
TEST_F(PictureStartTest, ThePictureIsDecodedOnceOnEachWayIntoAPuzzle) {
    enum Way { PLAY_BUTTON, SET_UP_SCREEN, SAVED_GAME };
    const struct Case {
        const char* name;
        Way way;
    } cases[] = {
        {"the play button", PLAY_BUTTON},
        {"the set-up screen", SET_UP_SCREEN},
        {"a saved game resumed", SAVED_GAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWithoutSavedGames(GAME::PUZZLE::MODE_MENU);
        if (c.way == SAVED_GAME) {
            ASSERT_NO_FATAL_FAILURE(SaveAPuzzleAndOpenTheSavedGames());
        }

        PictureDecodeCount decodes;
        testing::internal::CaptureStdout();
        if (c.way == SET_UP_SCREEN)
            ctl->SetPzlOpt();
        else
            StartPlay();
        for (int i = 0; i < 3; ++i) Step();
        testing::internal::GetCapturedStdout();
        ASSERT_NE(ctl->board, nullptr);
        if (c.way != SET_UP_SCREEN) {
            EXPECT_EQ(ctl->board->state, 4) << "the pieces are cut";
        }
        EXPECT_EQ(decodes.Taken(), 1);
        ctl->DropBoard();
    }
}

}  // namespace
}  // namespace controller_test
