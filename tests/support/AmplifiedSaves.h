#pragma once

#include "save/SaveGame.h"

#include <cstdint>
#include <string>
#include <vector>

// Saves whose stream is small but whose record, written out in full, is huge: the writer stores a
// shared string or record once and refers back to it at every further use.
namespace amplified_saves {

struct Amplified {
    std::string what;
    SaveGame save;
};

// One room, one state and one long string each shared by thousands of references.
std::vector<Amplified> Cases();
// The stream of one room of 200 states listed 1,000 times: 9 KB that would write out as some
// 200,000 list elements; the fuzz target's seed tests/fixtures/fuzz/amplified_room.sg.
std::vector<std::uint8_t> SeedStream();

} // namespace amplified_saves
