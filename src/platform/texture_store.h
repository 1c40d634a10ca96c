#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

// The table of textures. Every texture is a CPU array of 0xAARRGGBB words,
// width * 4 bytes a row. Creating, locking, unlocking and freeing only touch
// this table (under its lock), so they are safe from any thread; a GPU backend
// uploads a changed texture when it next binds it, on the main thread.
namespace platform {

using TextureHandle = unsigned long;  // 0 is never a texture

struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // empty for a render target
    bool renderTarget = false;     // pixels live on the GPU only
    bool mipmaps = false;          // loaded from an image: minified with mipmaps
    bool locked = false;
    unsigned version = 1;          // grows on every unlock (content changed)
};

class TextureStore {
public:
    TextureHandle Create(int width, int height, std::vector<uint32_t> pixels, bool mipmaps);
    TextureHandle CreateRenderTarget(int width, int height);
    bool Exists(TextureHandle h) const;
    // Size of a texture; false when there is no such texture.
    bool Size(TextureHandle h, int* width, int* height) const;
    // First pixel of a texture (rows width words apart), or null for an
    // unknown texture or a render target. The texture stays locked until Unlock.
    uint32_t* Lock(TextureHandle h);
    bool Unlock(TextureHandle h);
    // Forgets the texture; its GPU copy is deleted by the backend later.
    bool Free(TextureHandle h);
    // Resizes a render target (after a video-mode change).
    void ResizeRenderTarget(TextureHandle h, int width, int height);

    // For the GPU backend, main thread: runs fn on the texture under the lock;
    // false when there is no such texture.
    bool With(TextureHandle h, const std::function<void(const TextureData&)>& fn) const;
    // Handles freed since the last call (their GPU objects can go).
    std::vector<TextureHandle> TakeFreed();
    // Every live handle.
    std::vector<TextureHandle> Handles() const;

private:
    mutable std::mutex mutex_;
    std::unordered_map<TextureHandle, TextureData> table_;
    std::vector<TextureHandle> freed_;
    TextureHandle next_ = 1;
};

}  // namespace platform
