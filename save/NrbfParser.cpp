/*
 * Reads the stream once from front to back and lays its records out in flat tables of objects,
 * values, elements, classes and members. Parse takes the header, then top-level records until
 * MessageEnd; ReadObject sends each to the reader for its kind. Class members and array elements
 * come through ReadValueRecord, which goes back into ReadObject for records written inline.
 * References stay plain ids, so they may point forwards, and are looked up in the second pass.
 * Since nested reads can make the tables grow, the code holds indices across them rather than
 * references or pointers.
 */
#include "save/NrbfParser.h"

#include "save/NrbfCursor.h"
#include "save/NrbfRefusal.h"

#include <string>
#include <utility>

namespace nrbf {

namespace {

// Inline records nest only for value types such as the direction; the limit keeps a hostile
// nesting off the stack.
constexpr int kMaxNesting = 16;

// What a save stream typically spends on each table entry, to size the tables once.
constexpr std::size_t kBytesPerObject = 32;
constexpr std::size_t kBytesPerValue = 8;
constexpr std::size_t kBytesPerElement = 16;
constexpr std::size_t kTypicalMembers = 32;
constexpr std::size_t kTypicalClasses = 8;

// PrimitiveType runs from 1 to 16 with a gap at 4, so a code that passes here can be cast to the
// enum.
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
    // Leads 0xC2 to 0xDF take one more byte and 0xE0 to 0xEF two. The rest are refused: stray
    // continuation bytes, 0xC0 and 0xC1, which could only start overlong forms, and 0xF0 upwards,
    // which lies beyond one UTF-16 unit.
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
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 130 to 8364, which is
        // U+20AC.
        code = (code << 6) | (next & 0x3F);
    }
    // A three-byte form below 0x800 is overlong; the two-byte case was already excluded by its
    // lead byte.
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
    // The prefix ends in opening brackets and the suffix is closing ones, so they cannot overlap
    // and both removals stay in range.
    className.remove_prefix(kListPrefix.size());
    className.remove_suffix(kListSuffix.size());
    // Without a comma find returns npos and the whole name is kept; with one, "RoomState,
    // Tarrowden.E1, ..." becomes "RoomState".
    return className.substr(0, className.find(','));
}

// The save class a class name stands for, whatever the assembly qualification of a list's
// element type.
KnownClass Recognise(std::string_view name) {
    constexpr std::pair<std::string_view, KnownClass> kRecords[] = {
        {kSaveGameClass, KnownClass::SaveGame},
        {kDirectionClass, KnownClass::Direction},
        {kRoomSettingClass, KnownClass::RoomSetting},
        {kRoomStateClass, KnownClass::RoomState},
    };
    constexpr std::pair<std::string_view, KnownClass> kLists[] = {
        {kRoomSettingClass, KnownClass::RoomSettingList},
        {kRoomStateClass, KnownClass::StateList},
        {kStringElement, KnownClass::SerialList},
        {kObjectElement, KnownClass::ValueList},
    };
    // Record classes are matched by their whole name, lists only by their element, so RoomState
    // and a list of RoomState come out as different classes.
    for (const auto& [className, known] : kRecords) {
        if (name == className) {
            return known;
        }
    }
    const std::string_view element = ListElement(name);
    for (const auto& [elementName, known] : kLists) {
        if (!element.empty() && element == elementName) {
            return known;
        }
    }
    return KnownClass::Other;
}

// These tables have static storage because MembersOf returns spans over them.
constexpr auto kSaveGameMembers = save_schema::kSaveGame.Wires();
constexpr auto kRoomSettingMembers = save_schema::kRoomSetting.Wires();
constexpr auto kRoomStateMembers = save_schema::kRoomState.Wires();

// The members a known class's schema gives it, in order.
std::span<const save_schema::MemberWire> MembersOf(KnownClass known) {
    switch (known) {
    case KnownClass::SaveGame:
        return kSaveGameMembers;
    case KnownClass::Direction:
        return save_schema::kDirectionMembers;
    case KnownClass::RoomSetting:
        return kRoomSettingMembers;
    case KnownClass::RoomState:
        return kRoomStateMembers;
    case KnownClass::RoomSettingList:
    case KnownClass::StateList:
    case KnownClass::SerialList:
    case KnownClass::ValueList:
        // Every list class has the same members.
        return save_schema::kSerialList.members;
    // With no schema ResolveMembers has nothing to look up; such a class is still parsed in full,
    // as its values must be read to reach the next record.
    case KnownClass::Other:
        break;
    }
    return {};
}

// The first pass: every record of the stream up to MessageEnd, into flat tables.
class Parser {
public:
    // Sizes the tables for what a stream of that length typically holds.
    Parser(std::span<const std::uint8_t> bytes, ParsedStream& out,
           std::pmr::memory_resource* memory)
        : in_(bytes), out_(out), libraries_(1, memory) {
        // Only reservations, so a wrong estimate costs time and not correctness: 3200 bytes
        // reserve 100 objects, 400 values and 200 elements, and the tables can still grow.
        out_.objects.reserve(bytes.size() / kBytesPerObject);
        out_.values.reserve(bytes.size() / kBytesPerValue);
        out_.elements.reserve(bytes.size() / kBytesPerElement);
        out_.members.reserve(kTypicalMembers);
        out_.classes.reserve(kTypicalClasses);
    }

    void Parse() {
        ReadHeader();
        for (;;) {
            const std::size_t at = in_.offset();
            const auto type = static_cast<RecordType>(in_.U8());
            switch (type) {
            case RecordType::MessageEnd:
                // Reading stops here, so bytes after MessageEnd are not looked at. The count later
                // becomes the Builder's budget of list elements.
                out_.bytesRead = in_.offset();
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
            // Nulls, references and typed primitives are refused at the top level, since they need
            // a member or array slot to fill.
            default:
                RefuseAt("unexpected record type " + std::to_string(static_cast<int>(type)), at);
            }
        }
    }

private:
    void ReadHeader() {
        if (in_.U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            Refuse("not an MS-NRBF stream: no SerializationHeaderRecord at byte 0");
        }
        out_.rootId = in_.I32();
        // The header id is read past to reach the version numbers.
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
        // The map serves as a set: the number stored is not used, and a repeated id leaves it
        // unchanged.
        libraries_.Insert(id, 0);
    }

    // Callers pass an id they have just read, so a library has to be declared earlier in the
    // stream than the class that names it.
    void NeedLibrary(std::int32_t id) const {
        if (!libraries_.Find(id)) {
            RefuseAt("undeclared library " + std::to_string(id), in_.offset());
        }
    }

    // A new object under the id, filled in place by the caller (building it aside and copying
    // it in would read back stores still in flight).
    Object& Register(std::int32_t id, ObjectKind kind) {
        const auto index = static_cast<std::int32_t>(out_.objects.size());
        // The id is claimed before the table grows, so a duplicate is refused without leaving an
        // extra object behind.
        if (!out_.objectIndex.Insert(id, index)) {
            RefuseAt("object id " + std::to_string(id) + " used twice", in_.offset());
        }
        // The reference lasts only until the next object is added, so callers must finish with it
        // before they read nested records.
        Object& object = out_.objects.emplace_back();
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
            // Adds the size plus 1 by which the Builder's Copy steps through the string block; the
            // two must agree.
            out_.stringBytes += text.size() + 1;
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
            // The metadata id names an object, not a class: the new object shares that object's
            // class entry. An object is registered before its members are read, so a nested record
            // may name the one around it.
            const Object* owner = out_.FindObject(metadataId);
            if (owner == nullptr || owner->kind != ObjectKind::Class) {
                RefuseAt("ClassWithId names no earlier class object " + std::to_string(metadataId),
                         in_.offset());
            }
            classIndex = owner->classIndex;
        } else {
            classIndex = ReadClassInfo(type == RecordType::ClassWithMembersAndTypes);
        }
        // Field by field: a copy of the whole entry would read back the count just stored.
        ClassInfo& info = out_.classes[classIndex];
        const std::uint32_t memberCount = info.memberCount;
        const std::uint32_t firstMember = info.firstMember;
        // Every member value takes at least one byte. ClassWithId brings no member list of its
        // own, so without this test a nine-byte record could enlarge the value table by a whole
        // class's member count.
        in_.NeedItems(memberCount, 1, "member count");
        const auto first = static_cast<std::uint32_t>(out_.values.size());
        // The whole run is set aside before any member is read, because nested class objects
        // append their own values behind it; this object's values stay contiguous.
        out_.values.resize(first + memberCount);
        Object& object = Register(id, ObjectKind::Class);
        object.classIndex = classIndex;
        object.first = first;
        object.count = memberCount;
        // Numbers the objects of one class entry from 0, which is the record's place in the
        // Builder's block. This is also the last use of info, since a nested class definition can
        // move the class table.
        object.ordinal = info.objectCount++;
        for (std::uint32_t i = 0; i < memberCount; ++i) {
            // Taken by value, as reading the member may define a nested class and move the member
            // table.
            const MemberInfo member = out_.members[firstMember + i];
            // In an assignment the right side is evaluated first, so values is indexed only after
            // the nested read that may have reallocated it.
            out_.values[first + i] = ReadMemberValue(member, depth);
        }
    }

    std::uint32_t ReadClassInfo(bool withLibrary) {
        const std::string_view name = in_.Text();
        const std::int32_t count = in_.I32();
        // A member needs at least a name prefix byte and a type byte. The test also rejects a
        // negative count before the casts below.
        in_.NeedItems(count, 2, "member count");
        const auto firstMember = static_cast<std::uint32_t>(out_.members.size());
        out_.members.resize(firstMember + static_cast<std::uint32_t>(count));
        // Stays valid to the end of the method, as nothing below adds to the member table.
        MemberInfo* members = out_.members.data() + firstMember;
        // The stream holds all names, then all types, then the additional info, so three loops are
        // needed instead of one.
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
        // Only ClassWithMembersAndTypes ends with a library id; reading one for a system class
        // would consume the first bytes of its values.
        if (withLibrary) {
            NeedLibrary(in_.I32());
        }
        // Filled in place, like Register's objects.
        ClassInfo& info = out_.classes.emplace_back();
        info.name = name;
        info.firstMember = firstMember;
        info.memberCount = static_cast<std::uint32_t>(count);
        info.known = Recognise(name);
        ResolveMembers(info, MembersOf(info.known));
        // Each definition gets an entry of its own, even when the name has been seen before.
        return static_cast<std::uint32_t>(out_.classes.size() - 1);
    }

    // Where each member of the schema lies in the class, looked for first where the reference
    // writer puts it.
    void ResolveMembers(ClassInfo& info, std::span<const save_schema::MemberWire> schema) const {
        const MemberInfo* members = out_.members.data() + info.firstMember;
        for (std::size_t place = 0; place < schema.size(); ++place) {
            const std::string_view name = schema[place].name;
            std::uint32_t slot = kNoMember;
            if (place < info.memberCount && members[place].name == name) {
                slot = static_cast<std::uint32_t>(place);
            } else {
                // Otherwise the first member of that name is taken: a name at place 2 of the
                // schema but 5 in the stream gives slots[2] = 5. One that is not found stays
                // kNoMember, which the Builder refuses when it needs that member, and extra
                // members are ignored.
                for (std::uint32_t i = 0; i < info.memberCount && slot == kNoMember; ++i) {
                    slot = members[i].name == name ? i : kNoMember;
                }
            }
            info.slots[place] = slot;
        }
    }

    void ReadAdditionalInfo(MemberInfo& member) {
        switch (member.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            member.primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            // The class name is read only to get past it; the Builder checks the class of the
            // object actually stored.
            in_.Text();
            break;
        case BinaryType::Class:
            in_.Text();
            NeedLibrary(in_.I32());
            break;
        // String, Object, ObjectArray and StringArray members carry no additional info.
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
        // The bits are zero-extended whatever the type; the Builder's Bits restores sign and
        // floating point.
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
            // A Decimal is written as text; it is skipped and its bits stay 0.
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
        // What remains is eight bytes wide: Double, Int64, UInt64, TimeSpan and DateTime.
        default:
            value.bits = in_.Raw<std::uint64_t>();
            break;
        }
        return value;
    }

    Value ReadMemberValue(const MemberInfo& member, int depth) {
        if (member.type == BinaryType::Primitive) {
            // The class already gave the type of a primitive member, so its value has no record
            // type byte in front.
            return ReadPrimitive(member.primitive);
        }
        return ReadValueRecord(depth, nullptr);
    }

    // One value record, after any library records. Inside an array nullRun is given and a null
    // run sets it to the number of slots the run fills; elsewhere a null run is refused.
    Value ReadValueRecord(int depth, std::int32_t* nullRun) {
        // Only a library record goes round again; every other one returns or is refused.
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
                // Whether the id exists is not checked here, because its object may still follow.
                return {Value::Kind::Object, {}, static_cast<std::uint32_t>(in_.I32())};
            case RecordType::MemberPrimitiveTyped:
                // Unlike a primitive member, this record carries its own type code.
                return ReadPrimitive(ReadPrimitiveType());
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString: {
                // Sixteen levels below a top-level record are accepted and the seventeenth is
                // refused.
                if (depth >= kMaxNesting) {
                    RefuseAt("records nested too deep", at);
                }
                // The id opens all four kinds of record, and ReadObject consumes it without
                // returning it, so it has to be taken beforehand.
                const std::int32_t id = PeekId();
                ReadObject(type, depth + 1);
                return {Value::Kind::Object, {}, static_cast<std::uint32_t>(id)};
            }
            // Arrays fall through to the refusal: they may stand only at the top level and are
            // reached by reference.
            default:
                break;
            }
            RefuseAt("unexpected record type " + std::to_string(static_cast<int>(type)), at);
        }
    }

    std::int32_t PeekId() {
        // Reading from a copy leaves in_ in front of the id.
        Cursor copy = in_;
        return copy.I32();
    }

    std::int32_t ReadNullCount(RecordType type, std::size_t at) {
        const std::int32_t count = type == RecordType::ObjectNullMultiple256 ? in_.U8() : in_.I32();
        // A run must fill at least one slot, or the element loop would not advance.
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
        // Strings and plain objects have array records of their own, so only class elements are
        // accepted here.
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
        // A large length is not refused: one short null run can cover it, and storage grows only
        // with non-null elements. The Builder limits what such an array may expand to.
        if (length < 0) {
            RefuseAt("negative array length", in_.offset());
        }
        const auto first = static_cast<std::uint32_t>(out_.elements.size());
        // Kept as an index because inline elements add objects, which can move the table and
        // invalidate the reference below.
        const std::size_t index = out_.objects.size();
        Object& array = Register(id, kind);
        array.text = elementClass;
        array.first = first;
        array.length = length;
        for (std::int32_t slot = 0; slot < length;) {
            const std::size_t at = in_.offset();
            std::int32_t filled = 1;
            const Value value = ReadValueRecord(0, &filled);
            // Written as a subtraction because slot + filled could overflow. At slot 4 of 10 a run
            // of 6 fits and one of 7 is refused.
            if (filled > length - slot) {
                RefuseAt("null run past the end of the array", at);
            }
            if (value.kind != Value::Kind::Null) {
                // Nulls are not stored, so each entry records its slot; the Builder's ForEach
                // relies on the ascending order this loop gives. No other array can be read in
                // between, which keeps the entries contiguous.
                out_.elements.push_back({slot, value});
            }
            slot += filled;
        }
        // Counts the non-null entries, while length counts all slots: ten slots with a null run of
        // 8 give length 10 and count 2.
        out_.objects[index].count = static_cast<std::uint32_t>(out_.elements.size()) - first;
    }

    Cursor in_;
    ParsedStream& out_;
    FlatIdMap<std::int32_t> libraries_;
};

} // namespace

// Adds to the tables of parsed, so they should be empty on entry. A refusal part way leaves them
// incomplete. The resource is used for the parser's library table only.
void ParseStream(std::span<const std::uint8_t> bytes, ParsedStream& parsed,
                 std::pmr::memory_resource* memory) {
    Parser(bytes, parsed, memory).Parse();
}

} // namespace nrbf
