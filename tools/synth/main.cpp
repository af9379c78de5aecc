// Writes the game's sounds into the folder given on the command line: music as Ogg Vorbis, effects as WAV.
#include "OggWriter.h"
#include "Sounds.h"
#include "Track.h"
#include "WavWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Vorbis quality of the music: about 64 kbit/s for mono at 44.1 kHz, clean for a synthesised tune.
constexpr float MusicQuality = 0.3f;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const synth::Sound& sound : synth::Sounds()) {
        const std::string name = sound.Name;
        const std::filesystem::path file = folder / (name + (sound.Streamed ? ".ogg" : ".wav"));
        // A sound that changed format must not leave its old file to be found first.
        std::filesystem::remove(folder / (name + (sound.Streamed ? ".wav" : ".ogg")), error);
        const bool written = sound.Streamed
                                 ? synth::WriteOgg(file, sound.Make(), synth::SampleRate, MusicQuality)
                                 : synth::WriteWav(file, sound.Make(), synth::SampleRate);
        if (!written) {
            std::fprintf(stderr, "synth: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
