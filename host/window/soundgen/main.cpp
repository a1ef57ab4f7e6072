// Writes the episode's sounds as WAV files: one per sound the asset manifest names, each from
// its recipe. Usage: tarrowden-sounds MANIFEST DIR. Fails, naming it, on a sound without one.
#include "host/window/SoundRecipes.h"
#include "host/window/WavFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tarrowden-sounds MANIFEST DIR\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        const nlohmann::json manifest = nlohmann::json::parse(in);
        const std::filesystem::path dir = argv[2];
        std::filesystem::create_directories(dir);
        const nlohmann::json& sounds = manifest.at("sounds");
        for (auto entry = sounds.begin(); entry != sounds.end(); ++entry) {
            const std::vector<float> samples = SynthesizeSound(entry.key());
            if (samples.empty()) {
                std::cerr << "tarrowden-sounds: no recipe for \"" << entry.key() << "\"\n";
                return 1;
            }
            WriteWav(dir / entry.value().at("file").get<std::string>(), samples, kSoundRate);
        }
    } catch (const std::exception& error) {
        std::cerr << "tarrowden-sounds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
