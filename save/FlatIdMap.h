#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <type_traits>
#include <vector>

// A small open-addressing map from object identities (addresses or stream ids) to 32-bit
// numbers, for the few dozen objects of a save file; cheaper than a node-based map there.
template <class Key> class FlatIdMap {
public:
    // A map sized for about that many entries, taking its memory from the resource.
    explicit FlatIdMap(std::size_t expected = kMinSlots / 2,
                       std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : slots_(std::bit_ceil(std::max(kMinSlots, 2 * expected + 1)), memory) {}

    // The number stored under the key, or null when there is none.
    const std::int32_t* Find(Key key) const {
        for (std::size_t i = Home(key);; i = Next(i)) {
            const Slot& slot = slots_[i];
            if (!slot.used) {
                return nullptr;
            }
            if (slot.key == key) {
                return &slot.value;
            }
        }
    }

    // Stores the number under a key; false, storing nothing, when the key is already there.
    bool Insert(Key key, std::int32_t value) { return FindOrInsert(key, value) == nullptr; }

    // The number stored under the key; or null, storing the value under it, when there is none.
    const std::int32_t* FindOrInsert(Key key, std::int32_t value) {
        if (2 * (count_ + 1) > slots_.size()) {
            Grow();
        }
        std::size_t i = Home(key);
        for (; slots_[i].used; i = Next(i)) {
            if (slots_[i].key == key) {
                return &slots_[i].value;
            }
        }
        slots_[i] = {key, value, true};
        ++count_;
        return nullptr;
    }

private:
    static constexpr std::size_t kMinSlots = 16;

    struct Slot {
        Key key{};
        std::int32_t value = 0;
        bool used = false;
    };

    std::size_t Home(Key key) const {
        std::uint64_t bits;
        if constexpr (std::is_pointer_v<Key>) {
            // Every bit: strings sharing one block lie only a few bytes apart.
            bits = reinterpret_cast<std::uintptr_t>(key);
        } else {
            bits = static_cast<std::uint64_t>(key);
        }
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> 32) & (slots_.size() - 1);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void Place(Key key, std::int32_t value) {
        std::size_t i = Home(key);
        while (slots_[i].used) {
            i = Next(i);
        }
        slots_[i] = {key, value, true};
    }

    void Grow() {
        std::pmr::vector<Slot> old(slots_.size() * 2, slots_.get_allocator());
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.used) {
                Place(slot.key, slot.value);
            }
        }
    }

    std::pmr::vector<Slot> slots_;
    std::size_t count_ = 0;
};
