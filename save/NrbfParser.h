#pragma once

#include "save/NrbfFormat.h"
#include "save/NrbfObjectIndex.h"
#include "save/SaveSchema.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

// The first pass of the save reader: every record of an MS-NRBF stream up to MessageEnd, into
// flat tables that point into the stream's bytes.
namespace nrbf {

// A member or element value: null, a primitive's raw bits, or an object by id.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Object };
    Kind kind = Kind::Null;
    PrimitiveType primitive{};
    std::uint64_t bits = 0;
};

struct MemberInfo {
    std::string_view name;
    BinaryType type{};
    PrimitiveType primitive{};
};

// The classes of the save, recognised by name when their metadata is read: the record classes
// by their names, the generic lists by their element types.
enum class KnownClass : std::uint8_t {
    Other,
    SaveGame,
    Direction,
    RoomSetting,
    RoomState,
    RoomSettingList,
    StateList,
    SerialList,
    ValueList,
};

inline constexpr std::size_t kMaxKnownMembers = save_schema::kSaveGame.kMemberCount;
// The slot of a member the class does not have.
inline constexpr std::uint32_t kNoMember = 0xFFFFFFFF;

struct ClassInfo {
    std::string_view name;
    std::uint32_t firstMember = 0;
    std::uint32_t memberCount = 0;
    std::uint32_t objectCount = 0;
    KnownClass known = KnownClass::Other;
    // For a known class, where each member of its schema lies among an object's values, in the
    // schema's order (resolved once, when the class record is read); kNoMember where it lacks one.
    std::array<std::uint32_t, kMaxKnownMembers> slots{};
};

enum class ObjectKind : std::uint8_t { Class, String, ClassArray, StringArray, ObjectArray };

// One object record. Classes own a range of values_, arrays a range of their non-null
// elements (sparse, so a long null run costs nothing).
struct Object {
    ObjectKind kind{};
    std::uint32_t classIndex = 0;
    // A string's bytes; a class array's element class.
    std::string_view text;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::int32_t length = 0;
    // A class object's place among the objects of its class.
    std::uint32_t ordinal = 0;
};

struct Element {
    std::int32_t index = 0;
    Value value;
};

// What the parser found: the stream's objects, classes and values, by place; references are
// object ids, resolved through FindObject.
struct ParsedStream {
    explicit ParsedStream(std::size_t streamSize, std::pmr::memory_resource* memory)
        : objects(memory), classes(memory), members(memory), values(memory), elements(memory),
          objectIndex(streamSize, memory) {}

    // The object with that id, or null.
    const Object* FindObject(std::int32_t id) const {
        const std::int32_t* index = objectIndex.Find(id);
        return index ? &objects[static_cast<std::size_t>(*index)] : nullptr;
    }

    std::int32_t rootId = 0;
    // The bytes up to and including MessageEnd.
    std::size_t bytesRead = 0;
    // What all string objects take with a terminator each.
    std::size_t stringBytes = 0;
    std::pmr::vector<Object> objects;
    std::pmr::vector<ClassInfo> classes;
    std::pmr::vector<MemberInfo> members;
    std::pmr::vector<Value> values;
    std::pmr::vector<Element> elements;
    ObjectIndex objectIndex;
};

// Parses the stream into the tables, taken from the resource; throws Refusal on a fault.
void ParseStream(std::span<const std::uint8_t> bytes, ParsedStream& parsed,
                 std::pmr::memory_resource* memory);

} // namespace nrbf
