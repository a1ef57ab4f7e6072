/*
 * Encodes a SaveGame as an MS-NRBF stream in one forward pass: header and library, the root
 * record, the objects reached from it, then MessageEnd. Strings and the direction are written in
 * place, while lists, arrays and room records are written as references and queued, so the stream
 * runs breadth first. A queued object gets its id when it is first referred to, and its record
 * later carries that same id. Ids follow the order of the calls, so moving a call changes the
 * bytes. WriteReadableSaveGame puts size limits around the plain WriteSaveGame.
 */
#include "save/NrbfWriter.h"

#include "save/FlatIdMap.h"
#include "save/NrbfFormat.h"
#include "save/SaveLimits.h"
#include "save/SaveSchema.h"
#include "save/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

using namespace nrbf;
using save_schema::MemberWire;

namespace {

// The root and the library have fixed ids; the counter for the other objects starts after them, at
// 3.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
// A save of a few rooms fits the stack; a larger one moves to the heap.
constexpr std::size_t kStackBytes = 8192;

// The kinds of object that wait in the queue, and the classes that share metadata.
enum class Kind : std::uint8_t {
    RoomSettingList,
    SerialList,
    StateList,
    ValueList,
    RoomSettingArray,
    SerialArray,
    StateArray,
    ValueArray,
    RoomSetting,
    RoomState,
    // Sizes the tables indexed by kind; nothing is queued under it.
    Count
};

// An object already referred to by id whose record is still to come. The pointer is not owned, so
// the save must stay alive and unchanged during the write. Its real type follows from the kind: an
// array's entry points to the list it backs, or is null for the shared empty array.
struct Pending {
    Kind kind;
    std::int32_t id;
    const void* object;
};

// The capacity a reference list reaches by adding its elements one by one.
std::int32_t GrownCapacity(std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // Starts at 4 and doubles until the size fits, so 4 elements give 4, and 5 give 8.
    std::size_t capacity = 4;
    while (capacity < size) {
        capacity *= 2;
    }
    return static_cast<std::int32_t>(capacity);
}

// What the record may hold: objects in all, and those that may be shared (strings and room
// records), to size the queue and the id map once.
struct Extent {
    std::size_t objects = 0;
    std::size_t shareable = 0;
};

// An absent list counts as empty, and a room record held by several pointers is counted at each of
// them.
Extent ExtentOf(const SaveGame& save) {
    // The root's two lists with their arrays, and its three strings.
    constexpr std::size_t kRootLists = 4;
    constexpr std::size_t kRootStrings = 3;
    // A room's record, name, state list and array; a state's record and value list.
    constexpr std::size_t kPerRoom = 4;
    constexpr std::size_t kPerState = 2;
    const std::size_t serials = save.InventoryItemSerials ? save.InventoryItemSerials->size() : 0;
    Extent extent{kRootLists + kRootStrings + serials, kRootStrings + serials};
    if (save.RoomSettings) {
        for (const auto& setting : *save.RoomSettings) {
            const std::size_t states = setting && setting->_states ? setting->_states->size() : 0;
            extent.objects += kPerRoom + kPerState * states;
            extent.shareable += 2 + states;
        }
    }
    return extent;
}

// Holds the state of one write: the output bytes, the queue, the ids given out and the first
// object of each class. Nothing is reset afterwards, so a Writer serves a single save.
class Writer {
public:
    // Sizes the queue and the id map for the record's objects.
    explicit Writer(const Extent& extent) : ids_(extent.shareable) {
        queue_.reserve(extent.objects);
    }

    std::vector<std::uint8_t> Write(const SaveGame& save) {
        WriteHeader();
        WriteSaveGameRecord(save);
        // Goes by index and rereads the size each time, because WritePending appends to the queue
        // it is walking.
        for (std::size_t next = 0; next < queue_.size(); ++next) {
            WritePending(queue_[next]);
        }
        Byte(RecordType::MessageEnd);
        // The copy has exactly the bytes written, without the buffer's spare capacity.
        return std::vector<std::uint8_t>(out_, out_ + size_);
    }

private:
    // Copies the value in the host's byte order, which matches the stream on a little-endian
    // machine. The argument's type decides how many bytes are written, so a wider or narrower type
    // would shift all that follows.
    template <class T> void Raw(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(Reserve(sizeof(T)), &value, sizeof(T));
    }
    template <class E> void Byte(E value) { *Reserve(1) = static_cast<std::uint8_t>(value); }
    void Int32(std::int32_t value) { Raw(value); }

    // Writes the length seven bits at a time, lowest first, with the high bit set on each byte but
    // the last, then the text. A length of 300 becomes AC 02: its low seven bits are 2C, with 80
    // added, and 300 >> 7 is 2.
    void Text(std::string_view text) {
        constexpr std::size_t kMaxPrefix = 5;
        // The prefix's size is not known yet, so room is taken for the longest, five bytes for a
        // 32-bit length.
        std::uint8_t* at = Reserve(kMaxPrefix + text.size());
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            *at++ = static_cast<std::uint8_t>(length | 0x80);
            length >>= 7;
        }
        *at++ = static_cast<std::uint8_t>(length);
        std::memcpy(at, text.data(), text.size());
        // Gives back the prefix bytes that were not used; the next write starts right after the
        // text.
        size_ = static_cast<std::size_t>(at + text.size() - out_);
    }

    // Room for count more bytes, written into place; the bytes are copied out once, at the end,
    // so none is cleared or copied on the way.
    std::uint8_t* Reserve(std::size_t count) {
        if (size_ + count > capacity_) [[unlikely]] {
            Grow(size_ + count);
        }
        std::uint8_t* at = out_ + size_;
        size_ += count;
        return at;
    }

    void Grow(std::size_t needed) {
        // Doubling keeps the number of copies low, and the maximum covers a single text larger
        // than that: at 8192 bytes, a need of 20000 gives 20000.
        capacity_ = std::max(2 * capacity_, needed);
        auto grown = std::make_unique_for_overwrite<std::uint8_t[]>(capacity_);
        // Must come before heap_ is replaced, since out_ may point into the old heap buffer. At
        // this point size_ does not yet count the bytes being reserved.
        std::memcpy(grown.get(), out_, size_);
        heap_ = std::move(grown);
        out_ = heap_.get();
    }

    void WriteHeader() {
        Byte(RecordType::SerializedStreamHeader);
        Int32(kRootId);
        // The header id, then the format's major and minor version, 1 and 0.
        Int32(-1);
        Int32(1);
        Int32(0);
        Byte(RecordType::BinaryLibrary);
        Int32(kLibraryId);
        Text(kLibraryName);
        nextId_ = kLibraryId + 1;
    }

    void ClassTypeInfo(std::string_view className) {
        Text(className);
        Int32(kLibraryId);
    }

    // Starts an object record: the full metadata for the first object of its class, else a
    // ClassWithId naming that first object. Returns whether the metadata must follow.
    bool BeginObject(Kind kind, std::int32_t id, RecordType fullRecord) {
        // Zero means that no object of this class has been written yet, which works because ids
        // start at 1.
        std::int32_t& firstOfClass = firstOfClass_[static_cast<std::size_t>(kind)];
        if (firstOfClass != 0) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(firstOfClass);
            return false;
        }
        firstOfClass = id;
        Byte(fullRecord);
        Int32(id);
        return true;
    }

    // A class's name and its members' names, wire types and additional type information.
    template <std::size_t Count>
    void Metadata(std::string_view className, const std::array<MemberWire, Count>& members) {
        Text(className);
        Int32(static_cast<std::int32_t>(Count));
        // The format groups these by sort, all names, then all types, then all additional
        // information, so the three loops cannot be merged into one.
        for (const MemberWire& member : members) {
            Text(member.name);
        }
        for (const MemberWire& member : members) {
            Byte(member.wire.type);
        }
        for (const MemberWire& member : members) {
            AdditionalInfo(member.wire);
        }
    }

    void AdditionalInfo(const save_schema::WireType& wire) {
        switch (wire.type) {
        case BinaryType::Primitive:
            Byte(wire.primitive);
            break;
        case BinaryType::Class:
            ClassTypeInfo(wire.className);
            break;
        case BinaryType::SystemClass:
            Text(wire.className);
            break;
        // The remaining types write no additional information, so nothing marks their place.
        default:
            break;
        }
    }

    // A record's members in stream order, each written as its type is.
    template <class Schema, class Record> void Members(const Schema& schema, const Record& record) {
        // The type of each field picks the Value overload below; a new field type needs an
        // overload of its own.
        save_schema::ForEachMember(schema,
                                   [&](const auto& member) { Value(record.*member.field); });
    }

    void WriteSaveGameRecord(const SaveGame& save) {
        // The root is written directly, without the queue or BeginObject, as it comes once and has
        // a fixed id.
        Byte(RecordType::ClassWithMembersAndTypes);
        Int32(kRootId);
        Metadata(save_schema::kSaveGame.name, save_schema::kSaveGame.Wires());
        // The library id stands between the metadata and the member values in this kind of record.
        Int32(kLibraryId);
        Members(save_schema::kSaveGame, save);
    }

    void Value(const SaveDateTime& date) { Raw(date.ToBinary()); }
    void Value(const SharedString& text) { StringValue(text); }
    void Value(std::int32_t value) { Int32(value); }
    void Value(float value) { Raw(value); }
    void Value(bool value) { Byte(value ? 1 : 0); }
    void Value(SaveGame::Direction direction) { DirectionValue(direction); }
    // The four list overloads differ in the kind they queue, which later decides how the pointer
    // is cast back.
    void Value(const std::optional<SaveGame::RoomSettingList>& list) {
        ListReference(Kind::RoomSettingList, list);
    }
    void Value(const std::optional<SaveGame::SerialList>& list) {
        ListReference(Kind::SerialList, list);
    }
    void Value(const std::optional<RoomSetting::StateList>& list) {
        ListReference(Kind::StateList, list);
    }
    void Value(const std::optional<RoomState::ValueList>& list) {
        ListReference(Kind::ValueList, list);
    }

    // The direction is a value type: written inline, under a negative id.
    void DirectionValue(SaveGame::Direction direction) {
        Byte(RecordType::ClassWithMembersAndTypes);
        // Takes a number from the same counter as the other objects: with nextId_ at 7 it writes
        // -7 and the next object gets 8.
        Int32(-nextId_++);
        // The metadata is written in full each time, because directions are not entered in
        // firstOfClass_.
        Metadata(kDirectionClass, save_schema::kDirectionMembers);
        Int32(kLibraryId);
        Int32(static_cast<std::int32_t>(direction));
    }

    void StringValue(const SharedString& text) {
        if (text.IsNull()) {
            Byte(RecordType::ObjectNull);
            return;
        }
        // A string no other copy holds cannot come again: it skips the id map.
        if (!text.IsOnlyCopy()) {
            // A hit gives the id of the string's earlier record. A miss stores nextId_ for this
            // string, so the record below must take exactly that id, with no other id drawn in
            // between.
            if (const std::int32_t* id = ids_.FindOrInsert(text.identity(), nextId_)) {
                Reference(*id);
                return;
            }
        }
        const std::int32_t id = nextId_++;
        Byte(RecordType::BinaryObjectString);
        Int32(id);
        Text(text.view());
    }

    void Reference(std::int32_t id) {
        Byte(RecordType::MemberReference);
        Int32(id);
    }

    // A reference to a new object, queued to be written later.
    void QueueReference(Kind kind, const void* object) {
        const std::int32_t id = nextId_++;
        queue_.push_back({kind, id, object});
        Reference(id);
    }

    // An absent list is written as null, while an empty one is an object of its own. Lists are
    // held by value in their owners, so no second reference can occur and the id map is not asked.
    template <class List> void ListReference(Kind kind, const std::optional<List>& list) {
        if (!list) {
            Byte(RecordType::ObjectNull);
            return;
        }
        QueueReference(kind, &*list);
    }

    // A reference to a shared object (a room setting or state), queued when first met. A record
    // no other pointer holds cannot come again: it skips the id map.
    template <class Record> void SharedReference(Kind kind, const std::shared_ptr<Record>& record) {
        if (record.use_count() > 1) {
            // As with strings, a miss stores nextId_, and QueueReference must be the next to draw
            // an id. The queue entry is made once, so a record shared by two lists is written a
            // single time.
            if (const std::int32_t* id = ids_.FindOrInsert(record.get(), nextId_)) {
                Reference(*id);
                return;
            }
        }
        QueueReference(kind, record.get());
    }

    // Picks the shortest form: one byte for a single null, two for a short run, five for a longer
    // one. A run of zero writes nothing, which lets callers pass their count unchecked.
    void NullRun(std::int32_t count) {
        if (count == 0) {
            return;
        }
        if (count == 1) {
            Byte(RecordType::ObjectNull);
        } else if (count <= kMaxShortNullRun) {
            Byte(RecordType::ObjectNullMultiple256);
            Byte(count);
        } else {
            Byte(RecordType::ObjectNullMultiple);
            Int32(count);
        }
    }

    // The entry is a reference into queue_, whose storage can move when something is queued. Each
    // handler therefore has to read the entry's fields before it queues anything.
    void WritePending(const Pending& pending) {
        switch (pending.kind) {
        case Kind::RoomSettingList:
            WriteList(pending, *static_cast<const SaveGame::RoomSettingList*>(pending.object),
                      save_schema::kRoomSettingList, Kind::RoomSettingArray);
            break;
        case Kind::SerialList:
            WriteList(pending, *static_cast<const SaveGame::SerialList*>(pending.object),
                      save_schema::kSerialList, Kind::SerialArray);
            break;
        case Kind::StateList:
            WriteList(pending, *static_cast<const RoomSetting::StateList*>(pending.object),
                      save_schema::kStateList, Kind::StateArray);
            break;
        case Kind::ValueList:
            WriteList(pending, *static_cast<const RoomState::ValueList*>(pending.object),
                      save_schema::kValueList, Kind::ValueArray);
            break;
        // Array entries carry a pointer to their list, not to an array, and it is passed on as a
        // pointer because it may be null. The list and record cases are dereferenced, as their
        // entries are never null.
        case Kind::RoomSettingArray:
            WriteClassArray(pending, static_cast<const SaveGame::RoomSettingList*>(pending.object),
                            save_schema::kRoomSettingList.elementClass, Kind::RoomSetting);
            break;
        case Kind::StateArray:
            WriteClassArray(pending, static_cast<const RoomSetting::StateList*>(pending.object),
                            save_schema::kStateList.elementClass, Kind::RoomState);
            break;
        case Kind::SerialArray:
            WriteSerialArray(pending, static_cast<const SaveGame::SerialList*>(pending.object));
            break;
        case Kind::ValueArray:
            WriteValueArray(pending, static_cast<const RoomState::ValueList*>(pending.object));
            break;
        case Kind::RoomSetting:
            WriteRecord(pending, save_schema::kRoomSetting,
                        *static_cast<const RoomSetting*>(pending.object));
            break;
        case Kind::RoomState:
            WriteRecord(pending, save_schema::kRoomState,
                        *static_cast<const RoomState*>(pending.object));
            break;
        case Kind::Count:
            break;
        }
    }

    template <class List>
    void WriteList(const Pending& pending, const List& list, const save_schema::ListClass& schema,
                   Kind arrayKind) {
        // A system class belongs to no library of the stream, so no library id follows this
        // metadata, unlike in WriteRecord.
        if (BeginObject(pending.kind, pending.id, RecordType::SystemClassWithMembersAndTypes)) {
            Metadata(schema.name, schema.members);
        }
        if (list.empty()) {
            EmptyArrayReference(arrayKind);
        } else {
            QueueReference(arrayKind, &list);
        }
        const auto size = static_cast<std::int32_t>(list.size());
        // The first is the element count; the second is the version a list has after one addition
        // per element.
        Int32(size);
        Int32(size);
    }

    // Every empty list of one element type shares the one empty array of that type.
    void EmptyArrayReference(Kind arrayKind) {
        std::int32_t& id = emptyArray_[static_cast<std::size_t>(arrayKind)];
        if (id != 0) {
            Reference(id);
            return;
        }
        // QueueReference draws this same number, so it has to be noted before the call moves the
        // counter on.
        id = nextId_;
        // The null pointer tells the array's writer that there is no list, which gives a length of
        // zero.
        QueueReference(arrayKind, nullptr);
    }

    // Walks a list's backing array, the slots past the list's size being null.
    template <class List, class WriteElement>
    void Elements(const List* list, std::int32_t capacity, WriteElement writeElement) {
        std::int32_t nulls = 0;
        const std::size_t size = list ? list->size() : 0;
        for (std::size_t i = 0; i < size; ++i) {
            if (IsNull((*list)[i])) {
                ++nulls;
                continue;
            }
            NullRun(nulls);
            nulls = 0;
            writeElement((*list)[i]);
        }
        NullRun(nulls + capacity - static_cast<std::int32_t>(size));
    }

    template <class T> static bool IsNull(const std::shared_ptr<T>& element) { return !element; }
    static bool IsNull(const SharedString& element) { return element.IsNull(); }
    // An empty variant is the null element here; a null string held in the variant goes on to
    // StringValue, which writes the null itself.
    static bool IsNull(const RoomStateValue& element) {
        return std::holds_alternative<std::monostate>(element);
    }

    // An array record's elements; a null list stands for the shared empty array.
    template <class List>
    void WriteClassArray(const Pending& pending, const List* list, std::string_view elementClass,
                         Kind elementKind) {
        // The stated length is the capacity, not the list's size; the size is in the list's own
        // record.
        const std::int32_t capacity = GrownCapacity(list ? list->size() : 0);
        Byte(RecordType::BinaryArray);
        Int32(pending.id);
        Byte(kSingleArray);
        // The rank, one dimension, followed by the length of that dimension.
        Int32(1);
        Int32(capacity);
        Byte(BinaryType::Class);
        ClassTypeInfo(elementClass);
        // The elements are references; their records are queued, so they come after this array.
        Elements(list, capacity,
                 [&](const auto& element) { SharedReference(elementKind, element); });
    }

    void WriteSerialArray(const Pending& pending, const SaveGame::SerialList* serials) {
        const std::int32_t capacity = GrownCapacity(serials ? serials->size() : 0);
        Byte(RecordType::ArraySingleString);
        Int32(pending.id);
        Int32(capacity);
        // Strings are written inside the array, and one met before becomes a reference to its
        // first record.
        Elements(serials, capacity, [&](const SharedString& serial) { StringValue(serial); });
    }

    void WriteValueArray(const Pending& pending, const RoomState::ValueList* values) {
        const std::int32_t capacity = GrownCapacity(values ? values->size() : 0);
        Byte(RecordType::ArraySingleObject);
        Int32(pending.id);
        Int32(capacity);
        Elements(values, capacity, [&](const RoomStateValue& value) { StateValue(value); });
    }

    void StateValue(const RoomStateValue& value) {
        std::visit([&](const auto& v) { TypedValue(v); }, value);
    }

    // The type byte tells a reader how many bytes follow, so it must agree with the width of T.
    template <class T> void Primitive(PrimitiveType type, T value) {
        Byte(RecordType::MemberPrimitiveTyped);
        Byte(type);
        Raw(value);
    }

    // Elements counts empty values into its null runs and does not pass them here; the overload
    // completes the visit.
    void TypedValue(std::monostate) {}
    // Converted to one byte, so the width in the stream does not depend on the size of bool.
    void TypedValue(bool v) { Primitive(PrimitiveType::Boolean, std::uint8_t{v}); }
    void TypedValue(std::uint8_t v) { Primitive(PrimitiveType::Byte, v); }
    void TypedValue(double v) { Primitive(PrimitiveType::Double, v); }
    void TypedValue(std::int16_t v) { Primitive(PrimitiveType::Int16, v); }
    void TypedValue(std::int32_t v) { Primitive(PrimitiveType::Int32, v); }
    void TypedValue(std::int64_t v) { Primitive(PrimitiveType::Int64, v); }
    void TypedValue(std::int8_t v) { Primitive(PrimitiveType::SByte, v); }
    void TypedValue(float v) { Primitive(PrimitiveType::Single, v); }
    void TypedValue(std::uint16_t v) { Primitive(PrimitiveType::UInt16, v); }
    void TypedValue(std::uint32_t v) { Primitive(PrimitiveType::UInt32, v); }
    void TypedValue(std::uint64_t v) { Primitive(PrimitiveType::UInt64, v); }
    // A string has a record of its own, with an id, and takes no primitive type byte.
    void TypedValue(const SharedString& v) { StringValue(v); }
    // A character is stored as UTF-8 and so varies in length, which is why it cannot go through
    // Primitive: A takes one byte, the euro sign three.
    void TypedValue(char16_t v) {
        Byte(RecordType::MemberPrimitiveTyped);
        Byte(PrimitiveType::Char);
        std::string utf8;
        AppendUtf8(utf8, v);
        std::memcpy(Reserve(utf8.size()), utf8.data(), utf8.size());
    }

    template <class Schema, class Record>
    void WriteRecord(const Pending& pending, const Schema& schema, const Record& record) {
        if (BeginObject(pending.kind, pending.id, RecordType::ClassWithMembersAndTypes)) {
            Metadata(schema.name, schema.Wires());
            // Belongs to the full metadata; a ClassWithId record takes the library from the first
            // object it names.
            Int32(kLibraryId);
        }
        Members(schema, record);
    }

    // Left uninitialised; just the bytes below size_ hold output.
    std::array<std::uint8_t, kStackBytes> stack_;
    std::unique_ptr<std::uint8_t[]> heap_;
    // Points into this same object until Grow moves the output to heap_, so a Writer has to stay
    // where it was built.
    std::uint8_t* out_ = stack_.data();
    std::size_t capacity_ = kStackBytes;
    std::size_t size_ = 0;
    std::vector<Pending> queue_;
    // Ids by address, for strings and room records alike: equal strings with separate storage get
    // separate ids.
    FlatIdMap<const void*> ids_;
    std::int32_t nextId_ = kRootId;
    // Both tables are indexed by Kind and hold object ids, zero meaning none so far.
    std::int32_t firstOfClass_[static_cast<std::size_t>(Kind::Count)] = {};
    std::int32_t emptyArray_[static_cast<std::size_t>(Kind::Count)] = {};
};

} // namespace

// Applies no limits of its own.
std::vector<std::uint8_t> WriteSaveGame(const SaveGame& save) {
    return Writer(ExtentOf(save)).Write(save);
}

std::variant<std::vector<std::uint8_t>, std::string> WriteReadableSaveGame(const SaveGame& save) {
    // Checked before writing, so a record too large when expanded costs no output. A size equal to
    // the budget passes.
    if (save_limits::ExpandedSize(save) > save_limits::kExpandedBudget) {
        return save_limits::ExpandedTooLarge();
    }
    std::vector<std::uint8_t> bytes = WriteSaveGame(save);
    // This limit compares with the length of the stream, so it has to wait until the bytes exist;
    // on failure they are dropped and the message is returned.
    if (save_limits::DistinctListElements(save) > bytes.size()) {
        return save_limits::MoreElementsThanBytes();
    }
    return bytes;
}
