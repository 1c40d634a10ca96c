#pragma once
#include <filesystem>
#include <vector>

#include "synth.h"

namespace soundtool {

// Encodes one or two channels (mono or stereo) at kRate as Ogg Vorbis with
// the given VBR quality (-0.1 .. 1.0). The decoded length equals the number
// of samples given. Returns false when the file cannot be written.
bool WriteOggVorbis(const std::filesystem::path& file, const std::vector<const Track*>& channels,
                    float quality);

}  // namespace soundtool
