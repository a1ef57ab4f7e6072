/*
 * Reads a save in two passes, ParseStream filling flat tables and BuildSaveGame making the record
 * from them, and turns a Refusal or a failed allocation in either into the returned message.
 */
#include "save/NrbfReader.h"

#include "save/NrbfBuilder.h"
#include "save/NrbfParser.h"
#include "save/NrbfRefusal.h"

#include <array>
#include <bit>
#include <cstddef>
#include <memory_resource>
#include <new>

namespace {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

// The tables of a typical save fit on the stack; larger streams spill to the heap.
constexpr std::size_t kScratchBytes = 32 * 1024;

} // namespace

std::variant<SaveGame, std::string> ReadSaveGame(std::span<const std::uint8_t> bytes) {
    std::array<std::byte, kScratchBytes> scratch;
    // Declared before the try block, so the tables are destroyed before the memory they lie in.
    std::pmr::monotonic_buffer_resource memory(scratch.data(), scratch.size());
    try {
        nrbf::ParsedStream parsed(bytes.size(), &memory);
        nrbf::ParseStream(bytes, parsed, &memory);
        return nrbf::BuildSaveGame(parsed, &memory);
    } catch (const nrbf::Refusal& refusal) {
        return refusal.message;
    } catch (const std::bad_alloc&) {
        return std::string("not enough memory to read the stream");
    }
}
