#include "save/SharedString.h"

#include <cstring>

// One byte more than the text, so that even an empty string has characters of its own.
SharedString::SharedString(std::string_view text) : size_(text.size()) {
    const std::shared_ptr<char[]> chars = std::make_shared_for_overwrite<char[]>(size_ + 1);
    std::memcpy(chars.get(), text.data(), size_);
    chars_ = chars;
}
