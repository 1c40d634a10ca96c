/*
 * Keeps every texture in one table keyed by handle, with each call made under a single mutex.
 * Create and CreateRenderTarget hand out handles from a counter that only grows. Lock and Unlock
 * bracket CPU writes, and Unlock raises the version so a backend can tell the content changed.
 * Free drops an entry and queues its handle until TakeFreed hands the queue over.
 */
#include "platform/texture_store.h"

namespace platform {

TextureHandle TextureStore::Create(int width, int height, std::vector<uint32_t> pixels,
                                   bool mipmaps) {
    // A size outside 1 to 16384 on either side gives handle 0, which no texture has: 0 x 64 or
    // 20000 x 1 returns 0 without touching the table.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return 0;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    // A pixel vector of the wrong length becomes n zero words, so a 4 x 2 texture always holds
    // exactly 8 pixels.
    if (pixels.size() != n) pixels.assign(n, 0u);
    std::lock_guard<std::mutex> lock(mutex_);
    // next_ starts at 1, so the first texture gets handle 1 and 0 stays free as the no-texture
    // value.
    TextureHandle h = next_++;
    TextureData& t = table_[h];
    t.width = width;
    t.height = height;
    t.pixels = std::move(pixels);
    t.mipmaps = mipmaps;
    return h;
}

// The entry keeps an empty pixel vector, so Lock returns null for it.
TextureHandle TextureStore::CreateRenderTarget(int width, int height) {
    std::lock_guard<std::mutex> lock(mutex_);
    TextureHandle h = next_++;
    TextureData& t = table_[h];
    t.width = width;
    t.height = height;
    t.renderTarget = true;
    return h;
}

bool TextureStore::Exists(TextureHandle h) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return table_.count(h) != 0;
}

bool TextureStore::Size(TextureHandle h, int* width, int* height) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = table_.find(h);
    if (it == table_.end()) return false;
    if (width) *width = it->second.width;
    if (height) *height = it->second.height;
    return true;
}

uint32_t* TextureStore::Lock(TextureHandle h) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = table_.find(h);
    // An empty pixel vector also gives null, so only textures made by Create can be written.
    if (it == table_.end() || it->second.renderTarget || it->second.pixels.empty()) return nullptr;
    it->second.locked = true;
    return it->second.pixels.data();
}

bool TextureStore::Unlock(TextureHandle h) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = table_.find(h);
    if (it == table_.end() || it->second.renderTarget) return false;
    it->second.locked = false;
    // The version grows even without a Lock before it, so any Unlock tells the backend to upload
    // again.
    ++it->second.version;
    return true;
}

bool TextureStore::Free(TextureHandle h) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (table_.erase(h) == 0) return false;
    // Only handles actually erased are queued, so a second Free of one handle queues nothing.
    freed_.push_back(h);
    return true;
}

void TextureStore::ResizeRenderTarget(TextureHandle h, int width, int height) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = table_.find(h);
    if (it == table_.end() || !it->second.renderTarget) return;
    it->second.width = width;
    it->second.height = height;
    ++it->second.version;
}

bool TextureStore::With(TextureHandle h,
                        const std::function<void(const TextureData&)>& fn) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = table_.find(h);
    if (it == table_.end()) return false;
    // fn runs while the mutex is held, so it must not call back into this store, which would lock
    // the same std::mutex again.
    fn(it->second);
    return true;
}

std::vector<TextureHandle> TextureStore::TakeFreed() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<TextureHandle> out;
    // Swapping leaves freed_ empty, so each freed handle comes out of exactly one call.
    out.swap(freed_);
    return out;
}

std::vector<TextureHandle> TextureStore::Handles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<TextureHandle> out;
    out.reserve(table_.size());
    for (const auto& kv : table_) out.push_back(kv.first);
    return out;
}

}  // namespace platform
