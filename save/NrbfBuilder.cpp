/*
 * Turns the flat tables of a ParsedStream into a SaveGame by walking from the root object
 * downwards. Fill goes over a record's schema and hands each member's value to the Take overload
 * for the field's type. The overloads for lists check them with List, then build the elements
 * through Setting, State, String or StateValue, and Setting and State lead back into Fill. A room
 * setting, state or string named more than once is built once and shared, which built_ keeps track
 * of. Two running totals, budget_ and expanded_, stop a small stream from growing into a huge
 * save.
 */
#include "save/NrbfBuilder.h"

#include "save/NrbfRefusal.h"
#include "save/SaveLimits.h"
#include "save/Utf8.h"

#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

namespace nrbf {

namespace {

using save_schema::MemberWire;

// A list object resolved to its backing array and the number of elements in use.
struct ListView {
    const Object* array = nullptr;
    // At most the array's length, as List has checked; slots beyond it are spare and are not read.
    std::int32_t size = 0;
};

// What a list of the save must be: its class, the element type its class names, and its
// backing array's kind and element class.
struct ListShape {
    KnownClass listClass;
    std::string_view element;
    ObjectKind arrayKind;
    // Compared only when arrayKind is ClassArray, so the string and object lists leave it empty.
    std::string_view arrayElement;
};

constexpr ListShape kRoomSettingList{KnownClass::RoomSettingList, kRoomSettingClass,
                                     ObjectKind::ClassArray, kRoomSettingClass};
constexpr ListShape kStateList{KnownClass::StateList, kRoomStateClass, ObjectKind::ClassArray,
                               kRoomStateClass};
constexpr ListShape kSerialList{
    KnownClass::SerialList, kStringElement, ObjectKind::StringArray, {}};
constexpr ListShape kValueList{KnownClass::ValueList, kObjectElement, ObjectKind::ObjectArray, {}};

// The places of the list members and the direction's value in their schemas.
constexpr std::size_t kItemsPlace = 0;
// List reads every list class through kSerialList's schema, the one the parser resolved the slots
// from, so both places must follow its member order.
constexpr std::size_t kSizePlace = 1;
constexpr std::size_t kDirectionValuePlace = 0;

// Builds one save: the totals, built_ and the string block carry over from call to call, so each
// stream needs a Builder of its own.
class Builder {
public:
    // Every list element taken costs one byte of the stream, which bounds what shared arrays
    // and null runs can make the reader allocate.
    Builder(const ParsedStream& parsed, std::pmr::memory_resource* memory)
        : parsed_(parsed), budget_(parsed.bytesRead), built_(parsed.objects.size(), memory),
          settingBlocks_(parsed.classes.size(), memory),
          stateBlocks_(parsed.classes.size(), memory) {}

    SaveGame Build() {
        const Object& root = ObjectById(parsed_.rootId);
        SaveGame save;
        Fill(root, ClassOf(root, KnownClass::SaveGame, kSaveGameClass), save_schema::kSaveGame,
             save);
        return save;
    }

private:
    std::size_t IndexOf(const Object& object) const {
        return static_cast<std::size_t>(&object - parsed_.objects.data());
    }

    const Object& ObjectById(std::int32_t id) const {
        const Object* object = parsed_.FindObject(id);
        // The parser stores references unchecked, since an object may come after the reference to
        // it; an id that names nothing is caught here.
        if (object == nullptr) {
            Refuse("reference to missing object " + std::to_string(id));
        }
        return *object;
    }

    // The object a value names, or null for a null value.
    const Object* Resolve(const Value& value) const {
        if (value.kind == Value::Kind::Primitive) {
            Refuse("a primitive value where an object belongs");
        }
        if (value.kind == Value::Kind::Null) {
            return nullptr;
        }
        // The parser widened the id from its 32 unsigned bits, so the casts narrow first and then
        // restore the sign: id -3 is held as 0xFFFFFFFD and comes back as -3.
        return &ObjectById(static_cast<std::int32_t>(static_cast<std::uint32_t>(value.bits)));
    }

    std::string_view ClassName(const Object& object) const {
        return object.kind == ObjectKind::Class ? parsed_.classes[object.classIndex].name
                                                : std::string_view();
    }

    // The class of an object, checked to be the one expected.
    const ClassInfo& ClassOf(const Object& object, KnownClass expected,
                             std::string_view expectedName) const {
        // The kind is tested first because classIndex means something only for a class object.
        if (object.kind != ObjectKind::Class ||
            parsed_.classes[object.classIndex].known != expected) {
            Refuse("expected a " + std::string(expectedName) + " object, found '" +
                   std::string(ClassName(object)) + "'");
        }
        return parsed_.classes[object.classIndex];
    }

    // The value of the member at that place of the class's schema.
    const Value& Member(const Object& object, const ClassInfo& info, std::size_t place,
                        std::string_view name) const {
        // The parser's ResolveMembers filled slots, so the stream may hold the members in any
        // order. A missing member is refused only when it is asked for here.
        const std::uint32_t slot = info.slots[place];
        if (slot == kNoMember) {
            Refuse(std::string(info.name) + " has no member " + std::string(name));
        }
        // The values of one object lie side by side: with first 40 and slot 3 this is values[43].
        return parsed_.values[object.first + slot];
    }

    // A record's fields from its object, in one pass over the schema's members.
    template <class Schema, class Record>
    void Fill(const Object& object, const ClassInfo& info, const Schema& schema, Record& record) {
        // Must count in step with the schema order by which the parser filled slots, hence the one
        // place++ for each member visited.
        std::size_t place = 0;
        save_schema::ForEachMember(schema, [&](const auto& member) {
            Take(Member(object, info, place++, member.stream.name), member.stream,
                 record.*member.field);
        });
    }

    static const Value& Checked(const Value& value, PrimitiveType type, std::string_view what) {
        // The wire type must match exactly: an Int16 is not widened for an Int32 member.
        if (value.kind != Value::Kind::Primitive || value.primitive != type) {
            Refuse(std::string(what) + " has the wrong type");
        }
        return value;
    }

    template <class T> static T Bits(std::uint64_t bits) {
        if constexpr (std::is_same_v<T, bool>) {
            return bits != 0;
        } else if constexpr (std::is_floating_point_v<T>) {
            using Raw = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
            // A 32-bit float sits in the low half of bits, and bit_cast needs equal sizes, so the
            // value is narrowed first.
            return std::bit_cast<T>(static_cast<Raw>(bits));
        } else {
            // Narrowing drops the zero-extended upper bits and brings back the sign: an SByte read
            // as 255 becomes -1.
            return static_cast<T>(bits);
        }
    }

    template <class T>
    requires std::is_arithmetic_v<T>
    void Take(const Value& value, const MemberWire& member, T& field) {
        field = Bits<T>(Checked(value, member.wire.primitive, member.name).bits);
    }

    void Take(const Value& value, const MemberWire& member, SaveDateTime& field) {
        const std::optional<SaveDateTime> date =
            SaveDateTime::FromBinary(Checked(value, member.wire.primitive, member.name).bits);
        if (!date) {
            Refuse("DateTime ticks out of range");
        }
        field = *date;
    }

    void Take(const Value& value, const MemberWire&, SharedString& field) { field = String(value); }

    void Take(const Value& value, const MemberWire&, SaveGame::Direction& field) {
        const Object* object = Resolve(value);
        if (object == nullptr) {
            Refuse("null direction");
        }
        const ClassInfo& info = ClassOf(*object, KnownClass::Direction, kDirectionClass);
        const MemberWire& valueMember = save_schema::kDirectionMembers[kDirectionValuePlace];
        std::int32_t number = 0;
        // The enum arrives as an object with an integer member, so the number goes through the
        // arithmetic overload of Take before the cast.
        Take(Member(*object, info, kDirectionValuePlace, valueMember.name), valueMember, number);
        field = static_cast<SaveGame::Direction>(number);
    }

    void Take(const Value& value, const MemberWire&,
              std::optional<SaveGame::RoomSettingList>& field) {
        // A null list leaves the field without a value, while a list of size 0 gives an empty
        // vector, so the two stay distinct.
        field = Elements<std::shared_ptr<RoomSetting>>(
            List(value, kRoomSettingList), [&](const Value& element) { return Setting(element); });
    }

    void Take(const Value& value, const MemberWire&, std::optional<SaveGame::SerialList>& field) {
        field = Elements<SharedString>(List(value, kSerialList),
                                       [&](const Value& element) { return String(element); });
    }

    void Take(const Value& value, const MemberWire&, std::optional<RoomSetting::StateList>& field) {
        field = Elements<std::shared_ptr<RoomState>>(
            List(value, kStateList), [&](const Value& element) { return State(element); });
    }

    void Take(const Value& value, const MemberWire&, std::optional<RoomState::ValueList>& field) {
        field = Elements<RoomStateValue>(List(value, kValueList),
                                         [&](const Value& element) { return StateValue(element); });
    }

    SharedString String(const Value& value) {
        const Object* object = Resolve(value);
        if (object == nullptr) {
            return {};
        }
        if (object->kind != ObjectKind::String) {
            Refuse("expected a string object");
        }
        // Charged at each reference although the characters are copied once: three references to a
        // 9-byte string add 30.
        Charge(object->text.size() + 1);
        std::uint32_t& built = built_[IndexOf(*object)];
        if (built == 0) {
            if (!IsValidUtf8(object->text)) {
                Refuse("a string that is not UTF-8");
            }
            // built_ keeps 0 for a string not yet copied, hence the plus 1. The first string, at
            // offset 0, stores 1; if it has 3 bytes, the next starts at 4 and stores 5.
            built = Copy(object->text) + 1;
        }
        return SharedString(stringBlock_, stringBlock_.get() + built - 1, object->text.size());
    }

    // Copies the text into the one block all the save's strings share; returns where it starts.
    std::uint32_t Copy(std::string_view text) {
        // Allocated at the first string, with the parser's sum of size plus 1 over all string
        // objects. Each object is copied at most once, so the block has room for all of them.
        if (!stringBlock_) {
            const auto block = std::make_shared_for_overwrite<char[]>(parsed_.stringBytes);
            freeChars_ = block.get();
            stringBlock_ = block;
        }
        const auto offset = static_cast<std::uint32_t>(freeChars_ - stringBlock_.get());
        std::memcpy(freeChars_, text.data(), text.size());
        // The step must stay the size plus 1 that the parser summed; a longer one would run past
        // the block.
        freeChars_ += text.size() + 1;
        return offset;
    }

    // The record of a class object, in one allocation with the other objects of its class.
    template <class Record>
    std::shared_ptr<Record> RecordOf(const Object& object,
                                     std::pmr::vector<std::shared_ptr<Record[]>>& blocks) {
        // There is one block for each entry of the class table, not for each class name: a class
        // defined twice in the stream gets two.
        std::shared_ptr<Record[]>& block = blocks[object.classIndex];
        if (!block) {
            // Parsing has ended, so objectCount is final and every ordinal below it has its place
            // in a block that need not move.
            block = std::make_shared<Record[]>(parsed_.classes[object.classIndex].objectCount);
        }
        // The aliasing constructor points at one record but shares ownership of the block, so a
        // single surviving record keeps the whole block alive.
        return std::shared_ptr<Record>(block, &block[object.ordinal]);
    }

    // The list a value names, checked to have the shape; nothing for a null value.
    std::optional<ListView> List(const Value& value, const ListShape& shape) {
        const Object* list = Resolve(value);
        if (list == nullptr) {
            return std::nullopt;
        }
        if (list->kind != ObjectKind::Class ||
            parsed_.classes[list->classIndex].known != shape.listClass) {
            Refuse("expected a list of " + std::string(shape.element) + ", found '" +
                   std::string(ClassName(*list)) + "'");
        }
        const ClassInfo& info = parsed_.classes[list->classIndex];
        const auto& members = save_schema::kSerialList.members;
        const Object* array = Resolve(Member(*list, info, kItemsPlace, members[kItemsPlace].name));
        // The array must exist even when the list's size is 0.
        if (array == nullptr || array->kind != shape.arrayKind ||
            (shape.arrayKind == ObjectKind::ClassArray && array->text != shape.arrayElement)) {
            Refuse("the array of a list of " + std::string(shape.element) + " has the wrong type");
        }
        std::int32_t size = 0;
        Take(Member(*list, info, kSizePlace, members[kSizePlace].name), members[kSizePlace], size);
        // The array may be longer than the list: size 3 in an array of 4 passes, size 5 does not.
        // Ruling out a negative size also makes the casts below valid.
        if (size < 0 || size > array->length) {
            Refuse("list size " + std::to_string(size) + " outside its array of " +
                   std::to_string(array->length));
        }
        // A null run lets a few bytes stand for a huge array, and lists may share one array, so
        // the array's length alone is no bound on memory. The test comes before the subtraction
        // because budget_ is unsigned and would wrap.
        if (static_cast<std::size_t>(size) > budget_) {
            Refuse(save_limits::MoreElementsThanBytes());
        }
        budget_ -= static_cast<std::size_t>(size);
        // Counted in expanded_ too, so that the cost of a shared record includes the elements of
        // its lists.
        Charge(static_cast<std::size_t>(size));
        return ListView{array, size};
    }

    // Calls take(value) for each of the list's elements in use, null ones included.
    template <class Take> void ForEach(const ListView& list, Take take) {
        static const Value kNull;
        // The table holds only the non-null elements, in ascending index. With entries at 0 and 3
        // and a size of 4, take gets the first entry, two nulls, then the second; entries at or
        // past the size are left out.
        const Element* next = parsed_.elements.data() + list.array->first;
        const Element* end = next + list.array->count;
        for (std::int32_t i = 0; i < list.size; ++i) {
            if (next != end && next->index == i) {
                take((next++)->value);
            } else {
                take(kNull);
            }
        }
    }

    template <class Element, class Make>
    std::optional<std::vector<Element>> Elements(const std::optional<ListView>& list, Make make) {
        if (!list) {
            return std::nullopt;
        }
        std::vector<Element> elements;
        // List has already held the size against budget_, so the stream's length bounds this
        // reservation.
        elements.reserve(static_cast<std::size_t>(list->size));
        ForEach(*list, [&](const Value& value) { elements.push_back(make(value)); });
        return elements;
    }

    // A shared record (a room setting or state), built at its first reference and charged at
    // every one.
    template <class Record, class Schema>
    std::shared_ptr<Record> Shared(const Value& value, KnownClass known, const Schema& schema,
                                   std::pmr::vector<std::shared_ptr<Record[]>>& blocks) {
        const Object* object = Resolve(value);
        if (object == nullptr) {
            return nullptr;
        }
        const ClassInfo& info = ClassOf(*object, known, schema.name);
        std::shared_ptr<Record> record = RecordOf(*object, blocks);
        // The reference stays valid while Fill builds further objects, because built_ has an entry
        // for every object from the start and does not grow.
        std::uint32_t& built = built_[IndexOf(*object)];
        if (built != 0) {
            // A repeated reference adds the record's whole cost without walking it again, as if it
            // had been written out a second time.
            Charge(built);
            return record;
        }
        const std::size_t before = expanded_;
        Fill(*object, info, schema, *record);
        built = Built(before);
        return record;
    }

    std::shared_ptr<RoomSetting> Setting(const Value& value) {
        return Shared(value, KnownClass::RoomSetting, save_schema::kRoomSetting, settingBlocks_);
    }

    std::shared_ptr<RoomState> State(const Value& value) {
        return Shared(value, KnownClass::RoomState, save_schema::kRoomState, stateBlocks_);
    }

    RoomStateValue StateValue(const Value& value) {
        switch (value.kind) {
        case Value::Kind::Null:
            return {};
        case Value::Kind::Object:
            // Among objects, only strings can be state values; String refuses the other kinds.
            return String(value);
        case Value::Kind::Primitive:
            break;
        }
        switch (value.primitive) {
        case PrimitiveType::Boolean:
            return value.bits != 0;
        case PrimitiveType::Byte:
            return Bits<std::uint8_t>(value.bits);
        case PrimitiveType::Char:
            return Bits<char16_t>(value.bits);
        case PrimitiveType::Double:
            return Bits<double>(value.bits);
        case PrimitiveType::Int16:
            return Bits<std::int16_t>(value.bits);
        case PrimitiveType::Int32:
            return Bits<std::int32_t>(value.bits);
        case PrimitiveType::Int64:
            return Bits<std::int64_t>(value.bits);
        case PrimitiveType::SByte:
            return Bits<std::int8_t>(value.bits);
        case PrimitiveType::Single:
            return Bits<float>(value.bits);
        case PrimitiveType::UInt16:
            return Bits<std::uint16_t>(value.bits);
        case PrimitiveType::UInt32:
            return Bits<std::uint32_t>(value.bits);
        case PrimitiveType::UInt64:
            return Bits<std::uint64_t>(value.bits);
        // Decimal, TimeSpan and DateTime end up here: the parser reads past them without
        // complaint, so this is where they are refused.
        default:
            Refuse("a state value of an unsupported primitive type " +
                   std::to_string(static_cast<int>(value.primitive)));
        }
    }

    // Counts part of the record written out in full against the expanded budget.
    void Charge(std::size_t amount) {
        expanded_ += amount;
        if (expanded_ > save_limits::kExpandedBudget) [[unlikely]] {
            Refuse(save_limits::ExpandedTooLarge());
        }
    }

    // What a record just built costs at each reference: what it charged since `before`, plus
    // itself, which is charged now. Never 0, so it also marks the record built.
    std::uint32_t Built(std::size_t before) {
        // Worked out before Charge(1), which would otherwise be counted twice. If filling raised
        // expanded_ from 100 to 107, the cost is 8 and expanded_ ends at 108.
        const std::size_t cost = expanded_ - before + 1;
        Charge(1);
        return static_cast<std::uint32_t>(cost);
    }

    const ParsedStream& parsed_;
    // How many list elements may still be taken; it starts at the bytes read and is not refunded.
    std::size_t budget_;
    std::size_t expanded_ = 0;
    // Per object: 0 until its record is built; then for a record what it costs at each reference
    // (see Built), for a string where its characters start in stringBlock_ plus 1.
    std::pmr::vector<std::uint32_t> built_;
    std::shared_ptr<const char[]> stringBlock_;
    // The next unused character of stringBlock_, kept apart because the block itself gives const
    // access only.
    char* freeChars_ = nullptr;
    std::pmr::vector<std::shared_ptr<RoomSetting[]>> settingBlocks_;
    std::pmr::vector<std::shared_ptr<RoomState[]>> stateBlocks_;
};

} // namespace

// The resource serves the Builder's working tables alone; records, vectors and string characters
// are allocated separately, so the save does not depend on it.
SaveGame BuildSaveGame(const ParsedStream& parsed, std::pmr::memory_resource* memory) {
    return Builder(parsed, memory).Build();
}

} // namespace nrbf
