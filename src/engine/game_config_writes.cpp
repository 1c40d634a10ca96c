#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/data_file_report.h"
#include "engine/game.h"
#include "engine/game_internal.h"
#include "engine/kept_aside.h"
#include "engine/unkept_file_report.h"
#include "platform/fs.h"
#include "platform/process.h"
#include "platform/window.h"

// The game object's display configuration: the game.xml it writes and reads,
// and the change of display mode.
namespace VUZ {

using game_internal::MakeGameFolders;
using game_internal::Trace;

namespace {

std::string GameXml(int w, int h, bool support, bool full, bool log) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "<Main resX=\"%d\" resY=\"%d\" support1024=\"%s\" FullScreen=\"%s\" Log=\"%s\" />",
                  w, h, support ? "true" : "false", full ? "true" : "false",
                  log ? "true" : "false");
    std::string s = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Config>\n";
    s += line;
    s += "\n</Config>\n";
    return s;
}

// A failed write is traced by the writer and told to the player; it is not
// reported as created.
void SaveGameXml(const std::string& path, const std::string& text) {
    errno = 0;
    if (platform::WriteFileAtomic(path, text))
        Trace("Config created");
    else
        ReportUnkeptFile(path, "the display mode", errno);
}

}  // namespace

void ST_GAME::CreateDefaultConfig() {
    std::vector<JST::iPOINT> modes;
    gfx->fGetAvailableResolution(modes);
    support1024 = false;
    for (const JST::iPOINT& m : modes)
        if (m.x == 1024 && m.y == 768) support1024 = true;
    defaultConfigMade = true;
    Trace("support resolutions");
    if (support1024) {
        resX = desktop.x;
        resY = desktop.y;
    } else {
        resX = 1024;
        resY = 768;
    }
    screenRes = resX * resY;
    FullScreen = true;
    MakeGameFolders(GetProfileDirg(), GetGameProfileDirg());
    SaveGameXml(std::string(GetGameProfileDirg()) + "game.xml", GameXml(resX, resY, support1024, true, false));
}

void ST_GAME::CreateConfig(int w, int h, bool full, bool log) {
    resX = w;
    resY = h;
    FullScreen = full;
    screenRes = w * h;
    MakeGameFolders(GetProfileDirg(), GetGameProfileDirg());
    SaveGameXml(std::string(GetGameProfileDirg()) + "game.xml", GameXml(w, h, support1024, full, log));
}

void ST_GAME::LoadGameConfig() {
    const std::string path = std::string(GetGameProfileDirg()) + "game.xml";
    std::printf(" LOAD GAME CONF: %s\n", path.c_str());

    pugi::xml_document doc;
    bool good = false;
    DataFileProblem why;
    const bool exists = platform::FileExists(path);
    if (exists && ReadXmlDataFile(path, doc, &why)) {
        pugi::xml_node main = doc.first_child().first_child();
        if (main) {
            resX = main.attribute("resX").as_int(0);
            resY = main.attribute("resY").as_int(0);
            support1024 = main.attribute("support1024").as_bool(false);
            FullScreen = main.attribute("FullScreen").as_bool(false);
            good = resX >= 1024 && resY >= 768;
        } else {
            why = {"holds no display mode", ""};
        }
    }
    // A file that could not be read is kept aside before the default replaces it.
    if (exists && !why.problem.empty())
        ReportAndKeepAside(path, why.problem, why.detail, "the default display mode is used",
                           WhenNotKeptAside::WrittenOver);
    // Missing, unreadable or too small: the default file is written and used.
    // When this start made the default already (so reading it failed because
    // it could not be written), its values stand; a second try would fail too.
    if (!good && !defaultConfigMade) CreateDefaultConfig();
    if (desktop.x < resX || desktop.y < resY) {
        resX = desktop.x;
        resY = desktop.y;
    }
    screenRes = resX * resY;

    window.fInit(gameName, JWndProc);
    if (!window.created) {
        std::fprintf(stderr, "Error: the game window cannot be made.\n");
        platform::QuickExit(1);
    }
    gfx->SetQuality(0);
    if (gfx->Init(window.window) != 0) {
        window.window->MessageBox("Error Init Render", "Error");
        platform::QuickExit(1);
    }
    if (FullScreen)
        ChangeResolution(desktop.x, desktop.y, true);
    else
        ChangeResolution(resX, resY, false);
    Trace("Config loaded");
}

void ST_GAME::ChangeResolution(int w, int h, bool full) {
    std::printf("System reset %d %d\n", w, h);
    centre = JST::iPOINT(w / 2, h / 2);
    if (full) {
        gfx->ChangeVideoMode(desktop.x, desktop.y, true);
        window.fResizeWindow(desktop.x, desktop.y, true, false);
    } else {
        gfx->ChangeVideoMode(w, h, false);
        window.fResizeWindow(w, h, false, true);
    }
    gfx->SetAdaptScreen(w, h);
    Trace("change middle screen OK");
    Trace("System reset complete");
}

}  // namespace VUZ
