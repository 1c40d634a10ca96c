#include "config/text_store.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace config {

const char* StoreText(std::string_view text) {
    // Deliberately never destroyed: readers on any thread may hold these
    // pointers until the process ends.
    static auto* pool = new std::vector<std::unique_ptr<char[]>>();
    static auto* lock = new std::mutex();
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    if (!text.empty()) std::memcpy(buffer.get(), text.data(), text.size());
    buffer[text.size()] = '\0';
    std::lock_guard<std::mutex> guard(*lock);
    pool->push_back(std::move(buffer));
    return pool->back().get();
}

void Trace(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace config
