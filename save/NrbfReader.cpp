#include "save/NrbfReader.h"

#include "save/FlatIdMap.h"
#include "save/NrbfFormat.h"
#include "save/SaveLimits.h"
#include "save/Utf8.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory_resource>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

using namespace nrbf;

namespace {

static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

// Inline records nest only for value types such as the direction; the limit keeps a hostile
// nesting off the stack.
constexpr int kMaxNesting = 16;

// What a save stream typically spends on each table entry, to size the tables once.
constexpr std::size_t kBytesPerObject = 32;
constexpr std::size_t kBytesPerValue = 8;
constexpr std::size_t kBytesPerElement = 16;
constexpr std::size_t kTypicalMembers = 32;
constexpr std::size_t kTypicalClasses = 8;
constexpr std::size_t kTypicalObjects = 128;
constexpr std::size_t kFewOtherIds = 8;
constexpr std::size_t kScratchBytes = 32 * 1024;

// Why the stream is refused; thrown inside the reader only.
struct Refusal {
    std::string message;
};

[[noreturn]] void Refuse(std::string message) {
    throw Refusal{std::move(message)};
}

[[noreturn]] void RefuseAt(std::string what, std::size_t offset) {
    Refuse(std::move(what) + " at byte " + std::to_string(offset));
}

// Bounds-checked little-endian reading of the stream.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes)
        : begin_(bytes.data()), at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    std::size_t offset() const { return static_cast<std::size_t>(at_ - begin_); }
    std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }

    std::uint8_t U8() {
        Need(1);
        return *at_++;
    }
    std::int32_t I32() { return Raw<std::int32_t>(); }
    template <class T> T Raw() {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }

    // A LengthPrefixedString's bytes.
    std::string_view Text() {
        const std::uint32_t length = LengthPrefix();
        Need(length);
        const std::string_view text(reinterpret_cast<const char*>(at_), length);
        at_ += length;
        return text;
    }

    // Refuses a count of items of at least minSize bytes each that the bytes left cannot hold.
    void NeedItems(std::int64_t count, std::size_t minSize, const char* what) const {
        if (count < 0 || static_cast<std::uint64_t>(count) > left() / minSize) [[unlikely]] {
            TooMany(count, what);
        }
    }

private:
    void Need(std::size_t count) const {
        if (count > left()) [[unlikely]] {
            Truncated(count);
        }
    }

    [[noreturn, gnu::noinline, gnu::cold]] void TooMany(std::int64_t count,
                                                        const char* what) const {
        RefuseAt(std::string(what) + " " + std::to_string(count) + " exceeds the bytes left",
                 offset());
    }

    [[noreturn, gnu::noinline, gnu::cold]] void Truncated(std::size_t count) const {
        Refuse("truncated stream: " + std::to_string(count) + " bytes needed at byte " +
               std::to_string(offset()) + " of " +
               std::to_string(static_cast<std::size_t>(end_ - begin_)));
    }

    // Seven bits a byte, at most five bytes, at most 2^31 - 1.
    std::uint32_t LengthPrefix() {
        if (at_ != end_ && *at_ < 0x80) [[likely]] {
            return *at_++; // the one-byte form every name of a save takes
        }
        return LongLengthPrefix();
    }

    std::uint32_t LongLengthPrefix() {
        const std::size_t start = offset();
        std::uint32_t length = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const std::uint8_t byte = U8();
            if (shift == 28 && byte > 0x07) {
                break;
            }
            length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                return length;
            }
        }
        RefuseAt("bad string length prefix", start);
    }

    const std::uint8_t* begin_;
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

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

struct ClassInfo {
    std::string_view name;
    std::uint32_t firstMember = 0;
    std::uint32_t memberCount = 0;
    std::uint32_t objectCount = 0;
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

bool IsKnownPrimitive(std::uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

// Decodes one UTF-8 sequence of a UTF-16 code unit (U+0000 to U+FFFF, no surrogates).
std::uint32_t DecodeChar(Cursor& in) {
    const std::size_t start = in.offset();
    const std::uint8_t lead = in.U8();
    if (lead < 0x80) {
        return lead;
    }
    const int extra = lead >= 0xE0 && lead < 0xF0 ? 2 : (lead >= 0xC2 && lead < 0xE0 ? 1 : -1);
    if (extra < 0) {
        RefuseAt("bad Char", start);
    }
    std::uint32_t code = lead & (extra == 1 ? 0x1F : 0x0F);
    for (int i = 0; i < extra; ++i) {
        const std::uint8_t next = in.U8();
        if ((next & 0xC0) != 0x80) {
            RefuseAt("bad Char", start);
        }
        code = (code << 6) | (next & 0x3F);
    }
    if ((extra == 2 && code < 0x800) || (code >= 0xD800 && code <= 0xDFFF)) {
        RefuseAt("bad Char", start);
    }
    return code;
}

// The element type name of a generic list class name, with any assembly qualification dropped;
// empty when the name is not a generic list's.
std::string_view ListElement(std::string_view className) {
    if (!className.starts_with(kListPrefix) || !className.ends_with(kListSuffix)) {
        return {};
    }
    className.remove_prefix(kListPrefix.size());
    className.remove_suffix(kListSuffix.size());
    return className.substr(0, className.find(','));
}

// Object ids to their places in the object table. The reference writer numbers objects from 1
// up, so ids below the stream's length index a table directly; any other id goes to a map.
class ObjectIndex {
public:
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

// The first pass: every record of the stream up to MessageEnd, into flat tables.
class Parser {
public:
    // Sizes the tables, taken from the resource, for what a stream of that length typically
    // holds.
    Parser(std::span<const std::uint8_t> bytes, std::pmr::memory_resource* memory)
        : in_(bytes), objects_(memory), classes_(memory), members_(memory), values_(memory),
          elements_(memory), objectIndex_(bytes.size(), memory), libraries_(1, memory) {
        objects_.reserve(bytes.size() / kBytesPerObject);
        values_.reserve(bytes.size() / kBytesPerValue);
        elements_.reserve(bytes.size() / kBytesPerElement);
        members_.reserve(kTypicalMembers);
        classes_.reserve(kTypicalClasses);
    }

    void Parse() {
        ReadHeader();
        for (;;) {
            const std::size_t at = in_.offset();
            const auto type = static_cast<RecordType>(in_.U8());
            switch (type) {
            case RecordType::MessageEnd:
                return;
            case RecordType::BinaryLibrary:
                ReadLibrary();
                break;
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                ReadObject(type, 0);
                break;
            default:
                RefuseAt("unexpected record type " + std::to_string(static_cast<int>(type)), at);
            }
        }
    }

    std::size_t bytesRead() const { return in_.offset(); }
    // What all string objects take with a terminator each.
    std::size_t stringBytes() const { return stringBytes_; }
    std::int32_t rootId() const { return rootId_; }
    const std::pmr::vector<Object>& objects() const { return objects_; }
    const std::pmr::vector<ClassInfo>& classes() const { return classes_; }
    const std::pmr::vector<MemberInfo>& members() const { return members_; }
    const std::pmr::vector<Value>& values() const { return values_; }
    const std::pmr::vector<Element>& elements() const { return elements_; }

    // The object with that id, or null.
    const Object* FindObject(std::int32_t id) const {
        const std::int32_t* index = objectIndex_.Find(id);
        return index ? &objects_[static_cast<std::size_t>(*index)] : nullptr;
    }

private:
    void ReadHeader() {
        if (in_.U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            Refuse("not an MS-NRBF stream: no SerializationHeaderRecord at byte 0");
        }
        rootId_ = in_.I32();
        in_.I32();
        const std::int32_t major = in_.I32();
        const std::int32_t minor = in_.I32();
        if (major != 1 || minor != 0) {
            Refuse("unsupported MS-NRBF version " + std::to_string(major) + "." +
                   std::to_string(minor));
        }
    }

    void ReadLibrary() {
        const std::int32_t id = in_.I32();
        in_.Text();
        libraries_.Insert(id, 0);
    }

    void NeedLibrary(std::int32_t id) const {
        if (!libraries_.Find(id)) {
            RefuseAt("undeclared library " + std::to_string(id), in_.offset());
        }
    }

    // A new object under the id, filled in place by the caller (building it aside and copying
    // it in would read back stores still in flight).
    Object& Register(std::int32_t id, ObjectKind kind) {
        const auto index = static_cast<std::int32_t>(objects_.size());
        if (!objectIndex_.Insert(id, index)) {
            RefuseAt("object id " + std::to_string(id) + " used twice", in_.offset());
        }
        Object& object = objects_.emplace_back();
        object.kind = kind;
        return object;
    }

    void ReadObject(RecordType type, int depth) {
        switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            ReadClass(type, depth);
            break;
        case RecordType::BinaryObjectString: {
            const std::int32_t id = in_.I32();
            const std::string_view text = in_.Text();
            Register(id, ObjectKind::String).text = text;
            stringBytes_ += text.size() + 1;
            break;
        }
        case RecordType::BinaryArray:
            ReadBinaryArray();
            break;
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            const std::int32_t id = in_.I32();
            const std::int32_t length = in_.I32();
            ReadElements(id,
                         type == RecordType::ArraySingleObject ? ObjectKind::ObjectArray
                                                               : ObjectKind::StringArray,
                         {}, length);
            break;
        }
        default:
            break;
        }
    }

    void ReadClass(RecordType type, int depth) {
        const std::int32_t id = in_.I32();
        std::uint32_t classIndex;
        if (type == RecordType::ClassWithId) {
            const std::int32_t metadataId = in_.I32();
            const Object* owner = FindObject(metadataId);
            if (owner == nullptr || owner->kind != ObjectKind::Class) {
                RefuseAt("ClassWithId names no earlier class object " + std::to_string(metadataId),
                         in_.offset());
            }
            classIndex = owner->classIndex;
        } else {
            classIndex = ReadClassInfo(type == RecordType::ClassWithMembersAndTypes);
        }
        // Field by field: a copy of the whole entry would read back the count just stored.
        ClassInfo& info = classes_[classIndex];
        const std::uint32_t memberCount = info.memberCount;
        const std::uint32_t firstMember = info.firstMember;
        in_.NeedItems(memberCount, 1, "member count");
        const auto first = static_cast<std::uint32_t>(values_.size());
        values_.resize(first + memberCount);
        Object& object = Register(id, ObjectKind::Class);
        object.classIndex = classIndex;
        object.first = first;
        object.count = memberCount;
        object.ordinal = info.objectCount++;
        for (std::uint32_t i = 0; i < memberCount; ++i) {
            const MemberInfo member = members_[firstMember + i];
            values_[first + i] = ReadMemberValue(member, depth);
        }
    }

    std::uint32_t ReadClassInfo(bool withLibrary) {
        const std::string_view name = in_.Text();
        const std::int32_t count = in_.I32();
        in_.NeedItems(count, 2, "member count");
        const auto firstMember = static_cast<std::uint32_t>(members_.size());
        members_.resize(firstMember + static_cast<std::uint32_t>(count));
        MemberInfo* members = members_.data() + firstMember;
        for (std::int32_t i = 0; i < count; ++i) {
            members[i].name = in_.Text();
        }
        for (std::int32_t i = 0; i < count; ++i) {
            const std::size_t at = in_.offset();
            const std::uint8_t type = in_.U8();
            if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                RefuseAt("unknown member type " + std::to_string(type), at);
            }
            members[i].type = static_cast<BinaryType>(type);
        }
        for (std::int32_t i = 0; i < count; ++i) {
            ReadAdditionalInfo(members[i]);
        }
        if (withLibrary) {
            NeedLibrary(in_.I32());
        }
        // Filled in place, like Register's objects.
        ClassInfo& info = classes_.emplace_back();
        info.name = name;
        info.firstMember = firstMember;
        info.memberCount = static_cast<std::uint32_t>(count);
        return static_cast<std::uint32_t>(classes_.size() - 1);
    }

    void ReadAdditionalInfo(MemberInfo& member) {
        switch (member.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            member.primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            in_.Text();
            break;
        case BinaryType::Class:
            in_.Text();
            NeedLibrary(in_.I32());
            break;
        default:
            break;
        }
    }

    PrimitiveType ReadPrimitiveType() {
        const std::size_t at = in_.offset();
        const std::uint8_t code = in_.U8();
        if (!IsKnownPrimitive(code)) {
            RefuseAt("unknown primitive type " + std::to_string(code), at);
        }
        return static_cast<PrimitiveType>(code);
    }

    Value ReadPrimitive(PrimitiveType type) {
        Value value{Value::Kind::Primitive, type, 0};
        switch (type) {
        case PrimitiveType::Boolean: {
            const std::size_t at = in_.offset();
            value.bits = in_.U8();
            if (value.bits > 1) {
                RefuseAt("Boolean byte " + std::to_string(value.bits), at);
            }
            break;
        }
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            value.bits = in_.U8();
            break;
        case PrimitiveType::Char:
            value.bits = DecodeChar(in_);
            break;
        case PrimitiveType::Decimal:
            in_.Text();
            break;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            value.bits = in_.Raw<std::uint16_t>();
            break;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            value.bits = in_.Raw<std::uint32_t>();
            break;
        default:
            value.bits = in_.Raw<std::uint64_t>();
            break;
        }
        return value;
    }

    Value ReadMemberValue(const MemberInfo& member, int depth) {
        if (member.type == BinaryType::Primitive) {
            return ReadPrimitive(member.primitive);
        }
        return ReadValueRecord(depth, nullptr);
    }

    // One value record, after any library records. Inside an array nullRun is given and a null
    // run sets it to the number of slots the run fills; elsewhere a null run is refused.
    Value ReadValueRecord(int depth, std::int32_t* nullRun) {
        for (;;) {
            const std::size_t at = in_.offset();
            const auto type = static_cast<RecordType>(in_.U8());
            switch (type) {
            case RecordType::BinaryLibrary:
                ReadLibrary();
                continue;
            case RecordType::ObjectNull:
                return {};
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
                if (nullRun != nullptr) {
                    *nullRun = ReadNullCount(type, at);
                    return {};
                }
                break;
            case RecordType::MemberReference:
                return {Value::Kind::Object, {}, static_cast<std::uint32_t>(in_.I32())};
            case RecordType::MemberPrimitiveTyped:
                return ReadPrimitive(ReadPrimitiveType());
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString: {
                if (depth >= kMaxNesting) {
                    RefuseAt("records nested too deep", at);
                }
                const std::int32_t id = PeekId();
                ReadObject(type, depth + 1);
                return {Value::Kind::Object, {}, static_cast<std::uint32_t>(id)};
            }
            default:
                break;
            }
            RefuseAt("unexpected record type " + std::to_string(static_cast<int>(type)), at);
        }
    }

    std::int32_t PeekId() {
        Cursor copy = in_;
        return copy.I32();
    }

    std::int32_t ReadNullCount(RecordType type, std::size_t at) {
        const std::int32_t count = type == RecordType::ObjectNullMultiple256 ? in_.U8() : in_.I32();
        if (count <= 0) {
            RefuseAt("null run of " + std::to_string(count), at);
        }
        return count;
    }

    void ReadBinaryArray() {
        const std::int32_t id = in_.I32();
        const std::size_t at = in_.offset();
        const std::uint8_t shape = in_.U8();
        const std::int32_t rank = in_.I32();
        if (shape != kSingleArray || rank != 1) {
            RefuseAt("unsupported array shape", at);
        }
        const std::int32_t length = in_.I32();
        const std::uint8_t elementType = in_.U8();
        if (elementType != static_cast<std::uint8_t>(BinaryType::Class) &&
            elementType != static_cast<std::uint8_t>(BinaryType::SystemClass)) {
            RefuseAt("unsupported array element type " + std::to_string(elementType), at);
        }
        const std::string_view elementClass = in_.Text();
        if (elementType == static_cast<std::uint8_t>(BinaryType::Class)) {
            NeedLibrary(in_.I32());
        }
        ReadElements(id, ObjectKind::ClassArray, elementClass, length);
    }

    void ReadElements(std::int32_t id, ObjectKind kind, std::string_view elementClass,
                      std::int32_t length) {
        if (length < 0) {
            RefuseAt("negative array length", in_.offset());
        }
        const auto first = static_cast<std::uint32_t>(elements_.size());
        const std::size_t index = objects_.size();
        Object& array = Register(id, kind);
        array.text = elementClass;
        array.first = first;
        array.length = length;
        for (std::int32_t slot = 0; slot < length;) {
            const std::size_t at = in_.offset();
            std::int32_t filled = 1;
            const Value value = ReadValueRecord(0, &filled);
            if (filled > length - slot) {
                RefuseAt("null run past the end of the array", at);
            }
            if (value.kind != Value::Kind::Null) {
                elements_.push_back({slot, value});
            }
            slot += filled;
        }
        objects_[index].count = static_cast<std::uint32_t>(elements_.size()) - first;
    }

    Cursor in_;
    std::int32_t rootId_ = 0;
    std::size_t stringBytes_ = 0;
    std::pmr::vector<Object> objects_;
    std::pmr::vector<ClassInfo> classes_;
    std::pmr::vector<MemberInfo> members_;
    std::pmr::vector<Value> values_;
    std::pmr::vector<Element> elements_;
    ObjectIndex objectIndex_;
    FlatIdMap<std::int32_t> libraries_;
};

// The members the builder reads, numbered so that a class can remember where it keeps each.
enum class Field : std::uint8_t {
    DateTime,
    Name,
    RoomNumber,
    PositionX,
    PositionY,
    Direction,
    RoomSettings,
    Serials,
    OriginNode,
    DestinationNode,
    IsGameFinished,
    DirectionValue,
    RoomName,
    States,
    Id,
    IsChanged,
    Values,
    Items,
    Size,
    Count,
};
constexpr std::array<std::string_view, static_cast<std::size_t>(Field::Count)> kFieldNames = {
    kDateTimeMember,
    kNameMember,
    kRoomNumberMember,
    kPositionXMember,
    kPositionYMember,
    kDirectionMember,
    kRoomSettingsMember,
    kSerialsMember,
    kOriginNodeMember,
    kDestinationNodeMember,
    kIsGameFinishedMember,
    kDirectionValueMember,
    kRoomNameMember,
    kStatesMember,
    kIdMember,
    kIsChangedMember,
    kValuesMember,
    kItemsMember,
    kSizeMember,
};
// Where the reference writer puts each member in its class, tried before any search.
constexpr std::array<std::uint32_t, kFieldNames.size()> kUsualPlaces = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 1, 0, 1, 2, 0, 1,
};

// What the builder remembers of one class: that it has been checked to be the expected class,
// or a list of the expected element class, and where its members are (slot + 1; 0 while not
// looked up).
struct ClassMemo {
    const char* className = nullptr;
    const char* listElement = nullptr;
    std::array<std::uint32_t, kFieldNames.size()> slots{};
};
constexpr std::size_t kMemoClasses = 16;

// A list object resolved to its backing array and the number of elements in use.
struct ListView {
    const Object* array = nullptr;
    std::int32_t size = 0;
};

// The second pass: the record graph from the root down, checked against the classes of the
// save. Each step descends to a different class, so no reference cycle can be followed.
class Builder {
public:
    // Every list element taken costs one byte of the stream, which bounds what shared arrays
    // and null runs can make the reader allocate.
    Builder(const Parser& parsed, std::pmr::memory_resource* memory)
        : parsed_(parsed), budget_(parsed.bytesRead()), built_(parsed.objects().size(), memory),
          settingBlocks_(parsed.classes().size(), memory),
          stateBlocks_(parsed.classes().size(), memory) {}

    SaveGame Build() {
        const Object& root = ClassObject(ObjectById(parsed_.rootId()), kSaveGameClass);
        SaveGame save;
        save.DateTime = DateTime(root);
        save.Name = String(Member(root, Field::Name));
        save.RoomNumber = Primitive<std::int32_t>(root, Field::RoomNumber, PrimitiveType::Int32);
        save.AgentPostionX = Primitive<float>(root, Field::PositionX, PrimitiveType::Single);
        save.AgentPostionY = Primitive<float>(root, Field::PositionY, PrimitiveType::Single);
        save.AgentDirection = Direction(Member(root, Field::Direction));
        save.RoomSettings = RoomSettings(Member(root, Field::RoomSettings));
        save.InventoryItemSerials = Serials(Member(root, Field::Serials));
        save.AgentOriginNode = String(Member(root, Field::OriginNode));
        save.AgentDestinationNode = String(Member(root, Field::DestinationNode));
        save.IsGameFinished = Primitive<bool>(root, Field::IsGameFinished, PrimitiveType::Boolean);
        return save;
    }

private:
    std::size_t IndexOf(const Object& object) const {
        return static_cast<std::size_t>(&object - parsed_.objects().data());
    }

    const Object& ObjectById(std::int32_t id) const {
        const Object* object = parsed_.FindObject(id);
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
        return &ObjectById(static_cast<std::int32_t>(static_cast<std::uint32_t>(value.bits)));
    }

    std::string_view ClassName(const Object& object) const {
        return object.kind == ObjectKind::Class ? parsed_.classes()[object.classIndex].name
                                                : std::string_view();
    }

    // The object, checked to be of that class; each class's answer is remembered.
    const Object& ClassObject(const Object& object, std::string_view className) {
        ClassMemo* memo = MemoOf(object);
        if (memo != nullptr && memo->className == className.data()) {
            return object;
        }
        if (ClassName(object) != className) {
            Refuse("expected a " + std::string(className) + " object, found '" +
                   std::string(ClassName(object)) + "'");
        }
        if (memo != nullptr) {
            memo->className = className.data();
        }
        return object;
    }

    // A member's value. Objects of one class share their member order, so each class
    // remembers where it found a member.
    const Value& Member(const Object& object, Field field) {
        ClassMemo* memo = MemoOf(object);
        if (memo == nullptr) {
            return parsed_.values()[object.first + FindMember(object.classIndex, field)];
        }
        std::uint32_t& slot = memo->slots[static_cast<std::size_t>(field)];
        if (slot == 0) {
            slot = FindMember(object.classIndex, field) + 1;
        }
        return parsed_.values()[object.first + slot - 1];
    }

    // The memo of a class object's class; none past the first few classes, which is all a
    // save has.
    ClassMemo* MemoOf(const Object& object) {
        return object.kind == ObjectKind::Class && object.classIndex < classMemos_.size()
                   ? &classMemos_[object.classIndex]
                   : nullptr;
    }

    std::uint32_t FindMember(std::uint32_t classIndex, Field field) const {
        const std::string_view name = kFieldNames[static_cast<std::size_t>(field)];
        const ClassInfo& info = parsed_.classes()[classIndex];
        const std::uint32_t usual = kUsualPlaces[static_cast<std::size_t>(field)];
        if (usual < info.memberCount && parsed_.members()[info.firstMember + usual].name == name) {
            return usual;
        }
        for (std::uint32_t i = 0; i < info.memberCount; ++i) {
            if (parsed_.members()[info.firstMember + i].name == name) {
                return i;
            }
        }
        Refuse(std::string(info.name) + " has no member " + std::string(name));
    }

    static const Value& Checked(const Value& value, PrimitiveType type, std::string_view what) {
        if (value.kind != Value::Kind::Primitive || value.primitive != type) {
            Refuse(std::string(what) + " has the wrong type");
        }
        return value;
    }

    template <class T> T Primitive(const Object& object, Field field, PrimitiveType type) {
        return Bits<T>(
            Checked(Member(object, field), type, kFieldNames[static_cast<std::size_t>(field)])
                .bits);
    }

    template <class T> static T Bits(std::uint64_t bits) {
        if constexpr (std::is_same_v<T, bool>) {
            return bits != 0;
        } else if constexpr (std::is_floating_point_v<T>) {
            using Raw = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
            return std::bit_cast<T>(static_cast<Raw>(bits));
        } else {
            return static_cast<T>(bits);
        }
    }

    SaveDateTime DateTime(const Object& root) {
        const Value& value =
            Checked(Member(root, Field::DateTime), PrimitiveType::DateTime, kDateTimeMember);
        const std::optional<SaveDateTime> date = SaveDateTime::FromBinary(value.bits);
        if (!date) {
            Refuse("DateTime ticks out of range");
        }
        return *date;
    }

    SaveGame::Direction Direction(const Value& value) {
        const Object* object = Resolve(value);
        if (object == nullptr) {
            Refuse("null direction");
        }
        const Object& direction = ClassObject(*object, kDirectionClass);
        return static_cast<SaveGame::Direction>(
            Primitive<std::int32_t>(direction, Field::DirectionValue, PrimitiveType::Int32));
    }

    SharedString String(const Value& value) {
        const Object* object = Resolve(value);
        if (object == nullptr) {
            return {};
        }
        if (object->kind != ObjectKind::String) {
            Refuse("expected a string object");
        }
        Charge(object->text.size() + 1);
        std::uint32_t& built = built_[IndexOf(*object)];
        if (built == 0) {
            if (!IsValidUtf8(object->text)) {
                Refuse("a string that is not UTF-8");
            }
            built = Copy(object->text) + 1;
        }
        return SharedString(stringBlock_, stringBlock_.get() + built - 1, object->text.size());
    }

    // Copies the text into the one block all the save's strings share; returns where it starts.
    std::uint32_t Copy(std::string_view text) {
        if (!stringBlock_) {
            const auto block = std::make_shared_for_overwrite<char[]>(parsed_.stringBytes());
            freeChars_ = block.get();
            stringBlock_ = block;
        }
        const auto offset = static_cast<std::uint32_t>(freeChars_ - stringBlock_.get());
        std::memcpy(freeChars_, text.data(), text.size());
        freeChars_ += text.size() + 1;
        return offset;
    }

    // The record of a class object, in one allocation with the other objects of its class.
    template <class Record>
    std::shared_ptr<Record> RecordOf(const Object& object,
                                     std::pmr::vector<std::shared_ptr<Record[]>>& blocks) {
        std::shared_ptr<Record[]>& block = blocks[object.classIndex];
        if (!block) {
            block = std::make_shared<Record[]>(parsed_.classes()[object.classIndex].objectCount);
        }
        return std::shared_ptr<Record>(block, &block[object.ordinal]);
    }

    // The list a value names, checked to be a generic list of that element type whose backing
    // array has the given kind; nothing for a null value.
    std::optional<ListView> List(const Value& value, std::string_view element, ObjectKind arrayKind,
                                 std::string_view arrayElement) {
        const Object* list = Resolve(value);
        if (list == nullptr) {
            return std::nullopt;
        }
        CheckList(*list, element);
        const Object* array = Resolve(Member(*list, Field::Items));
        if (array == nullptr || array->kind != arrayKind ||
            (arrayKind == ObjectKind::ClassArray && array->text != arrayElement)) {
            Refuse("the array of a list of " + std::string(element) + " has the wrong type");
        }
        const auto size = Primitive<std::int32_t>(*list, Field::Size, PrimitiveType::Int32);
        if (size < 0 || size > array->length) {
            Refuse("list size " + std::to_string(size) + " outside its array of " +
                   std::to_string(array->length));
        }
        if (static_cast<std::size_t>(size) > budget_) {
            Refuse(save_limits::MoreElementsThanBytes());
        }
        budget_ -= static_cast<std::size_t>(size);
        Charge(static_cast<std::size_t>(size));
        return ListView{array, size};
    }

    // Refuses an object that is not a generic list of that element type; each class's answer
    // is remembered.
    void CheckList(const Object& list, std::string_view element) {
        ClassMemo* memo = MemoOf(list);
        if (memo != nullptr && memo->listElement == element.data()) {
            return;
        }
        if (ListElement(ClassName(list)) != element) {
            Refuse("expected a list of " + std::string(element) + ", found '" +
                   std::string(ClassName(list)) + "'");
        }
        if (memo != nullptr) {
            memo->listElement = element.data();
        }
    }

    // Calls take(value) for each of the list's elements in use, null ones included.
    template <class Take> void ForEach(const ListView& list, Take take) {
        static const Value kNull;
        const Element* next = parsed_.elements().data() + list.array->first;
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
        elements.reserve(static_cast<std::size_t>(list->size));
        ForEach(*list, [&](const Value& value) { elements.push_back(make(value)); });
        return elements;
    }

    std::optional<SaveGame::RoomSettingList> RoomSettings(const Value& value) {
        return Elements<std::shared_ptr<RoomSetting>>(
            List(value, kRoomSettingClass, ObjectKind::ClassArray, kRoomSettingClass),
            [&](const Value& element) { return Setting(element); });
    }

    std::optional<SaveGame::SerialList> Serials(const Value& value) {
        return Elements<SharedString>(List(value, kStringElement, ObjectKind::StringArray, {}),
                                      [&](const Value& element) { return String(element); });
    }

    std::shared_ptr<RoomSetting> Setting(const Value& value) {
        const Object* object = Resolve(value);
        if (object == nullptr) {
            return nullptr;
        }
        const Object& record = ClassObject(*object, kRoomSettingClass);
        std::shared_ptr<RoomSetting> setting = RecordOf(record, settingBlocks_);
        std::uint32_t& built = built_[IndexOf(record)];
        if (built != 0) {
            Charge(built);
            return setting;
        }
        const std::size_t before = expanded_;
        setting->RoomName = String(Member(*object, Field::RoomName));
        setting->_states = Elements<std::shared_ptr<RoomState>>(
            List(Member(*object, Field::States), kRoomStateClass, ObjectKind::ClassArray,
                 kRoomStateClass),
            [&](const Value& element) { return State(element); });
        built = Built(before);
        return setting;
    }

    std::shared_ptr<RoomState> State(const Value& value) {
        const Object* object = Resolve(value);
        if (object == nullptr) {
            return nullptr;
        }
        const Object& record = ClassObject(*object, kRoomStateClass);
        std::shared_ptr<RoomState> state = RecordOf(record, stateBlocks_);
        std::uint32_t& built = built_[IndexOf(record)];
        if (built != 0) {
            Charge(built);
            return state;
        }
        const std::size_t before = expanded_;
        state->Id = Primitive<std::int32_t>(*object, Field::Id, PrimitiveType::Int32);
        state->IsChanged = Primitive<bool>(*object, Field::IsChanged, PrimitiveType::Boolean);
        state->_values = Elements<RoomStateValue>(
            List(Member(*object, Field::Values), kObjectElement, ObjectKind::ObjectArray, {}),
            [&](const Value& element) { return StateValue(element); });
        built = Built(before);
        return state;
    }

    RoomStateValue StateValue(const Value& value) {
        switch (value.kind) {
        case Value::Kind::Null:
            return {};
        case Value::Kind::Object:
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
        const std::size_t cost = expanded_ - before + 1;
        Charge(1);
        return static_cast<std::uint32_t>(cost);
    }

    const Parser& parsed_;
    std::size_t budget_;
    std::size_t expanded_ = 0;
    // Per object: 0 until its record is built; then for a record what it costs at each reference
    // (see Built), for a string where its characters start in stringBlock_ plus 1.
    std::pmr::vector<std::uint32_t> built_;
    std::shared_ptr<const char[]> stringBlock_;
    char* freeChars_ = nullptr;
    std::pmr::vector<std::shared_ptr<RoomSetting[]>> settingBlocks_;
    std::pmr::vector<std::shared_ptr<RoomState[]>> stateBlocks_;

    std::array<ClassMemo, kMemoClasses> classMemos_{};
};

} // namespace

std::variant<SaveGame, std::string> ReadSaveGame(std::span<const std::uint8_t> bytes) {
    // The tables of a typical save fit on the stack; larger streams spill to the heap.
    std::array<std::byte, kScratchBytes> scratch;
    std::pmr::monotonic_buffer_resource memory(scratch.data(), scratch.size());
    try {
        Parser parser(bytes, &memory);
        parser.Parse();
        return Builder(parser, &memory).Build();
    } catch (const Refusal& refusal) {
        return refusal.message;
    } catch (const std::bad_alloc&) {
        return std::string("not enough memory to read the stream");
    }
}
