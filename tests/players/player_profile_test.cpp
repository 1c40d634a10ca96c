/*
 * Checks the player record's byte layout: a fresh record and a REG read as ints are all zero, each
 * field lands on a fixed byte in little-endian order, and the record comes back byte for byte from
 * its text form on disk.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/record_file.h"
#include "players/finished_puzzle_record.h"
#include "players/player_profile.h"

namespace {

using GAME::PUZZLE_PLAYER_PROFILE;

TEST(PlayerProfileRecord, StartsAsSeventySixZeroBytes) {
    PUZZLE_PLAYER_PROFILE p;
    unsigned char bytes[sizeof p];
    std::memcpy(bytes, &p, sizeof p);
    for (unsigned char b : bytes) EXPECT_EQ(b, 0);
    GAME::REG r;
    int words[18];
    std::memcpy(words, &r, sizeof r);
    for (int w : words) EXPECT_EQ(w, 0);
}

TEST(PlayerProfileRecord, FieldsLandOnTheirBytesAndEveryByteSurvivesTheFileForm) {
    PUZZLE_PLAYER_PROFILE p;
    p.screen = 1296000;  // 0x0013C680
    p.Full = 1;
    p.Color = static_cast<int32_t>(0xFF0A0B0Cu);
    p.trofei[GAME::TROPHY_SAGE] = 6;
    p.fMusicVolume = 0.3f;
    p.TotalScore = 0x0A0A0A0Au;  // line feeds are doubled on disk
    p.pad19 = 0x0A;
    p.pad73[2] = 0x0D;
    p.ReservedFlag = 0x1A;
    // 1296000 is 0x0013C680, so little-endian order puts 0x80 at byte 0 and 0x13 at byte 2;
    // Color's 0x0C and 0xFF fall at bytes 8 and 11.
    unsigned char bytes[76];
    std::memcpy(bytes, &p, sizeof p);
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[2], 0x13);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(bytes[8], 0x0C);
    EXPECT_EQ(bytes[11], 0xFF);
    EXPECT_EQ(bytes[12 + 5], 6);
    EXPECT_EQ(bytes[60], 0x0A);
    EXPECT_EQ(bytes[72], 0x1A);

    // Only the 0x0A bytes cost one extra byte on disk, while the 0x0D and 0x1A bytes add none: 76
    // + 6 = 82.
    const std::string disk = VUZ::EncodeRecordText(&p, sizeof p);
    EXPECT_EQ(disk.size(), 76u + 6u);  // 0x0A: one in Color, four in TotalScore, one padding
    PUZZLE_PLAYER_PROFILE back;
    ASSERT_EQ(VUZ::DecodeRecordText(disk, &back, sizeof back), sizeof back);
    EXPECT_EQ(std::memcmp(&p, &back, sizeof p), 0);
}

}  // namespace
