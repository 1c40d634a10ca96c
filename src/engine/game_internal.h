#pragma once
#include <atomic>
#include <cstdio>
#include <string>

// What the game object's source files share: the object and its set-up
// (game.cpp), its loop (game_loop.cpp), its configuration writes
// (game_config_writes.cpp) and its sound look-up (game_sound_lookup.cpp).
namespace VUZ::game_internal {

inline void Trace(const char* text) { std::printf("%s\n", text); }

// Makes the company and game folders, private to the user. The per-user
// data folder itself may not exist yet on a fresh account: its missing levels
// are made first.
void MakeGameFolders(const std::string& company, const std::string& game);

// Loader threads that have not returned yet (the loading state alone drops
// to 0 a moment before the loader ends).
extern std::atomic<int> gLoadersRunning;

}  // namespace VUZ::game_internal
