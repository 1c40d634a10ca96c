// The saved game: writing the board into "<n>.pzl" in the player folder and
// rebuilding a board from such a file. The cut is not stored; loading cuts the
// same picture again with the same options and puts every piece back.
#include <algorithm>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "board/picture_check.h"
#include "board/puzzle_message_resolution.h"
#include "board/puzzle_pieces_system.h"
#include "board/saved_game_check.h"
#include "config/config_tables.h"
#include "config/resource_values.h"
#include "config/value_parse.h"
#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "platform/fs.h"
#include "platform/image.h"
#include "widgets/sprite.h"

namespace GAME {

namespace {

// Positions further out than this are damage, not play.
constexpr float kMaxCoordinate = 65536.0f;

// "%g": six significant digits, the shortest form, whatever the locale.
std::string FloatText(float v) {
    if (!std::isfinite(v)) v = 0.0f;
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 6);
    return std::string(buf, r.ptr);
}

// A time or score read back: finite, not negative, fits an int.
float CleanTime(float v) {
    if (!std::isfinite(v) || v < 0.0f) return 0.0f;
    return std::min(v, 2147483520.0f);
}

int CleanCount(int v) { return v < 0 ? 0 : v; }

// A float attribute with '.' as the decimal point whatever the locale; a
// missing attribute reads as 0.
float FloatAttribute(pugi::xml_node node, const char* name) {
    return config::ParseFloat(node.attribute(name).value());
}

// The number below which saved games are numbered. A limit that leaves no
// number at all (a config.xml without `max_save` reads 0) is the default's.
int SaveLimit() {
    if (C_MAX_SAVES >= 2) return C_MAX_SAVES;
    for (const config::ConfigEntry& e : config::ConfigGeneralEntries())
        if (e.intTarget == &C_MAX_SAVES) return config::ParseInt(e.defaultText);
    return 2;
}

}  // namespace

// ---------------------------------------------------------------------------
// Writing

bool PUZZLE_PIECES_SYSTEM::NothingToSave() const {
    const bool solved = Solved() || winWave != -1 || winDialog != nullptr || winDialogOpened;
    // With no picture set up a file could never be resumed.
    return solved || picName.empty();
}

bool PUZZLE_PIECES_SYSTEM::SavePuzzleState(const char* folder, int screenMode) {
    auto refuse = [this](const std::string& why) {
        saveFailure = why;
        std::printf("Save refused: %s\n", why.c_str());
        return false;
    };
    if (NothingToSave()) return refuse(picName.empty() ? "no picture" : "the puzzle is solved");
    std::string dir = folder ? folder : "";
    std::printf("Player dir%s\n", dir.c_str());
    // Without a player folder the game would land in the working directory.
    if (dir.empty() && saveFile.empty()) return refuse("no player folder");
    if (!dir.empty() && dir.back() != '/') dir += '/';

    std::string path = saveFile;
    const int limit = SaveLimit();
    bool replacing = false;
    if (path.empty()) {
        // A new game takes the first free number below the limit. When every
        // number is taken the last one takes this game: the game the player
        // asked to keep is kept, at the cost of the game saved under that number.
        for (int n = 1; n < limit && path.empty(); ++n) {
            const std::string candidate = dir + std::to_string(n) + ".pzl";
            if (!VUZ::ifile.CheckFileExist(candidate.c_str())) path = candidate;
        }
        if (path.empty()) {
            path = dir + std::to_string(limit - 1) + ".pzl";
            replacing = true;
            std::printf("Saved games 1 to %d all exist (max_save %d): replacing %s\n", limit - 1, limit, path.c_str());
        }
    }
    std::printf("writing %s\n", path.c_str());

    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Save");
    root.append_attribute("ImgAdr") = picName.c_str();
    root.append_attribute("ImgSmAdr") = smallPicName.c_str();
    root.append_attribute("ImgPkAdr") = picPack.c_str();
    root.append_attribute("ImgPss") = "8613";
    root.append_attribute("Min") = Min;
    root.append_attribute("distort") = static_cast<int>(std::lround(std::isfinite(distort) ? distort * 100.0f : 0.0f));
    root.append_attribute("typeborder") = typeborder;
    root.append_attribute("fly") = fly;
    root.append_attribute("frame") = frame;
    root.append_attribute("regT") = FloatText(regT).c_str();
    root.append_attribute("regTa") = FloatText(regTa).c_str();
    root.append_attribute("regH") = regH;
    root.append_attribute("regCg") = regCg;
    root.append_attribute("regSc") = regSc;
    root.append_attribute("regPf") = regPf;
    root.append_attribute("regBr") = regBr;
    root.append_attribute("regF") = regF;
    root.append_attribute("rt") = rt;
    root.append_attribute("regGVN") = regGVN ? 1 : 0;
    root.append_attribute("regGVN2") = regGVN2 ? 1 : 0;
    root.append_attribute("regFastGlue") = regFastGlue;
    root.append_attribute("regFinishP") = regFinishP;
    root.append_attribute("regRes") = screenMode;
    root.append_attribute("cstr") = cstr;

    // The set-up preview holds no pieces yet: resuming it starts afresh.
    if (state == 4) {
        for (const PUZZLE_PIECES* p : grid) {
            if (!p) continue;
            // A piece still flying in (a save in the first seconds) is kept
            // where it lands, not at a point of its flight off the screen.
            float x = 0.0f, y = 0.0f;
            p->GetRestingPos(&x, &y);
            pugi::xml_node e = root.append_child("Piece");
            e.append_attribute("posx") = FloatText(x).c_str();
            e.append_attribute("posy") = FloatText(y).c_str();
            e.append_attribute("trt") = p->trt;
            e.append_attribute("nstr") = p->nstr;
            e.append_attribute("BK") = p->BK ? 1 : 0;
        }
    }

    std::ostringstream out;
    doc.save(out, "\t", pugi::format_indent, pugi::encoding_utf8);
    errno = 0;
    if (!platform::WriteFileAtomic(path, out.str())) {
        const int err = errno;
        saveFailure = "cannot write " + path + (err != 0 ? std::string(": ") + std::strerror(err) : std::string());
        std::printf("Save failed %s\n", path.c_str());
        return false;
    }
    saveFailure.clear();
    if (replacing) {
        // The game saved under that number is gone: the player is told which.
        std::fprintf(stderr, "Warning: saved games 1 to %d all exist (max_save %d): %s was replaced by this game.\n",
                     limit - 1, limit, path.c_str());
        std::fflush(stderr);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Reading

int PUZZLE_PIECES_SYSTEM::LoadPuzzleState(const char* pathText, PUZZLE_PLAYER_PROFILE* record, int screenMode) {
    const std::string path = pathText ? pathText : "";
    std::printf("Loading... %s\n", path.c_str());
    // A refused game is traced, and told on standard error once per file:
    // the player asked to play it and nothing else would show why not.
    constexpr const char* kInstead = "the game stays in the menu";
    auto refuseAs = [&](const VUZ::DataFileProblem& problem) {
        std::printf("Saved game refused (%s%s%s): %s\n", problem.problem.c_str(), problem.detail.empty() ? "" : ": ",
                    problem.detail.c_str(), path.c_str());
        VUZ::ReportDataFile(path, problem.problem, problem.detail, kInstead);
        VUZ::ifile.ZipClearSelection();
        return -1;
    };
    auto refuse = [&](const std::string& why) { return refuseAs({"cannot be resumed", why}); };

    pugi::xml_document doc;
    VUZ::DataFileProblem unread;
    if (!platform::IsRegularFile(path))
        return refuseAs({"cannot be read", platform::WhyNotReadable(path, platform::kMaxXmlFileBytes)});
    if (!VUZ::ReadXmlDataFile(path, doc, &unread)) return refuseAs(unread);
    std::printf("loaded\n");
    pugi::xml_node root = doc.first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    if (!root) return refuse("it holds no XML element");

    SAVED_GAME_PLAN plan;
    std::string why;
    if (!PlanSavedGame(root, thumbnailSideRatio, plan, why)) return refuse(why);
    const int elements = plan.elements;

    VUZ::ifile.ZipClearSelection();
    VUZ::ifile.ZipSetCurrentPack(plan.pack);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_LEVEL);
    platform::Image decoded;
    // The saved game is named with the pack's problem, rather than the pack alone.
    if (!PictureReadable(plan.picture, nullptr, &why, &decoded)) return refuse(why);
    std::printf("initialisation\n");
    sideRatio = plan.ratio;
    smallPicName = plan.thumbnail;
    Init(plan.picture.c_str(), plan.min, 0, record, false, static_cast<float>(plan.distortPercent) / 100.0f,
         plan.typeBorder, &decoded);
    VUZ::ifile.ZipClearSelection();
    const JST::iPOINT pic = PictureSize();
    if (pic.x <= 0 || pic.y <= 0) return refuse("its picture " + plan.picture + " gives no image");
    if (!PlanFitsPicture(plan, pic.x, pic.y, why)) return refuse(why);

    Narezator();
    if (static_cast<int>(grid.size()) != cols * rows || elements > cols * rows)
        return refuse("its pieces do not match the grid cut");
    rt = plan.rotation;

    int i = 0;
    for (pugi::xml_node e = root.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        PUZZLE_PIECES* p = grid[static_cast<size_t>(i++)];
        if (!p || !p->sprite) continue;
        float x = FloatAttribute(e, "posx");
        float y = FloatAttribute(e, "posy");
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) {
            x = static_cast<float>(p->dest.x);
            y = static_cast<float>(p->dest.y);
        }
        p->sprite->pos = JST::fPOINT(x, y);
        p->SetDestPoint(JST::iPOINT(static_cast<int>(x), static_cast<int>(y)));
        int turns = e.attribute("trt").as_int();
        turns = rt ? ((turns % 4) + 4) % 4 : 0;
        p->trt = turns;
        p->RotationPoint();
        p->sprite->angle = static_cast<float>(turns * 3.1415927 / 2);
        p->nstr = std::max(0, e.attribute("nstr").as_int());
        p->BK = e.attribute("BK").as_int() != 0 ? 1 : 0;
    }

    NormaliseGroups();

    // The groups go behind the loose pieces while the counters are still those
    // of the fresh cut, so no group stops short of a frame that is not yet at
    // the back.
    PlacementPuzzle();

    // The counters follow from the pieces themselves.
    std::set<int> groups, borderGroups;
    int loose = 0, looseBorder = 0, maxGroup = 0;
    for (const PUZZLE_PIECES* p : grid) {
        if (p->nstr == 0) {
            ++loose;
            if (p->border) ++looseBorder;
        } else {
            groups.insert(p->nstr);
            if (p->border) borderGroups.insert(p->nstr);
            maxGroup = std::max(maxGroup, p->nstr);
        }
    }
    regF = loose + static_cast<int>(groups.size());
    if (regF <= 1) return refuse("its pieces already form one unit");
    regBr = looseBorder + static_cast<int>(borderGroups.size());
    regFinishP = 0;
    if (regBr <= 1 && FrameGroup() != 0) {
        const int g = FrameGroup();
        for (const PUZZLE_PIECES* p : grid)
            if (p->nstr == g) ++regFinishP;
    }
    // Groups are numbered 1 .. count now, so new numbers start right above.
    cstr = maxGroup;

    regT = CleanTime(FloatAttribute(root, "regT"));
    if (regT < 0.001f) regT = 0.0f;
    regTa = CleanTime(FloatAttribute(root, "regTa"));
    regH = CleanCount(root.attribute("regH").as_int());
    // Every connection joins two parts, so the pieces show how many were made
    // at most; every fast join is one of them.
    regCg = std::min(CleanCount(root.attribute("regCg").as_int()), cols * rows - regF);
    regSc = CleanCount(root.attribute("regSc").as_int());
    regPf = CleanCount(root.attribute("regPf").as_int());
    regGVN = root.attribute("regGVN").as_int() != 0;
    regGVN2 = root.attribute("regGVN2").as_int() != 0;
    regFastGlue = std::min(CleanCount(root.attribute("regFastGlue").as_int()), regCg);
    const int savedRes = root.attribute("regRes").as_int();

    if (regBr < 2) {
        SwapStrUp(FrameGroup(), true);
        borderWave = -2;
    }
    std::printf("tmp= %d\n", savedRes);
    std::printf("res= %d\n", screenMode);
    if (savedRes != screenMode) {
        VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
        VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
        delete resNotice;
        resNotice = new PUZZLE_MESSAGE_RESOLUTION();
        VUZ::ifile.ZipClearSelection();
    }
    saveFile = path;
    state = 4;
    ScoreCounterSet(regSc);
    return 0;
}

void PUZZLE_PIECES_SYSTEM::NormaliseGroups() {
    // A group's pieces share one turn; pieces of a group that does not hold
    // together so go loose.
    std::map<int, int> turnOf;
    std::set<int> broken;
    for (const PUZZLE_PIECES* p : grid) {
        if (!p || p->nstr == 0) continue;
        const auto [it, added] = turnOf.emplace(p->nstr, p->trt);
        if (!added && it->second != p->trt) broken.insert(p->nstr);
    }
    for (PUZZLE_PIECES* p : grid)
        if (p && broken.count(p->nstr)) p->nstr = 0;
    // The numbers become 1, 2, ... in the grid order of each group's first
    // piece, whatever the file held.
    std::map<int, int> renumbered;
    for (PUZZLE_PIECES* p : grid) {
        if (!p || p->nstr == 0) continue;
        const auto [it, added] = renumbered.emplace(p->nstr, static_cast<int>(renumbered.size()) + 1);
        p->nstr = it->second;
    }
}

void PUZZLE_PIECES_SYSTEM::PlacementPuzzle() {
    // Each grouped piece in grid order sends its group to the back, so the
    // groups end up ordered by their last piece in grid order; sending each
    // group once in that order gives the same drawing order.
    std::vector<int> order;
    for (auto it = grid.rbegin(); it != grid.rend(); ++it) {
        const PUZZLE_PIECES* p = *it;
        if (p && p->nstr != 0 && std::find(order.begin(), order.end(), p->nstr) == order.end())
            order.push_back(p->nstr);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SwapStrUp(*it, true);
        ChangeShadow(-1, *it, false);
    }
}

}  // namespace GAME
