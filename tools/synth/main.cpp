// Writes the game's sounds as WAV files into the folder given on the command line.
#include "Sounds.h"
#include "Track.h"
#include "WavWriter.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const synth::Sound& sound : synth::Sounds()) {
        const std::filesystem::path file = folder / (std::string(sound.Name) + ".wav");
        if (!synth::WriteWav(file, sound.Make(), synth::SampleRate)) {
            std::fprintf(stderr, "synth: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
