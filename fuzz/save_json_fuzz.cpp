#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"
#include "save/SaveGameJson.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Any text must be read or refused without fault, as `save write` reads it; whatever is read must
// come back unchanged through its canonical JSON.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = ParseSaveGameJson({reinterpret_cast<const char*>(data), size});
    const auto* save = std::get_if<SaveGame>(&parsed);
    if (save == nullptr) {
        return 0;
    }
    const std::string json = ToCanonicalJson(*save);
    const auto reparsed = ParseSaveGameJson(json);
    const auto* again = std::get_if<SaveGame>(&reparsed);
    if (again == nullptr || ToCanonicalJson(*again) != json) {
        std::abort();
    }
    return 0;
}
