#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"
#include "save/SaveGameJson.h"

#include <cstdint>
#include <cstdlib>
#include <span>

// Any input must be read or refused without fault; whatever is read must survive a write and a
// read again, and a trip through its canonical JSON, unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = ReadSaveGame(std::span<const std::uint8_t>(data, size));
    const auto* save = std::get_if<SaveGame>(&read);
    if (save == nullptr) {
        return 0;
    }
    const std::string json = ToCanonicalJson(*save);
    const auto reread = ReadSaveGame(WriteSaveGame(*save));
    const auto* again = std::get_if<SaveGame>(&reread);
    if (again == nullptr || ToCanonicalJson(*again) != json) {
        std::abort();
    }
    const auto parsed = ParseSaveGameJson(json);
    const auto* fromJson = std::get_if<SaveGame>(&parsed);
    if (fromJson == nullptr || ToCanonicalJson(*fromJson) != json) {
        std::abort();
    }
    return 0;
}
