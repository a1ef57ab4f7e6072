/*
 * Measures three costs of a mid-game save: serialising it, parsing it, and serialising it while
 * replacing a file on disk. The benchmarks share two lazily built statics, the raw fixture bytes
 * and the SaveGame parsed from them. Each benchmark fetches what it needs before its loop, so
 * loading the fixture is never part of a timed iteration.
 */
#include "platform/storage.h"
#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

// The mid-game reference save of the test fixtures.
const std::vector<std::uint8_t>& MidGameStream() {
    // The lambda runs on the first call only; later calls return the same vector, so references to
    // it stay valid for the rest of the run.
    static const std::vector<std::uint8_t> bytes = [] {
        const auto path =
            std::filesystem::path(TARROWDEN_FIXTURES_DIR) / "savegame" / "b_mid_game_room3.sg";
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << "cannot read " << path << "\n";
            std::exit(1);
        }
        // Stream-buffer iterators copy raw bytes; formatted extraction would skip whitespace
        // values inside the binary data.
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

const SaveGame& MidGameRecord() {
    static const SaveGame save = std::get<SaveGame>(ReadSaveGame(MidGameStream()));
    return save;
}

void BM_SerialiseMidGame(benchmark::State& state) {
    const SaveGame& save = MidGameRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WriteSaveGame(save));
    }
    // Throughput is counted in fixture bytes, not in the size of what the writer returned.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(MidGameStream().size()));
}
BENCHMARK(BM_SerialiseMidGame);

void BM_ParseMidGame(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = MidGameStream();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadSaveGame(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseMidGame);

// A save as the game writes it: serialise, then replace the file atomically (write beside,
// flush to disk, rename).
void BM_SaveMidGameToFile(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "tarrowden-save-bench";
    std::filesystem::create_directories(root);
    const platform::Storage storage(root);
    const std::string folder = "/storage/emulated/0/Kelvanorrish/Tarrowden/E1/SaveGame";
    storage.CreateDirectory(folder);
    const SaveGame& save = MidGameRecord();
    for (auto _ : state) {
        // Serialising is inside the timed loop, so the figure covers the whole save and not just
        // the disk part. The name stays the same across iterations.
        storage.WriteAtomically(folder + "/Tarrowden_E1_SaveGame_AutoSave000.sg",
                                WriteSaveGame(save));
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SaveMidGameToFile)->Unit(benchmark::kMicrosecond);

} // namespace
