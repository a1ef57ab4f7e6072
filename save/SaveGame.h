#pragma once

#include "save/Direction.h"
#include "save/RoomSetting.h"
#include "save/SharedString.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A point in time as the save file stores it: 100 ns ticks since 0001-01-01 and a kind.
struct SaveDateTime {
    enum class Kind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousHour = 3 };

    // The largest tick count a date can hold (9999-12-31 23:59:59.9999999).
    static constexpr std::int64_t kMaxTicks = 3155378975999999999;

    std::int64_t ticks = 0;
    Kind kind = Kind::Unspecified;

    // Whether the time is local; the ambiguous-hour kind is local time too.
    bool IsLocal() const { return kind == Kind::Local || kind == Kind::LocalAmbiguousHour; }
    // The stored 64-bit form: ticks in the low 62 bits, the kind in the top two.
    std::uint64_t ToBinary() const;
    // The date of a stored 64-bit form, or nothing when its ticks exceed kMaxTicks.
    static std::optional<SaveDateTime> FromBinary(std::uint64_t binary);
};

// The auto-save record, fields in the file's member order. Lists and strings may be null, and
// list elements too; a list holds only its elements in use.
struct SaveGame {
    using Direction = ::Direction;
    using RoomSettingList = std::vector<std::shared_ptr<RoomSetting>>;
    using SerialList = std::vector<SharedString>;

    SaveDateTime DateTime;
    SharedString Name;
    std::int32_t RoomNumber = 0;
    float AgentPostionX = 0;
    float AgentPostionY = 0;
    Direction AgentDirection = Direction::Left;
    std::optional<RoomSettingList> RoomSettings;
    std::optional<SerialList> InventoryItemSerials;
    SharedString AgentOriginNode;
    SharedString AgentDestinationNode;
    bool IsGameFinished = false;
};
