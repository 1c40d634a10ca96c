#pragma once
// What the game has already told the player in this run, so that a failure
// met again and again (a full disk at every settings change, a pack with many
// bad entries) is told once. Safe from any thread.
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace VUZ {

class ToldOnce {
public:
    // True the first time this pair of keys is asked about in the run.
    bool First(const std::string& what, const std::string& why) {
        std::lock_guard<std::mutex> guard(lock_);
        return told_.emplace(what, why).second;
    }
    // Forgets everything told, so that a test starts as a new run does.
    void Forget() {
        std::lock_guard<std::mutex> guard(lock_);
        told_.clear();
    }

private:
    std::mutex lock_;
    std::set<std::pair<std::string, std::string>> told_;
};

}  // namespace VUZ
