/*
 * Keeps a player's won puzzles in one XML file whose root holds one element per win. LoadFile
 * sorts a file into missing, good or damaged. Writing appends to a good file, starts a new
 * document for a missing one, and first moves a damaged one aside. Reading instead reports a
 * damaged file and leaves it in place, and the score board and its button are filled from that
 * reading.
 */
#include "game/finished_puzzle_file.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

#include "config/folder_names.h"
#include "config/resource_values.h"
#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "engine/kept_aside.h"
#include "platform/fs.h"
#include "players/score_board.h"
#include "widgets/button_map4.h"

namespace GAME {

namespace {

// The play time as the XML library writes a double: 17 significant digits,
// whatever the process locale.
std::string FormatTime(double t) {
    char buf[64];
    // 17 significant digits are enough for any double to read back as the same value.
    const auto r = std::to_chars(buf, buf + sizeof buf, t, std::chars_format::general, 17);
    return std::string(buf, r.ptr);
}

double ParseTime(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    if (*text == '+') ++text;
    double v = 0.0;
    const auto r = std::from_chars(text, text + std::strlen(text), v);
    if (r.ec != std::errc() || !std::isfinite(v)) return 0.0;
    return v;
}

enum class Loaded { Missing, Good, Damaged };

Loaded LoadFile(const std::string& path, pugi::xml_document& doc, VUZ::DataFileProblem* why = nullptr) {
    if (!platform::FileExists(path)) return Loaded::Missing;
    if (!VUZ::ReadXmlDataFile(path, doc, why)) return Loaded::Damaged;
    if (doc.child("root")) return Loaded::Good;
    if (why) *why = {"is no score file", "it has no \"root\" element"};
    return Loaded::Damaged;
}

// Moves a damaged file out of the way ("<name>.bad", or "<name>.bad2", ...),
// telling the player once.
bool SetAside(const std::string& path, const VUZ::DataFileProblem& why) {
    const std::string aside = VUZ::KeepAside(path);
    // errno is taken right after KeepAside, before the report and printf can change it, and
    // restored on failure so the caller sees why the move failed.
    const int err = errno;
    const bool kept = !aside.empty();
    VUZ::ReportDataFile(path, why.problem + (kept ? " and is moved aside" : " and cannot be moved aside"), why.detail,
                        std::string(kept ? "this win starts a new one" : "this win is not recorded") + "; " +
                            VUZ::KeptAsideText(aside, err));
    if (!kept) {
        std::printf("Damaged score file %s cannot be moved aside; the win is not recorded\n", path.c_str());
        errno = err;
        return false;
    }
    std::printf("Damaged score file %s moved to %s\n", path.c_str(), aside.c_str());
    return true;
}

}  // namespace

std::string FinishedPuzzleFilePath(const std::string& playerDir) {
    return playerDir + config::ProgressFileName();
}

bool AppendFinishedPuzzle(const std::string& path, const FINISHED_PUZZLE& entry) {
    std::printf("Saving score...\n");
    if (platform::FileExists(path) && !platform::IsRegularFile(path)) {
        // A directory or other non-file at the path is left untouched, and errno tells the caller
        // which case applied.
        const int err = platform::IsDirectory(path) ? EISDIR : EINVAL;
        std::printf("Score file %s is not a plain file; the win is not recorded\n", path.c_str());
        errno = err;
        return false;
    }
    pugi::xml_document doc;
    VUZ::DataFileProblem why;
    Loaded state = LoadFile(path, doc, &why);
    if (state == Loaded::Good) {
        // This only prints when the face is not yet in the file; a face already recorded still
        // gets one more element.
        if (IsThisPuzzleWasCollected(path, entry.face.c_str()) != 1) std::printf("100%%    !!!\n");
    } else if (state == Loaded::Damaged) {
        if (!SetAside(path, why)) return false;
        // After the move the old content is dropped, so a fresh root is built below; a missing
        // file takes the same path with an empty document.
        doc.reset();
    }
    pugi::xml_node root = doc.child("root");
    if (!root) root = doc.append_child("root");
    pugi::xml_node e = root.append_child("element");
    e.append_attribute("face") = entry.face.c_str();
    e.append_attribute("score") = entry.score;
    e.append_attribute("count") = entry.count;
    e.append_attribute("rotata") = entry.rotata;
    e.append_attribute("time") = FormatTime(entry.time).c_str();

    std::ostringstream out;
    doc.save(out, "\t", pugi::format_indent, pugi::encoding_auto);
    return platform::WriteFileAtomic(path, out.str());
}

bool SaveComplitePuzzleOnce(bool& winSaved, const std::string& path, const FINISHED_PUZZLE& entry) {
    if (winSaved) return false;
    // The flag is set before writing, so a failed write is not tried again for the same win.
    winSaved = true;
    return AppendFinishedPuzzle(path, entry);
}

int IsThisPuzzleWasCollected(const std::string& path, const char* face) {
    pugi::xml_document doc;
    // A null face matches elements whose face is empty or absent, since as_string gives "" for
    // both. The result is 1 or -1, never 0.
    const char* wanted = face ? face : "";
    if (LoadFile(path, doc) == Loaded::Good) {
        for (pugi::xml_node e = doc.child("root").first_child(); e; e = e.next_sibling()) {
            if (std::strcmp(e.attribute("face").as_string(), wanted) == 0) return 1;
        }
    }
    std::printf("%s not detected \n", wanted);
    return -1;
}

std::vector<FINISHED_PUZZLE> ReadFinishedPuzzles(const std::string& path) {
    std::vector<FINISHED_PUZZLE> list;
    pugi::xml_document doc;
    VUZ::DataFileProblem why;
    switch (LoadFile(path, doc, &why)) {
        case Loaded::Missing: return list;
        case Loaded::Damaged:
            VUZ::ReportDataFile(path, why.problem, why.detail,
                                "the score board leaves its scores out; the next win keeps it aside and starts a "
                                "new one");
            return list;
        case Loaded::Good: break;
    }
    for (pugi::xml_node e = doc.child("root").first_child(); e; e = e.next_sibling()) {
        // Comments and other non-element children are skipped; missing attributes read as 0, false
        // or an empty face.
        if (e.type() != pugi::node_element) continue;
        FINISHED_PUZZLE f;
        f.face = e.attribute("face").as_string();
        f.score = e.attribute("score").as_int();
        f.count = e.attribute("count").as_int();
        f.rotata = e.attribute("rotata").as_bool();
        f.time = ParseTime(e.attribute("time").as_string());
        list.push_back(f);
    }
    return list;
}

int FillScoreBoard(SCORE_BOARD* board, const std::string& path) {
    if (!board) return 0;
    int added = 0;
    for (const FINISHED_PUZZLE& e : ReadFinishedPuzzles(path)) {
        board->AddScoreItem(MakeScoreRecord(e.score, e.count, e.time), e.face.c_str());
        ++added;
    }
    return added;
}

SCORE_BOARD* OpenScoreBoard(VUZ::JFONT* font, const std::string& path) {
    // The board's own resources load while the GUI pack and its pass are selected, and the
    // selection is cleared before the scores are read. The caller owns the returned board.
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
    auto* board = new SCORE_BOARD(font);
    VUZ::ifile.ZipClearSelection();
    FillScoreBoard(board, path);
    return board;
}

bool CheckScoreBoard(JBUTTONMAP4* scoresButton, const std::string& path) {
    if (!scoresButton) return true;
    const bool exists = platform::FileExists(path);
    scoresButton->Activate(exists);
    // A missing file leaves the button inactive in state 3; the result is true in every case,
    // including a null button.
    scoresButton->SetState(exists ? 0 : 3);
    return true;
}

}  // namespace GAME
