#pragma once

#include <cstdint>
#include <string_view>

// The record kinds, type codes and class names of the save file's MS-NRBF stream, shared by
// its writer and its reader; the members of its classes are in save/SaveSchema.h.
namespace nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// BinaryArrayTypeEnum Single: one dimension, lower bound 0.
inline constexpr std::uint8_t kSingleArray = 0;
// The longest null run an ObjectNullMultiple256 record holds.
inline constexpr std::int32_t kMaxShortNullRun = 255;

inline constexpr std::string_view kLibraryName =
    "Tarrowden.E1, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

inline constexpr std::string_view kSaveGameClass = "SaveGame";
inline constexpr std::string_view kDirectionClass = "GlobalProperties+Direction";
inline constexpr std::string_view kRoomSettingClass = "RoomSetting";
inline constexpr std::string_view kRoomStateClass = "RoomState";
inline constexpr std::string_view kRoomSettingArray = "RoomSetting[]";
inline constexpr std::string_view kRoomStateArray = "RoomState[]";

// The generic list class and its element names as the reference writer spells them.
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kListSuffix = "]]";
inline constexpr std::string_view kStringElement = "System.String";
inline constexpr std::string_view kObjectElement = "System.Object";
inline constexpr std::string_view kRoomSettingList =
    "System.Collections.Generic.List`1[[RoomSetting, Tarrowden.E1, Version=1.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";
inline constexpr std::string_view kRoomStateList =
    "System.Collections.Generic.List`1[[RoomState, Tarrowden.E1, Version=1.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";
inline constexpr std::string_view kStringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kObjectList =
    "System.Collections.Generic.List`1[[System.Object, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

} // namespace nrbf
