/*
 * Throws the reader's refusals, the form with an offset through the plain one.
 */
#include "save/NrbfRefusal.h"

namespace nrbf {

void Refuse(std::string message) {
    throw Refusal{std::move(message)};
}

void RefuseAt(std::string what, std::size_t offset) {
    Refuse(std::move(what) + " at byte " + std::to_string(offset));
}

} // namespace nrbf
