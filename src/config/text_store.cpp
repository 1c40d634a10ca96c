#include "config/text_store.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace config {

namespace {

struct Store {
    std::mutex lock;
    std::vector<std::unique_ptr<char[]>> texts;
};

Store& TheStore() {
    // Deliberately never destroyed: readers on any thread may hold these
    // pointers until the process ends.
    static auto* store = new Store();
    return *store;
}

}  // namespace

const char* StoreText(std::string_view text) {
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    if (!text.empty()) std::memcpy(buffer.get(), text.data(), text.size());
    buffer[text.size()] = '\0';
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    store.texts.push_back(std::move(buffer));
    return store.texts.back().get();
}

void ClearStoredTexts() {
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    // The list's own buffer goes too, so nothing of the readings is left.
    std::vector<std::unique_ptr<char[]>>().swap(store.texts);
}

void Trace(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace config
