// Per-user folders reached through links the user made (the data kept on
// another disk): a linked company, game or player folder keeps the settings,
// the player and a saved game across a restart of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/folder_names.h"
#include "controller_fixture.h"
#include "engine/engine_globals.h"
#include "engine/name_list.h"
#include "game/game_globals.h"
#include "game/puzzle_catalogue.h"
#include "players/profile.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace controller_test {
namespace {

namespace fs = std::filesystem;

// What start-up said on standard error, less the warning that the test pack
// lacks images: it holds only those the tests look at.
std::string WithoutTestPackWarnings(const std::string& err) {
    std::string kept;
    for (size_t start = 0; start < err.size();) {
        const size_t end = std::min(err.find('\n', start), err.size() - 1) + 1;
        const std::string line = err.substr(start, end - start);
        if (line.rfind("Warning: pack.zip ", 0) != 0) kept += line;
        start = end;
    }
    return kept;
}

// One layout: `link` is the folder that is a link (to `there`), `player` the
// current player and `playerBehind` that player's folder where the link leads.
struct Layout {
    const char* linked;
    fs::path link;
    std::string player;
    fs::path playerBehind;
};

class LinkedFoldersTest : public ControllerTest {
protected:
    // The game as at a new start of the program on the same folders.
    void Restart() {
        FreeLoadedObjects();
        ctl = nullptr;
        engine.Restart();
        Make();
        Step();
    }
    bool Listed(const std::string& player) {
        for (VUZ::JINVECPTR<char*>* n = ctl->profile->GetNames(); n; n = n->next)
            if (player == n->name) return true;
        return false;
    }
    void PlayRestartAndCheck(const Layout& c, const fs::path& there, const fs::path& company,
                             const std::string& first);
};

void LinkedFoldersTest::PlayRestartAndCheck(const Layout& c, const fs::path& there, const fs::path& company,
                                            const std::string& first) {
    const fs::path game = company / "Test Game";
    FreeLoadedObjects();
    ctl = nullptr;
    fs::remove_all(company);
    fs::remove_all(there);
    fs::create_directories(there);
    fs::create_directories(c.link.parent_path());
    fs::create_directory_symlink(there, c.link);
    if (c.player != first) std::ofstream(game / "LC.pzl") << c.player;

    // First start: the player plays, changes settings and saves a game.
    testsupport::StderrCapture captured;
    Restart();
    EXPECT_EQ(WithoutTestPackWarnings(captured.Take()), "");
    ASSERT_EQ(std::string(ctl->profile->GetPlayerName()), c.player);
    ctl->profile->GetSettings()->fMusicVolume = 0.7f;
    ctl->profile->GetSettings()->FastCollector = 1;
    ASSERT_TRUE(ctl->profile->SaveSettings());
    StartPlay();
    Step();
    ASSERT_NE(ctl->board, nullptr);
    ctl->board->regCg = 1;
    ASSERT_TRUE(ctl->board->SavePuzzleState(PlayerDir().c_str(), ctl->screenCode));

    // The next start finds all of it, behind the link.
    Restart();
    EXPECT_EQ(std::string(ctl->profile->GetPlayerName()), c.player);
    EXPECT_TRUE(Listed(c.player));
    EXPECT_FLOAT_EQ(ctl->profile->GetSettings()->fMusicVolume, 0.7f);
    EXPECT_EQ(ctl->profile->GetSettings()->FastCollector, 1);
    EXPECT_EQ(SavedGames(), 1);
    EXPECT_TRUE(fs::is_regular_file(c.playerBehind / "set.bin"));
    EXPECT_TRUE(fs::is_regular_file(c.playerBehind / "1.pzl"));
    EXPECT_TRUE(fs::is_symlink(c.link));
    ctl->ActivateButton(GAME::kSavedGamesPage);
    ASSERT_EQ(ctl->page, GAME::kSavedGamesPage);
    ctl->StartNow();
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    ASSERT_NE(ctl->board, nullptr);
    EXPECT_EQ(ctl->board->state, 4);  // resumed
}

TEST_F(LinkedFoldersTest, ALinkedFolderKeepsSettingsPlayerAndSavedGameAcrossARestart) {
    const fs::path company = fs::path(std::getenv("XDG_DATA_HOME")) / "Test Company";
    const fs::path game = company / "Test Game";
    const fs::path there = testsupport::CurrentTestFolder() / "other disk";
    const std::string first = config::DefaultPlayerName();  // a first start's player
    const Layout cases[] = {
        {"company", company, first, there / "Test Game" / first},
        {"game", game, first, there / first},
        {"player", game / "Anna", "Anna", there},
    };
    for (const Layout& c : cases) {
        SCOPED_TRACE(c.linked);
        PlayRestartAndCheck(c, there, company, first);
    }
}

}  // namespace
}  // namespace controller_test
