#pragma once

#include "save/FlatIdMap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace nrbf {

// Object ids to their places in the object table. The reference writer numbers objects from 1
// up, so ids below the stream's length index a table directly; any other id goes to a map.
class ObjectIndex {
public:
    static constexpr std::size_t kTypicalObjects = 128;
    static constexpr std::size_t kFewOtherIds = 8;

    // A table for a stream of that many bytes, taken from the resource.
    ObjectIndex(std::size_t streamSize, std::pmr::memory_resource* memory)
        : directLimit_(streamSize), direct_(std::min(streamSize, kTypicalObjects), -1, memory),
          others_(kFewOtherIds, memory) {}

    // The place stored under the id, or null when there is none.
    const std::int32_t* Find(std::int32_t id) const {
        if (!IsDirect(id)) {
            return others_.Find(id);
        }
        const auto slot = static_cast<std::size_t>(id);
        return slot < direct_.size() && direct_[slot] >= 0 ? &direct_[slot] : nullptr;
    }

    // Stores a place under an id; false, storing nothing, when the id is already there.
    bool Insert(std::int32_t id, std::int32_t place) {
        if (!IsDirect(id)) {
            return others_.Insert(id, place);
        }
        const auto slot = static_cast<std::size_t>(id);
        if (slot >= direct_.size()) {
            // Grows by doubling, not one id at a time.
            direct_.resize(std::min(directLimit_, std::max(slot + 1, 2 * direct_.size())), -1);
        }
        if (direct_[slot] >= 0) {
            return false;
        }
        direct_[slot] = place;
        return true;
    }

private:
    bool IsDirect(std::int32_t id) const {
        return id > 0 && static_cast<std::size_t>(id) < directLimit_;
    }

    std::size_t directLimit_;
    std::pmr::vector<std::int32_t> direct_;
    FlatIdMap<std::int32_t> others_;
};

} // namespace nrbf
