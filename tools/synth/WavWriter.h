#pragma once
// Writes mono 16-bit PCM WAV files.
#include <filesystem>
#include <vector>

namespace synth {

/// Samples in -1..1 (clipped beyond). False when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);

}  // namespace synth
