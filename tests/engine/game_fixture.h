/*
 * Each test gets a fresh game object built on a fake window and a recording GPU. Make hands both
 * fakes to the platform before asking for the game, and keeps raw pointers so the test can drive
 * them. Those pointers stay valid until TearDown destroys the game. Xml writes the game.xml that
 * Init reads.
 */
#pragma once
// The game object on the platform fakes, made afresh for every test in the
// test's own folder ("Co"/"Puzzles" under its XDG_DATA_HOME).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/game.h"
#include "platform/fakes/fake_window.h"
#include "platform/fakes/recording_gpu.h"
#include "support/temp_folder.h"

namespace game_test {

using testsupport::CurrentTestFolder;

class GameTest : public ::testing::Test {
protected:
    void TearDown() override { VUZ::DestroyGameForTests(); }

    VUZ::ST_GAME* Make(int desktopW, int desktopH, bool with1024 = true) {
        auto w = std::make_unique<platform::FakeWindow>(desktopW, desktopH);
        // Without a 1024-wide mode, the window offers only 800 x 600 and the desktop size.
        if (!with1024) w->SetModes({{800, 600, 60, 32}, {desktopW, desktopH, 60, 32}});
        auto g = std::make_unique<platform::RecordingGpu>();
        // The raw pointers are taken before the move, which empties the unique_ptrs.
        window = w.get();
        gpu = g.get();
        VUZ::SetPlatform(std::move(w), std::move(g));
        VUZ::ST_GAME* game = VUZ::GetGame();
        game->SetGameName("Jigsaw");
        return game;
    }
    std::string GameFolder() const {
        // The trailing slash lets a file name be appended directly, as in GameFolder() +
        // "game.xml".
        return (CurrentTestFolder() / "xdg" / "Co" / "Puzzles").string() + "/";
    }
    static std::string Xml(int w, int h, bool s, bool f) {
        return std::string("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Config>\n<Main resX=\"") +
               std::to_string(w) + "\" resY=\"" + std::to_string(h) + "\" support1024=\"" +
               (s ? "true" : "false") + "\" FullScreen=\"" + (f ? "true" : "false") +
               "\" Log=\"false\" />\n</Config>\n";
    }

    platform::FakeWindow* window = nullptr;
    platform::RecordingGpu* gpu = nullptr;
};

}  // namespace game_test
