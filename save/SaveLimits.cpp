#include "save/SaveLimits.h"

#include <unordered_set>

namespace save_limits {

namespace {

// Sums the expanded size, giving up once past the budget: every step adds at least one, so a
// record with millions of shared references costs no more than the budget to count.
class ExpandedCount {
public:
    std::size_t total = 0;

    bool Over() const { return total > kExpandedBudget; }

    void String(const SharedString& text) {
        if (!text.IsNull()) {
            total += text.view().size() + 1;
        }
    }

    template <class Elements, class Count>
    void List(const std::optional<Elements>& list, Count count) {
        if (!list) {
            return;
        }
        total += list->size();
        for (const auto& element : *list) {
            if (Over()) {
                return;
            }
            count(element);
        }
    }

    void Setting(const std::shared_ptr<RoomSetting>& setting) {
        if (!setting) {
            return;
        }
        ++total;
        String(setting->RoomName);
        List(setting->_states, [&](const std::shared_ptr<RoomState>& state) { State(state); });
    }

    void State(const std::shared_ptr<RoomState>& state) {
        if (!state) {
            return;
        }
        ++total;
        List(state->_values, [&](const RoomStateValue& value) {
            if (const auto* text = std::get_if<SharedString>(&value)) {
                String(*text);
            }
        });
    }
};

} // namespace

std::string ExpandedTooLarge() {
    return "the record written out in full, every shared part repeated at each reference, would "
           "exceed " +
           std::to_string(kExpandedBudget) +
           " list elements and string bytes, far more than any real save";
}

std::string MoreElementsThanBytes() {
    return "the lists hold more elements than the stream has bytes";
}

std::size_t ExpandedSize(const SaveGame& save) {
    ExpandedCount count;
    count.String(save.Name);
    count.List(save.RoomSettings,
               [&](const std::shared_ptr<RoomSetting>& setting) { count.Setting(setting); });
    count.List(save.InventoryItemSerials,
               [&](const SharedString& serial) { count.String(serial); });
    count.String(save.AgentOriginNode);
    count.String(save.AgentDestinationNode);
    return count.total;
}

std::size_t DistinctListElements(const SaveGame& save) {
    std::unordered_set<const void*> seen;
    std::size_t total = 0;
    const auto size = [](const auto& list) {
        return list ? list->size() : 0;
    };
    total += size(save.RoomSettings) + size(save.InventoryItemSerials);
    if (!save.RoomSettings) {
        return total;
    }
    for (const auto& setting : *save.RoomSettings) {
        if (!setting || !seen.insert(setting.get()).second) {
            continue;
        }
        const RoomSetting& room = *setting;
        total += size(room._states);
        for (const auto& state : room.States()) {
            if (state && seen.insert(state.get()).second) {
                total += size(state->_values);
            }
        }
    }
    return total;
}

} // namespace save_limits
