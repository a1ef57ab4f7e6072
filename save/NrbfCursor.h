#pragma once

#include "save/NrbfRefusal.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace nrbf {

// Bounds-checked little-endian reading of the stream.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes)
        : begin_(bytes.data()), at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    std::size_t offset() const { return static_cast<std::size_t>(at_ - begin_); }
    std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }

    std::uint8_t U8() {
        Need(1);
        return *at_++;
    }
    std::int32_t I32() { return Raw<std::int32_t>(); }
    template <class T> T Raw() {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }

    // A LengthPrefixedString's bytes.
    std::string_view Text() {
        const std::uint32_t length = LengthPrefix();
        Need(length);
        const std::string_view text(reinterpret_cast<const char*>(at_), length);
        at_ += length;
        return text;
    }

    // Refuses a count of items of at least minSize bytes each that the bytes left cannot hold.
    void NeedItems(std::int64_t count, std::size_t minSize, const char* what) const {
        if (count < 0 || static_cast<std::uint64_t>(count) > left() / minSize) [[unlikely]] {
            TooMany(count, what);
        }
    }

private:
    void Need(std::size_t count) const {
        if (count > left()) [[unlikely]] {
            Truncated(count);
        }
    }

    [[noreturn, gnu::cold]] void TooMany(std::int64_t count, const char* what) const;
    [[noreturn, gnu::cold]] void Truncated(std::size_t count) const;

    // Seven bits a byte, at most five bytes, at most 2^31 - 1.
    std::uint32_t LengthPrefix() {
        if (at_ != end_ && *at_ < 0x80) [[likely]] {
            return *at_++; // the one-byte form every name of a save takes
        }
        return LongLengthPrefix();
    }

    std::uint32_t LongLengthPrefix();

    const std::uint8_t* begin_;
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

} // namespace nrbf
