/*
 * Measures a save record in two ways and words the refusal for each. ExpandedSize walks the schema
 * tables through ExpandedCount and charges a shared part again at each reference, while
 * DistinctListElements visits the lists directly and charges a room record once, known by its
 * address. Both only read the record.
 */
#include "save/SaveLimits.h"

#include "save/SaveSchema.h"

#include <type_traits>
#include <unordered_set>

namespace save_limits {

namespace {

// Sums the expanded size over the schema's members, giving up once past the budget: every step
// adds at least one, so a record with millions of shared references costs no more than the
// budget to count.
class ExpandedCount {
public:
    std::size_t total = 0;

    template <class Schema, class Record> void Members(const Schema& schema, const Record& record) {
        save_schema::ForEachMember(schema, [&](const auto& member) {
            if (!Over()) {
                Count(record.*member.field);
            }
        });
    }

private:
    // The test is strict, so a total of exactly 65536 still fits. A total above that shows only
    // that the budget is passed, since counting stops early.
    bool Over() const { return total > kExpandedBudget; }

    template <class Plain>
    requires std::is_arithmetic_v<Plain> || std::is_enum_v<Plain>
    void Count(Plain) {}
    void Count(const SaveDateTime&) {}

    void Count(const SharedString& text) {
        // A null string adds nothing, an empty one adds 1 and "abc" adds 4.
        if (!text.IsNull()) {
            total += text.view().size() + 1;
        }
    }

    void Count(const RoomStateValue& value) {
        // Other kinds of value add nothing here; their list element was already charged by the
        // list overload.
        if (const auto* text = std::get_if<SharedString>(&value)) {
            Count(*text);
        }
    }

    template <class Element> void Count(const std::optional<std::vector<Element>>& list) {
        if (!list) {
            return;
        }
        // The whole length is charged before any element is visited, so a list of 70000 nulls is
        // over budget at once and the loop ends at its first check.
        total += list->size();
        for (const Element& element : *list) {
            if (Over()) {
                return;
            }
            Count(element);
        }
    }

    void Count(const std::shared_ptr<RoomSetting>& setting) {
        if (setting) {
            ++total;
            Members(save_schema::kRoomSetting, *setting);
        }
    }

    void Count(const std::shared_ptr<RoomState>& state) {
        if (state) {
            ++total;
            Members(save_schema::kRoomState, *state);
        }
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
    count.Members(save_schema::kSaveGame, save);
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
        // A repeated address is skipped together with its lists: three references to one setting
        // with two states give 3 + 2 elements, not 3 + 6.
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
