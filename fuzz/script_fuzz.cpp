#include "host/headless/Script.h"
#include "host/headless/StartupError.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Any text must be parsed or refused with one StartupError, never anything else; an error line
// stays short whatever the text holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Script::Parse({reinterpret_cast<const char*>(data), size}, "fuzz.txt");
    } catch (const StartupError& error) {
        if (std::string_view(error.what()).size() > 1024) {
            std::abort();
        }
    }
    return 0;
}
