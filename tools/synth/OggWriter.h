#pragma once
// Writes mono Ogg Vorbis files (the game streams its music from them; a tenth of the PCM's size).
#include <filesystem>
#include <vector>

namespace synth {

/// Samples in -1..1 (clipped beyond), at Vorbis quality 0..1. The file holds exactly these samples, so a
/// seamless loop stays seamless. Written the same way every time (a fixed stream serial number). False
/// when the file cannot be written or the encoder refuses the format.
bool WriteOgg(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
              float quality);

}  // namespace synth
