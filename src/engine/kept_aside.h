#pragma once
// A player's file that the game cannot read is renamed out of the way before
// anything new is written there, so that what it held can still be
// recovered. When it cannot be moved, it depends on the file: "set.bin" and
// the finished-puzzle file, which hold what the player has earned, are then
// never replaced; "game.xml" and "LC.pzl", which hold only a choice the game
// makes again (the display mode, the current player), are replaced in place.
#include <string>

namespace VUZ {

// Renames the file at path to "<path>.bad", or "<path>.bad2", "<path>.bad3",
// ... when that is taken (an earlier one is never overwritten). The new path,
// or "" when it could not be renamed (errno then says why).
std::string KeepAside(const std::string& path);

// What becomes of a file that cannot be kept aside: it stays as it is, or the
// game writes over it all the same.
enum class WhenNotKeptAside { StaysAsItIs, WrittenOver };

// What a report adds about the file kept aside: "it is kept as <aside>", or,
// when it could not be, why, and what becomes of it (whenNot).
// err: errno of the rename.
std::string KeptAsideText(const std::string& aside, int err,
                          WhenNotKeptAside whenNot = WhenNotKeptAside::StaysAsItIs);

// A player's file the game could not read and is about to replace: a plain
// file is kept aside (KeepAside) and the player told once, on standard
// error, with ReportDataFile:
//   Warning: <path> <problem> (<detail>): <instead>; it is kept as <aside>.
// Anything else at path (a folder) stays, and the report gives only what the
// game does instead. whenNot: whether the caller writes over the file when it
// could not be kept aside (KeptAsideText). The path it was kept as, or ""
// (errno then says why the rename failed; 0 for anything but a plain file).
std::string ReportAndKeepAside(const std::string& path, const std::string& problem, const std::string& detail,
                               const std::string& instead,
                               WhenNotKeptAside whenNot = WhenNotKeptAside::StaysAsItIs);

}  // namespace VUZ
