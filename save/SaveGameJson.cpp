/*
 * Turns a save record into indented JSON and back, and on to the save file's bytes. Writing goes
 * through overloads of Emit, which the schema's member list drives field by field into one text
 * buffer. Reading takes the text twice: one pass refuses repeated keys and deep nesting, another
 * builds the document, and matching Read overloads then fill the record. The reader accepts just
 * the keys the writer gives and tracks its path, so a refusal names the place. Problems are thrown
 * inside as BadJson and returned to the caller as a line of text.
 */
#include "save/SaveGameJson.h"

#include "save/NrbfWriter.h"
#include "save/SaveSchema.h"
#include "save/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

namespace {

using Json = nlohmann::json;

// Writes JSON as json.dumps(indent=2) lays it out: every member and element on a line of its own.
class JsonText {
public:
    std::string out;

    void Open(char bracket) {
        out += bracket;
        empty_.push_back(true);
    }
    // The flag is popped before the line break, so the closing bracket is indented like the line
    // that opened it. A container without items gets no break at all and stays "[]" or "{}".
    void Close(char bracket) {
        const bool empty = empty_.back();
        empty_.pop_back();
        if (!empty) {
            NewLine();
        }
        out += bracket;
    }
    // A member starts like a list element, so Item handles the comma and line for both. The value
    // must be written straight after the key.
    void Key(std::string_view key) {
        Item();
        Text(key);
        out += ": ";
    }
    // Starts the next element of a list.
    void Item() {
        // Needs an open bracket, as the flag on top of the stack belongs to it. The first item
        // clears the flag and later ones find it cleared and put a comma first.
        if (!empty_.back()) {
            out += ',';
        }
        empty_.back() = false;
        NewLine();
    }

    void Null() { out += "null"; }
    void Bool(bool value) { out += value ? "true" : "false"; }
    template <class Int> void Integer(Int value) {
        // The longest 64-bit values take 20 characters, sign included, so the conversion always
        // fits. The 8-bit types are written as numbers too, not as characters.
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    // A float or double as printf's %.9g or %.17g gives it, or NaN and the infinities by name.
    template <class Float> void Number(Float value) {
        // Numbers go out as quoted strings because JSON has no literal for NaN or the infinities;
        // Number in JsonSave expects the same form.
        if (std::isnan(value)) {
            Text("NaN");
        } else if (std::isinf(value)) {
            Text(value > 0 ? "Infinity" : "-Infinity");
        } else {
            // Nine significant digits are enough to restore any float exactly, and 17 any double.
            // The float 0.1 becomes "0.100000001".
            constexpr int precision = std::is_same_v<Float, float> ? 9 : 17;
            char digits[32];
            const auto end = std::to_chars(digits, digits + sizeof digits, double{value},
                                           std::chars_format::general, precision);
            Text(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
        }
    }
    // A null string and an empty one stay distinct: null against "".
    void String(const SharedString& text) {
        if (text.IsNull()) {
            Null();
        } else {
            Text(text.view());
        }
    }
    void Text(std::string_view text) {
        out += '"';
        for (const char c : text) {
            Escaped(c);
        }
        out += '"';
    }

private:
    void NewLine() {
        out += '\n';
        out.append(2 * empty_.size(), ' ');
    }

    // Escapes what JSON forbids inside a string. Bytes from 0x80 up pass through unchanged, so
    // UTF-8 text stays readable.
    void Escaped(char c) {
        switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\r':
            out += "\\r";
            return;
        default:
            break;
        }
        if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }

    // One flag for each open bracket, innermost last, true until its first item. The number of
    // flags is also the nesting depth that NewLine indents by, two spaces a level.
    std::vector<bool> empty_;
};

// The primitive type names of the save file, as the "type" of a state value.
struct TypeName {
    // The index of the type within RoomStateValue. Reordering that variant without changing this
    // table would write values under wrong type names.
    std::size_t alternative;
    const char* name;
};
constexpr TypeName kTypeNames[] = {
    {1, "Boolean"}, {2, "Byte"},    {3, "Char"},    {4, "Double"}, {5, "Int16"},
    {6, "Int32"},   {7, "Int64"},   {8, "SByte"},   {9, "Single"}, {10, "UInt16"},
    {11, "UInt32"}, {12, "UInt64"}, {13, "String"},
};

const char* TypeNameOf(const RoomStateValue& value) {
    for (const TypeName& entry : kTypeNames) {
        if (entry.alternative == value.index()) {
            return entry.name;
        }
    }
    // Reached for the null alternative, index 0, which has no entry; EmitValue deals with null
    // before it asks for a name.
    return "";
}

// Writes null bare and any other value as an object of its type and value. The type is needed to
// read it back, as the number 5 alone could be any of the integer types.
void EmitValue(JsonText& json, const RoomStateValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        json.Null();
        return;
    }
    json.Open('{');
    json.Key("type");
    json.Text(TypeNameOf(value));
    json.Key("value");
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // bool and char16_t are integral types as well, so they must be tested before the
            // general integer branch, or true would come out as 1 and a character as its code.
            if constexpr (std::is_same_v<T, bool>) {
                json.Bool(v);
            } else if constexpr (std::is_same_v<T, char16_t>) {
                std::string text;
                AppendUtf8(text, v);
                json.Text(text);
            } else if constexpr (std::is_floating_point_v<T>) {
                json.Number(v);
            } else if constexpr (std::is_same_v<T, SharedString>) {
                json.String(v);
            } else if constexpr (std::is_integral_v<T>) {
                json.Integer(v);
            }
        },
        value);
    json.Close('}');
}

void Emit(JsonText& json, const SaveDateTime& date) {
    json.Open('{');
    json.Key("ticks");
    json.Integer(date.ticks);
    json.Key("kind");
    json.Integer(static_cast<int>(date.kind));
    json.Close('}');
}
void Emit(JsonText& json, const SharedString& text) {
    json.String(text);
}
void Emit(JsonText& json, std::int32_t value) {
    json.Integer(value);
}
void Emit(JsonText& json, float value) {
    json.Number(value);
}
void Emit(JsonText& json, bool value) {
    json.Bool(value);
}
void Emit(JsonText& json, SaveGame::Direction direction) {
    json.Integer(static_cast<std::int32_t>(direction));
}
void Emit(JsonText& json, const RoomStateValue& value) {
    EmitValue(json, value);
}
template <class Record> void Emit(JsonText& json, const std::shared_ptr<Record>& record);

// A null list as null, else its elements.
template <class Element>
void Emit(JsonText& json, const std::optional<std::vector<Element>>& list) {
    // A list that does not exist is written as null and an empty one as [], so the difference
    // survives the round trip.
    if (!list) {
        json.Null();
        return;
    }
    json.Open('[');
    for (const Element& element : *list) {
        json.Item();
        Emit(json, element);
    }
    json.Close(']');
}

// A record as an object of its members' keys, in stream order.
template <class Schema, class Record>
void EmitRecord(JsonText& json, const Schema& schema, const Record& record) {
    json.Open('{');
    // The field's type picks the Emit overload, so a new member of a type already handled needs no
    // change here.
    save_schema::ForEachMember(schema, [&](const auto& member) {
        json.Key(member.key);
        Emit(json, record.*member.field);
    });
    json.Close('}');
}

// Picks the schema by the pointer's type alone. The pointer is never followed, so a null one
// works, and Read relies on that for records not yet created.
constexpr const auto& SchemaOf(const RoomSetting*) {
    return save_schema::kRoomSetting;
}
constexpr const auto& SchemaOf(const RoomState*) {
    return save_schema::kRoomState;
}

template <class Record> void Emit(JsonText& json, const std::shared_ptr<Record>& record) {
    if (!record) {
        json.Null();
        return;
    }
    EmitRecord(json, SchemaOf(record.get()), *record);
}

// Why a JSON text is not a save; thrown inside the parser only.
struct BadJson {
    // The complete line for the caller; ParseSaveGameJson returns it as it is.
    std::string message;
};

// How much of a hostile text an error line quotes.
constexpr std::size_t kMaxShown = 200;
constexpr std::size_t kMaxShownKey = 60;
// The save form nests seven deep: the record, its room list, a room, its state list, a state, its
// value list, a value.
constexpr int kMaxNesting = 7;

// The text cut to at most that many bytes, at a character boundary, marked when cut.
std::string Clipped(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return std::string(text);
    }
    std::size_t end = limit;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back until it falls before
    // a first byte. With a limit of 2, "aé" (61 C3 A9) would be split at A9; the cut moves to 1
    // and gives "a…". The mark comes on top of the limit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end)) + "…";
}

// Checks the document in a first pass over its events, before any of it is built: no object
// repeats a key (the canonical form has none, and the last would silently win), and nothing nests
// deeper than the save form, refused before a deep nesting costs memory. A syntax error stops the
// pass; the parse that builds the document then reports it. (A callback on the building parse
// would do the same checks, but nlohmann's callback parser rescans a list at the end of each of
// its objects: quadratic in a long list of rooms or states.)
class StrictShape : public nlohmann::json_sax<Json> {
public:
    // Plain values neither nest nor carry keys, so their events just return true, which lets the
    // pass go on.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }

    bool start_object(std::size_t) override {
        Open();
        // Each open object has a key set of its own, so the same key may appear in sibling or
        // nested objects. Arrays add to the depth but not to this stack.
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& key) override {
        // insert reports false for a key already in the set of the innermost open object.
        if (!keys_.back().insert(key).second) {
            JsonText quoted;
            // Text quotes and escapes the key, so a line break or control character in it cannot
            // break up the error line.
            quoted.Text(Clipped(key, kMaxShownKey));
            throw BadJson{"bad save JSON: the key " + quoted.out + " twice in one object"};
        }
        return true;
    }
    bool end_object() override {
        keys_.pop_back();
        --open_;
        return true;
    }
    bool start_array(std::size_t) override {
        Open();
        return true;
    }
    bool end_array() override {
        --open_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // Returning false ends the pass without an exception, leaving the report to the second
        // parse.
        return false;
    }

private:
    void Open() {
        // Objects and arrays count alike. The seventh level still opens and the eighth is refused
        // before it is counted.
        if (open_ >= kMaxNesting) {
            throw BadJson{"bad save JSON: nested deeper than the save form's " +
                          std::to_string(kMaxNesting) + " levels"};
        }
        ++open_;
    }

    int open_ = 0;
    // The keys seen so far in each open object, innermost last.
    std::vector<std::set<std::string, std::less<>>> keys_;
};

// The keys of the objects that stand for a state value and a date.
constexpr std::array<std::string_view, 2> kValueKeys = {"type", "value"};
constexpr std::array<std::string_view, 2> kDateTimeKeys = {"ticks", "kind"};

// Reads the canonical form back, naming the path of whatever is wrong.
class JsonSave {
public:
    SaveGame Save(const Json& root) { return ReadRecord<SaveGame>(root, save_schema::kSaveGame); }

private:
    // Joins the steps of the path, so "a", "[2]" and ".type" read as a[2].type. It never returns,
    // which is why functions with a result can end in a call to it.
    [[noreturn]] void Fail(const std::string& problem) const {
        std::string where;
        for (const std::string& step : path_) {
            where += step;
        }
        throw BadJson{"bad save JSON at " + (where.empty() ? std::string("top level") : where) +
                      ": " + problem};
    }

    // An object with exactly these keys; its fields are then read with Field.
    template <std::size_t Count>
    const Json& Object(const Json& json, const std::array<std::string_view, Count>& keys) {
        if (!json.is_object()) {
            Fail("expected an object");
        }
        // Unknown keys are looked for before missing ones, so a misspelt key is reported by the
        // name it has in the text.
        for (const auto& item : json.items()) {
            const std::string& key = item.key();
            if (std::find(keys.begin(), keys.end(), std::string_view(key)) == keys.end()) {
                Fail("unknown key \"" + key + "\"");
            }
        }
        for (std::string_view key : keys) {
            if (!json.contains(key)) {
                Fail("missing key \"" + std::string(key) + "\"");
            }
        }
        // The step is added only after the checks, so their errors name the object itself. Field
        // fills it in, and each successful Object call must be matched by one Leave.
        path_.emplace_back();
        return json;
    }

    // A field of the object last opened; leaves the path at that field until the next one.
    const Json& Field(const Json& object, std::string_view key) {
        // Replaces the last step instead of adding one, so fields of the same object follow each
        // other. A field of the outermost object gets no leading dot.
        path_.back() = (path_.size() == 1 ? "" : ".") + std::string(key);
        // Object has already confirmed that the key is there, so the result of find can be used
        // without a check.
        return object.find(key).value();
    }

    void Leave() { path_.pop_back(); }

    // A record from an object of its members' keys.
    template <class Record, class Schema>
    Record ReadRecord(const Json& json, const Schema& schema) {
        const Json& object = Object(json, schema.Keys());
        Record record;
        save_schema::ForEachMember(schema, [&](const auto& member) {
            // Field runs before Read is entered, so the path already names this member when
            // reading it fails.
            Read(Field(object, member.key), record.*member.field);
        });
        Leave();
        return record;
    }

    void Read(const Json& json, SaveDateTime& date) { date = DateTime(json); }
    void Read(const Json& json, SharedString& text) { text = String(json); }
    void Read(const Json& json, std::int32_t& value) { value = Integer<std::int32_t>(json); }
    void Read(const Json& json, float& value) { value = Number<float>(json); }
    void Read(const Json& json, bool& value) { value = Bool(json); }
    void Read(const Json& json, SaveGame::Direction& direction) {
        direction = static_cast<SaveGame::Direction>(Integer<std::int32_t>(json));
    }
    void Read(const Json& json, RoomStateValue& value) { value = Value(json); }
    template <class Record> void Read(const Json& json, std::shared_ptr<Record>& record) {
        // SchemaOf needs just the type of the pointer, which is normally still null here. Null in
        // the text gives a null record, also as a list element.
        record = json.is_null()
                     ? nullptr
                     : std::make_shared<Record>(ReadRecord<Record>(json, SchemaOf(record.get())));
    }

    // A list or null.
    template <class Element>
    void Read(const Json& json, std::optional<std::vector<Element>>& list) {
        if (json.is_null()) {
            list.reset();
            return;
        }
        if (!json.is_array()) {
            Fail("expected a list or null");
        }
        list.emplace();
        // The list gets its full length first, and each element is then filled in place.
        list->resize(json.size());
        path_.emplace_back();
        for (std::size_t i = 0; i < json.size(); ++i) {
            // One step serves the whole list and is overwritten for each element, giving [0], [1]
            // and so on.
            path_.back() = "[" + std::to_string(i) + "]";
            Read(json[i], (*list)[i]);
        }
        path_.pop_back();
    }

    RoomStateValue Value(const Json& json) {
        if (json.is_null()) {
            return {};
        }
        const Json& object = Object(json, kValueKeys);
        const Json& type = Field(object, "type");
        if (!type.is_string()) {
            Fail("expected a primitive type name");
        }
        const std::string& name = type.get_ref<const std::string&>();
        // The path moves on to the value here, so whatever TypedValue finds wrong is reported
        // there. The name stays valid, as it refers into the document.
        const Json& value = Field(object, "value");
        RoomStateValue result = TypedValue(name, value);
        Leave();
        return result;
    }

    // Matches the names in kTypeNames. The exact type returned selects the alternative of the
    // variant: an Int16 returned as a 32-bit integer would be stored, and later written, as an
    // Int32.
    RoomStateValue TypedValue(const std::string& type, const Json& value) {
        if (type == "Boolean") {
            return Bool(value);
        }
        if (type == "Byte") {
            return Integer<std::uint8_t>(value);
        }
        if (type == "Char") {
            return Char(value);
        }
        if (type == "Double") {
            return Number<double>(value);
        }
        if (type == "Int16") {
            return Integer<std::int16_t>(value);
        }
        if (type == "Int32") {
            return Integer<std::int32_t>(value);
        }
        if (type == "Int64") {
            return Integer<std::int64_t>(value);
        }
        if (type == "SByte") {
            return Integer<std::int8_t>(value);
        }
        if (type == "Single") {
            return Number<float>(value);
        }
        if (type == "UInt16") {
            return Integer<std::uint16_t>(value);
        }
        if (type == "UInt32") {
            return Integer<std::uint32_t>(value);
        }
        if (type == "UInt64") {
            return Integer<std::uint64_t>(value);
        }
        if (type == "String") {
            // String itself lets null through, so this check is what requires text for a typed
            // string.
            if (!value.is_string()) {
                Fail("expected a string");
            }
            return String(value);
        }
        // The path stands at the value by now, though the type is what is wrong, so it is set back
        // before failing.
        path_.back() = ".type";
        Fail("unknown primitive type \"" + type + "\"");
    }

    SaveDateTime DateTime(const Json& json) {
        const Json& object = Object(json, kDateTimeKeys);
        SaveDateTime date;
        // Negative ticks and those past the last date are refused, the same upper bound as in
        // FromBinary.
        date.ticks = Integer<std::int64_t>(Field(object, "ticks"), 0, SaveDateTime::kMaxTicks);
        // The range 0 to 3 covers exactly the declared kinds, so the cast always gives a named
        // one.
        date.kind = static_cast<SaveDateTime::Kind>(Integer<int>(Field(object, "kind"), 0, 3));
        Leave();
        return date;
    }

    bool Bool(const Json& json) const {
        if (!json.is_boolean()) {
            Fail("expected true or false");
        }
        return json.get<bool>();
    }

    SharedString String(const Json& json) const {
        // Null becomes a null string, while "" goes on to be stored as text.
        if (json.is_null()) {
            return {};
        }
        if (!json.is_string()) {
            Fail("expected a string or null");
        }
        return SharedString(json.get_ref<const std::string&>());
    }

    // Takes integers only: 1.0 is a floating-point number to the parser and is refused. The bounds
    // default to the range of Int; the upper one is unsigned so that it can reach the largest
    // UInt64.
    template <class Int>
    Int Integer(const Json& json, std::int64_t low = std::numeric_limits<Int>::min(),
                std::uint64_t high = std::numeric_limits<Int>::max()) const {
        // The library counts an unsigned number as an integer too, so this test comes first;
        // otherwise values above the signed 64-bit maximum would be read as signed.
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value <= high) {
                return static_cast<Int>(value);
            }
        } else if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            // A negative value is checked against low alone, since converting it to unsigned for
            // the upper bound would make it huge. For an SByte, -128 passes and -129 fails.
            if (value >= low && (value < 0 || static_cast<std::uint64_t>(value) <= high)) {
                return static_cast<Int>(value);
            }
        }
        Fail("expected an integer from " + std::to_string(low) + " to " + std::to_string(high));
    }

    // A number written as a string: decimal digits, "NaN", "Infinity" or "-Infinity".
    template <class Float> Float Number(const Json& json) const {
        if (!json.is_string()) {
            Fail("expected a number in a string");
        }
        const std::string& text = json.get_ref<const std::string&>();
        if (text == "NaN") {
            return std::numeric_limits<Float>::quiet_NaN();
        }
        if (text == "Infinity" || text == "-Infinity") {
            const Float infinity = std::numeric_limits<Float>::infinity();
            return text[0] == '-' ? -infinity : infinity;
        }
        Float value{};
        const char* end = text.data() + text.size();
        // from_chars also accepts spellings such as "inf" and "nan", so IsDecimal filters the text
        // first. A text it refuses gets an error result made up here, and the check below then
        // covers both cases.
        const auto [ptr, error] =
            IsDecimal(text) ? std::from_chars(text.data(), end, value, std::chars_format::general)
                            : std::from_chars_result{text.data(), std::errc::invalid_argument};
        // Catches text left over and values out of range. A Single is parsed directly as a float,
        // so "1e39" is refused for it but accepted for a Double.
        if (ptr != end || error != std::errc()) {
            Fail("expected a finite decimal number, \"NaN\", \"Infinity\" or \"-Infinity\"");
        }
        return value;
    }

    // Digits with an optional sign, point and exponent, and nothing else.
    static bool IsDecimal(std::string_view text) {
        // Walks the text once with i. For "-1.5e+3" it passes the sign, counts two digits around
        // the point, takes the exponent with its sign and one digit, and ends at 7, the length of
        // the text.
        std::size_t i = text.starts_with('-') ? 1 : 0;
        const auto digits = [&] {
            const std::size_t start = i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                ++i;
            }
            return i - start;
        };
        std::size_t count = digits();
        if (i < text.size() && text[i] == '.') {
            ++i;
            count += digits();
        }
        // One digit on either side of the point is enough: ".5" and "5." pass, while "." and "-"
        // do not.
        if (count == 0) {
            return false;
        }
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
                ++i;
            }
            if (digits() == 0) {
                return false;
            }
        }
        return i == text.size();
    }

    // A string of one character of the Basic Multilingual Plane, the range of a UTF-16 unit.
    RoomStateValue Char(const Json& json) const {
        if (json.is_string()) {
            const std::string& text = json.get_ref<const std::string&>();
            // A character in the range of one UTF-16 unit takes at most three bytes in UTF-8, so
            // longer text cannot be one.
            if (!text.empty() && text.size() <= 3) {
                const char16_t unit = FirstUnit(text);
                std::string encoded;
                AppendUtf8(encoded, unit);
                // Encoding the unit again and comparing proves that the text was exactly that
                // character. "ab" decodes to a, which encodes to one byte and not two, so it is
                // refused.
                if (encoded == text) {
                    return unit;
                }
            }
        }
        Fail("expected a string of one UTF-16 character");
    }

    // Decodes the first character without checking it, which Char makes up for by its comparison.
    // The text must not be empty. For "é" (C3 A9) the lead byte gives 3, and 3 shifted by six bits
    // plus 0x29 is 0xE9.
    static char16_t FirstUnit(std::string_view text) {
        const auto lead = static_cast<unsigned char>(text[0]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        std::uint32_t code = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
        for (int i = 1; i < length && i < static_cast<int>(text.size()); ++i) {
            code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        return static_cast<char16_t>(code);
    }

    // The way from the top level to the value being read, one step for each open object or list. A
    // failure leaves the steps in place, so an instance is used for one document only.
    std::vector<std::string> path_;
};

} // namespace

std::string ToCanonicalJson(const SaveGame& save) {
    JsonText json;
    json.out.reserve(4096);
    EmitRecord(json, save_schema::kSaveGame, save);
    // The text ends with a line break, which the layout itself does not add.
    json.out += '\n';
    // A member of a local object is not moved on return by itself, so the explicit move saves
    // copying the text.
    return std::move(json.out);
}

std::variant<SaveGame, std::string> ParseSaveGameJson(std::string_view text) {
    Json root;
    try {
        StrictShape shape;
        // The result is not needed: a refusal by StrictShape arrives as an exception, and after a
        // syntax error the next line fails on the same text and supplies the message.
        Json::sax_parse(text, &shape);
        root = Json::parse(text);
    } catch (const BadJson& bad) {
        return bad.message;
    } catch (const Json::out_of_range&) {
        // This type derives from the general JSON exception, so it has to be caught before it. A
        // number such as 1e999 ends up here.
        return std::string("not JSON: a number too large for a double");
    } catch (const Json::exception& error) {
        const std::string_view what = error.what();
        // The library's messages start with a tag in square brackets, and the text after it is
        // what gets shown. Without a tag the whole message is kept. Either way it is clipped, as
        // it can quote the input.
        const std::size_t tag = what.find("] ");
        return "not JSON: " +
               Clipped(tag == std::string_view::npos ? what : what.substr(tag + 2), kMaxShown);
    }
    try {
        // The document is well-formed JSON by now, and what remains is whether it has the form of
        // a save. A new reader starts with an empty path.
        return JsonSave().Save(root);
    } catch (const BadJson& bad) {
        return bad.message;
    }
}

std::variant<std::vector<std::uint8_t>, std::string> SaveStreamFromJson(std::string_view text) {
    auto save = ParseSaveGameJson(text);
    if (auto* why = std::get_if<std::string>(&save)) {
        return std::move(*why);
    }
    // Well-formed JSON can still describe a record beyond the limits for reading a save, so this
    // step can refuse too, with its own line in place of the bytes.
    return WriteReadableSaveGame(std::get<SaveGame>(save));
}
