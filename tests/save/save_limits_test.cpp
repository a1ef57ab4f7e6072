/*
 * Holds the checked writer and the reader to the same limits: each save is written with the check
 * and also without it, and the unchecked bytes are read back. Both sides must accept, or both must
 * refuse in the same words. The helpers build saves around two limits, the expanded size of the
 * record and the number of list elements against the bytes of the stream.
 */
#include "save/NrbfReader.h"
#include "save/NrbfWriter.h"
#include "save/SaveLimits.h"

#include <gtest/gtest.h>

namespace {

using save_limits::kExpandedBudget;

// A name costs one more than its length, so kExpandedBudget - 1 bytes just fit and one byte more
// does not.
SaveGame Named(std::size_t length) {
    SaveGame save;
    save.Name = SharedString(std::string(length, 'n'));
    return save;
}

// One room of that many states without values: 2 + 2 * count written out in full.
SaveGame WithStates(std::size_t count) {
    auto room = std::make_shared<RoomSetting>();
    for (std::size_t id = 0; id < count; ++id) {
        // A new object each time, so no state can be stored as a reference to an earlier one.
        room->States().push_back(std::make_shared<RoomState>());
    }
    SaveGame save;
    save.RoomSettings = SaveGame::RoomSettingList{room};
    return save;
}

SaveGame WithNullSerials(std::size_t count) {
    SaveGame save;
    // The sized constructor fills the list with nulls, which the stream stores in less than a byte
    // each when there are many.
    save.InventoryItemSerials = SaveGame::SerialList(count);
    return save;
}

// One state listed that many times: written once, but counted at each reference.
SaveGame WithOneStateListed(std::size_t times) {
    auto room = std::make_shared<RoomSetting>();
    room->_states = RoomSetting::StateList(times, std::make_shared<RoomState>());
    SaveGame save;
    save.RoomSettings = SaveGame::RoomSettingList{room};
    return save;
}

struct LimitCase {
    const char* what;
    SaveGame save;
    // The refusal expected, or "" when the record is written.
    std::string refusal;
};

} // namespace

TEST(SaveLimits, TheCheckedWriterRefusesExactlyWhatTheReaderWouldRefuseInItsWords) {
    const std::string tooLarge = save_limits::ExpandedTooLarge();
    const std::string tooManyElements = save_limits::MoreElementsThanBytes();
    // (budget - 2) / 2 is the largest count whose cost, 2 + 2 * count, stays within the budget:
    // were it 100, 49 states would cost 100 and 50 would cost 102.
    const LimitCase cases[] = {
        {"a name at the budget", Named(kExpandedBudget - 1), ""},
        {"a name one byte past the budget", Named(kExpandedBudget), tooLarge},
        {"a 10 MB name", Named(10 << 20), tooLarge},
        {"states up to the budget", WithStates((kExpandedBudget - 2) / 2), ""},
        {"one state past the budget", WithStates((kExpandedBudget - 2) / 2 + 1), tooLarge},
        {"60,000 states", WithStates(60'000), tooLarge},
        {"one state listed past the budget", WithOneStateListed(kExpandedBudget), tooLarge},
        {"a few null serials", WithNullSerials(100), ""},
        {"more null serials than the stream has bytes", WithNullSerials(5'000), tooManyElements},
    };
    for (const LimitCase& limit : cases) {
        SCOPED_TRACE(limit.what);
        const auto checked = WriteReadableSaveGame(limit.save);
        // WriteSaveGame returns bytes even for a save over a limit, which is what lets the reader
        // be tried on it.
        const auto reread = ReadSaveGame(WriteSaveGame(limit.save));
        if (limit.refusal.empty()) {
            // ASSERT leaves the test here, before std::get could throw on the wrong alternative.
            ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(checked))
                << std::get<std::string>(checked);
            EXPECT_EQ(std::get<std::vector<std::uint8_t>>(checked), WriteSaveGame(limit.save));
            EXPECT_TRUE(std::holds_alternative<SaveGame>(reread)) << std::get<std::string>(reread);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(checked));
            EXPECT_EQ(std::get<std::string>(checked), limit.refusal);
            ASSERT_TRUE(std::holds_alternative<std::string>(reread));
            EXPECT_EQ(std::get<std::string>(reread), limit.refusal);
        }
    }
}
