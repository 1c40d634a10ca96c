#pragma once
// Decoders the data check uses on pack entries: images as the game loads
// them (stb_image, RGBA) and Ogg Vorbis sounds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datacheck {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t Alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3]; }
};

std::optional<Image> DecodeImage(const std::string& bytes);

struct Sound {
    int channels = 0;
    long rate = 0;
    std::int64_t frames = 0;
    std::vector<float> samples;  // interleaved
};

std::optional<Sound> DecodeOgg(const std::string& bytes);

}  // namespace datacheck
