#pragma once

#include <cstddef>
#include <string>

namespace nrbf {

// Why a save stream is refused; thrown inside the reader only, which answers with its message.
struct Refusal {
    std::string message;
};

[[noreturn]] void Refuse(std::string message);
// Refuses, naming the byte of the stream where the fault lies.
[[noreturn]] void RefuseAt(std::string what, std::size_t offset);

} // namespace nrbf
