#pragma once

#include "save/NrbfFormat.h"
#include "save/SaveGame.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>

// The save record's schema, once: every class of the stream with its members in stream order,
// each with its name in the stream, its wire type, its key in the JSON form and the record field
// it holds. The MS-NRBF reader and writer and the JSON form in both directions walk these tables.
namespace save_schema {

// A member's BinaryTypeEnum and its additional type information: the primitive type, or the
// class name (a Class in the game's library, or a SystemClass).
struct WireType {
    nrbf::BinaryType type{};
    nrbf::PrimitiveType primitive{};
    std::string_view className{};
};

// A member as the stream declares it.
struct MemberWire {
    std::string_view name;
    WireType wire;
};

// A member of a record type: how the stream declares it, its JSON key, and its field.
template <class Record, class Value> struct Member {
    using RecordType = Record;
    using ValueType = Value;

    MemberWire stream;
    std::string_view key;
    Value Record::*field;
};

// A class of the stream that is a record type of the save, with its members.
template <class Record, class... Members> struct RecordClass {
    std::string_view name;
    std::tuple<Members...> members;

    static constexpr std::size_t kMemberCount = sizeof...(Members);

    // The members' keys in the JSON form, in order.
    constexpr std::array<std::string_view, kMemberCount> Keys() const {
        return std::apply(
            [](const auto&... member) {
                return std::array<std::string_view, kMemberCount>{member.key...};
            },
            members);
    }

    // The members as the stream declares them, in order.
    constexpr std::array<MemberWire, kMemberCount> Wires() const {
        return std::apply(
            [](const auto&... member) {
                return std::array<MemberWire, kMemberCount>{member.stream...};
            },
            members);
    }
};

template <class Record, class Value>
constexpr Member<Record, Value> Field(std::string_view name, WireType wire, std::string_view key,
                                      Value Record::*field) {
    return {{name, wire}, key, field};
}

template <class Record, class... Members>
constexpr RecordClass<Record, Members...> Class(std::string_view name, Members... members) {
    return {name, {members...}};
}

// Calls visit(member) for each member of the class, in stream order.
template <class Schema, class Visit>
constexpr void ForEachMember(const Schema& schema, Visit visit) {
    std::apply([&](const auto&... member) { (visit(member), ...); }, schema.members);
}

constexpr WireType Primitive(nrbf::PrimitiveType type) {
    return {nrbf::BinaryType::Primitive, type, {}};
}
constexpr WireType kString{nrbf::BinaryType::String};
constexpr WireType GameClass(std::string_view name) {
    return {nrbf::BinaryType::Class, {}, name};
}
constexpr WireType SystemClass(std::string_view name) {
    return {nrbf::BinaryType::SystemClass, {}, name};
}

using nrbf::PrimitiveType;

inline constexpr auto kRoomState = Class<RoomState>(
    nrbf::kRoomStateClass,
    Field("<Id>k__BackingField", Primitive(PrimitiveType::Int32), "Id", &RoomState::Id),
    Field("<IsChanged>k__BackingField", Primitive(PrimitiveType::Boolean), "IsChanged",
          &RoomState::IsChanged),
    Field("_values", SystemClass(nrbf::kObjectList), "Values", &RoomState::_values));

inline constexpr auto kRoomSetting = Class<RoomSetting>(
    nrbf::kRoomSettingClass,
    Field("<RoomName>k__BackingField", kString, "RoomName", &RoomSetting::RoomName),
    Field("_states", SystemClass(nrbf::kRoomStateList), "States", &RoomSetting::_states));

inline constexpr auto kSaveGame = Class<SaveGame>(
    nrbf::kSaveGameClass,
    Field("<DateTime>k__BackingField", Primitive(PrimitiveType::DateTime), "DateTime",
          &SaveGame::DateTime),
    Field("<Name>k__BackingField", kString, "Name", &SaveGame::Name),
    Field("RoomNumber", Primitive(PrimitiveType::Int32), "RoomNumber", &SaveGame::RoomNumber),
    Field("<AgentPostionX>k__BackingField", Primitive(PrimitiveType::Single), "AgentPostionX",
          &SaveGame::AgentPostionX),
    Field("<AgentPostionY>k__BackingField", Primitive(PrimitiveType::Single), "AgentPostionY",
          &SaveGame::AgentPostionY),
    Field("<AgentDirection>k__BackingField", GameClass(nrbf::kDirectionClass), "AgentDirection",
          &SaveGame::AgentDirection),
    Field("<RoomSettings>k__BackingField", SystemClass(nrbf::kRoomSettingList), "RoomSettings",
          &SaveGame::RoomSettings),
    Field("<InventoryItemSerials>k__BackingField", SystemClass(nrbf::kStringList),
          "InventoryItemSerials", &SaveGame::InventoryItemSerials),
    Field("<AgentOriginNode>k__BackingField", kString, "AgentOriginNode",
          &SaveGame::AgentOriginNode),
    Field("<AgentDestinationNode>k__BackingField", kString, "AgentDestinationNode",
          &SaveGame::AgentDestinationNode),
    Field("<IsGameFinished>k__BackingField", Primitive(PrimitiveType::Boolean), "IsGameFinished",
          &SaveGame::IsGameFinished));

// The direction is a value type of one member, written inline.
inline constexpr std::array<MemberWire, 1> kDirectionMembers = {
    MemberWire{"value__", Primitive(PrimitiveType::Int32)}};

// A generic list class of the stream: a backing array, the count in use, a change counter.
struct ListClass {
    std::string_view name;
    std::array<MemberWire, 3> members;
    // The element class of a class array; empty for the string and value arrays.
    std::string_view elementClass;
};

constexpr ListClass List(std::string_view name, WireType items, std::string_view elementClass) {
    return {name,
            {MemberWire{"_items", items}, MemberWire{"_size", Primitive(PrimitiveType::Int32)},
             MemberWire{"_version", Primitive(PrimitiveType::Int32)}},
            elementClass};
}

inline constexpr ListClass kRoomSettingList =
    List(nrbf::kRoomSettingList, GameClass(nrbf::kRoomSettingArray), nrbf::kRoomSettingClass);
inline constexpr ListClass kStateList =
    List(nrbf::kRoomStateList, GameClass(nrbf::kRoomStateArray), nrbf::kRoomStateClass);
inline constexpr ListClass kSerialList =
    List(nrbf::kStringList, {nrbf::BinaryType::StringArray}, {});
inline constexpr ListClass kValueList =
    List(nrbf::kObjectList, {nrbf::BinaryType::ObjectArray}, {});

} // namespace save_schema
