/*
 * Turns animator controllers and post-processing profiles into scene JSON and back, and holds the
 * small helpers that the codec templates of the header call. A value goes through Check first;
 * Read then indexes and converts without testing again, so loosening a check means making the
 * matching read more careful. The animator's write helpers leave out a value equal to the default
 * that reading fills in, so a default changed on one side must change on the other. Two name
 * tables, shared by checking, reading and writing, tie the words in the file to the platform's
 * enumerators.
 */
#include "content/rooms/SceneValues.h"

#include "content/rooms/ComponentRegistry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// The recursion climbs to the root before it adds a name, so names come out from root to leaf:
// LoadButton under Canvas gives "Canvas" + "/" + "LoadButton". An object without a parent is just
// its name.
std::string PathOf(const platform::GameObject& object) {
    const platform::Transform* parent = object.transform().parent();
    return parent != nullptr ? PathOf(parent->gameObject()) + "/" + object.name : object.name;
}

SceneJson FloatValue(float value) {
    char text[32];
    // Widening 0.3f straight to double would give 0.30000001192092896. to_chars writes the fewest
    // digits that still identify the float, "0.3", and parsing those as a double gives the number
    // to dump.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    // A whole value below 1e9 in size becomes an integer, so 2.0f is dumped as 2 and not as 2.0.
    if (shortest == static_cast<double>(static_cast<long long>(shortest)) &&
        std::abs(shortest) < 1e9) {
        return static_cast<long long>(shortest);
    }
    return shortest;
}

bool IsPrototypeOf(const ComponentType& type, bool (*isA)(const platform::Component&)) {
    return isA(type.prototype());
}

bool IsNumbers(const SceneJson& j, std::size_t count) {
    // The kind is tested as well as the size because a JSON object has a size too. The codecs that
    // index j[0], j[1] and so on rely on this exact count.
    if (!j.is_array() || j.size() != count) {
        return false;
    }
    for (const SceneJson& item : j) {
        if (!item.is_number()) {
            return false;
        }
    }
    return true;
}

namespace {

using platform::AnimatorConditionMode;
using platform::AnimatorParameterType;

// The position of a name is the number of its enumerator: AddParameter casts the index to
// AnimatorParameterType and WriteParameter indexes with the enumerator. "bool", at 2, stands for
// the enumerator of value 2, so the order here must follow the enumeration.
constexpr const char* kParameterTypes[] = {"float", "int", "bool", "trigger"};
// Bound in the same way to AnimatorConditionMode, by ReadTransition and WriteTransition.
constexpr const char* kConditionModes[] = {"if", "ifNot", "greater", "less", "equals", "notEqual"};

// Gives the position of a name in a table, or -1 for an unknown name or a value that is not a
// string. The checks refuse -1, so the casts to an enumeration made while reading get an index
// within the table.
template <std::size_t N> int IndexIn(const char* const (&names)[N], const SceneJson& j) {
    if (!j.is_string()) {
        return -1;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (j.get<std::string>() == names[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Refusing unknown keys makes a misspelt one, such as "lenght", fail the check instead of being
// quietly replaced by a default. It also proves that j is an object, which the key look-ups after
// it need.
bool HasOnly(const SceneJson& j, std::initializer_list<const char*> keys) {
    if (!j.is_object()) {
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        // The key is captured under a new name because a lambda cannot portably capture a
        // structured binding before C++20.
        if (std::find_if(keys.begin(), keys.end(),
                         [&name = key](const char* k) { return name == k; }) == keys.end()) {
            return false;
        }
    }
    return true;
}

// A missing key passes unless it is required. The test for presence comes first because indexing a
// const JSON object with a missing key is undefined.
bool IsStringAt(const SceneJson& j, const char* key, bool required = false) {
    return j.contains(key) ? j[key].is_string() : !required;
}

bool IsNumberAt(const SceneJson& j, const char* key) {
    return !j.contains(key) || j[key].is_number();
}

bool IsBoolAt(const SceneJson& j, const char* key) {
    return !j.contains(key) || j[key].is_boolean();
}

bool CheckParameter(const SceneJson& p) {
    // HasOnly must stay first: value() throws on anything but an object. A missing type counts as
    // "float", the same default that AddParameter uses.
    return HasOnly(p, {"name", "type", "default"}) && IsStringAt(p, "name", true) &&
           IndexIn(kParameterTypes, p.value("type", SceneJson("float"))) >= 0 &&
           (!p.contains("default") || p["default"].is_primitive());
}

bool CheckState(const SceneJson& s) {
    if (!HasOnly(s, {"name", "tag", "length", "loop", "events", "localScale"}) ||
        !IsStringAt(s, "name", true) || !IsStringAt(s, "tag") || !IsNumberAt(s, "length") ||
        !IsBoolAt(s, "loop") || (s.contains("localScale") && !IsNumbers(s["localScale"], 3))) {
        return false;
    }
    // A missing list is replaced by an empty one, so a state without events passes. An event must
    // name its call but may leave out its time, which ReadState takes as 0.
    for (const SceneJson& e : s.value("events", SceneJson::array())) {
        if (!HasOnly(e, {"time", "call"}) || !IsNumberAt(e, "time") ||
            !IsStringAt(e, "call", true)) {
            return false;
        }
    }
    return true;
}

bool CheckTransition(const SceneJson& t) {
    if (!HasOnly(t, {"from", "to", "when", "exitTime", "duration", "toSelf"}) ||
        !IsStringAt(t, "from") || !IsStringAt(t, "to", true) || !IsNumberAt(t, "exitTime") ||
        !IsNumberAt(t, "duration") || !IsBoolAt(t, "toSelf")) {
        return false;
    }
    for (const SceneJson& c : t.value("when", SceneJson::array())) {
        // A missing mode counts as "if", and an unknown one gives -1 and fails the whole
        // transition.
        if (!HasOnly(c, {"parameter", "mode", "threshold"}) || !IsStringAt(c, "parameter", true) ||
            IndexIn(kConditionModes, c.value("mode", SceneJson("if"))) < 0 ||
            !IsNumberAt(c, "threshold")) {
            return false;
        }
    }
    return true;
}

// A missing list passes, as ControllerValue::Read puts an empty one in its place. One bad element
// fails the whole list.
bool AllOf(const SceneJson& j, const char* key, bool (*check)(const SceneJson&)) {
    if (!j.contains(key)) {
        return true;
    }
    if (!j[key].is_array()) {
        return false;
    }
    return std::all_of(j[key].begin(), j[key].end(), check);
}

float FloatAt(const SceneJson& j, const char* key, float otherwise) {
    return j.contains(key) ? j[key].get<float>() : otherwise;
}

// A default whose kind does not fit the type is passed over: an "int" with the default true starts
// at 0. A fractional default for an "int" is cut, 2.7 to 2, and a trigger takes no default at all.
void AddParameter(platform::AnimatorController& controller, const SceneJson& p) {
    const std::string name = p["name"].get<std::string>();
    const SceneJson value = p.value("default", SceneJson());
    switch (static_cast<AnimatorParameterType>(
        IndexIn(kParameterTypes, p.value("type", SceneJson("float"))))) {
    case AnimatorParameterType::Float:
        controller.AddFloat(name, value.is_number() ? value.get<float>() : 0);
        break;
    case AnimatorParameterType::Int:
        controller.AddInt(name, value.is_number() ? value.get<int>() : 0);
        break;
    case AnimatorParameterType::Bool:
        controller.AddBool(name, value.is_boolean() && value.get<bool>());
        break;
    case AnimatorParameterType::Trigger:
        controller.AddTrigger(name);
        break;
    }
}

platform::AnimatorState ReadState(const SceneJson& s) {
    platform::AnimatorState state{s["name"].get<std::string>(), s.value("tag", std::string()),
                                  FloatAt(s, "length", 1), s.value("loop", false)};
    for (const SceneJson& e : s.value("events", SceneJson::array())) {
        state.events.push_back({FloatAt(e, "time", 0), e["call"].get<std::string>()});
    }
    if (s.contains("localScale")) {
        const SceneJson& scale = s["localScale"];
        state.localScale =
            platform::Vec3{scale[0].get<float>(), scale[1].get<float>(), scale[2].get<float>()};
    }
    return state;
}

platform::AnimatorTransition ReadTransition(const SceneJson& t) {
    platform::AnimatorTransition transition;
    transition.from = t.value("from", std::string());
    transition.to = t["to"].get<std::string>();
    for (const SceneJson& c : t.value("when", SceneJson::array())) {
        transition.conditions.push_back({c["parameter"].get<std::string>(),
                                         static_cast<AnimatorConditionMode>(IndexIn(
                                             kConditionModes, c.value("mode", SceneJson("if")))),
                                         FloatAt(c, "threshold", 0)});
    }
    // The presence of the key is itself the flag, so "exitTime": 0 still means that there is an
    // exit time. The 1 below only fills the field when the key is missing.
    transition.hasExitTime = t.contains("exitTime");
    transition.exitTime = FloatAt(t, "exitTime", 1);
    transition.duration = FloatAt(t, "duration", 0);
    transition.canTransitionToSelf = t.value("toSelf", false);
    return transition;
}

SceneJson WriteParameter(const platform::AnimatorParameter& p) {
    SceneJson j = {{"name", p.name}};
    // Float is the type assumed when none is given, so it is not written. A float of 0.5 becomes
    // {"name": ..., "default": 0.5}, and one of 0 has its name alone.
    if (p.type != AnimatorParameterType::Float) {
        j["type"] = kParameterTypes[static_cast<int>(p.type)];
    }
    if (p.type == AnimatorParameterType::Float && p.defaultFloat != 0) {
        j["default"] = FloatValue(p.defaultFloat);
    } else if (p.type == AnimatorParameterType::Int && p.defaultInt != 0) {
        j["default"] = p.defaultInt;
    } else if (p.type == AnimatorParameterType::Bool && p.defaultBool) {
        j["default"] = true;
    }
    return j;
}

SceneJson WriteState(const platform::AnimatorState& s) {
    SceneJson j = {{"name", s.name}};
    if (!s.tag.empty()) {
        j["tag"] = s.tag;
    }
    if (s.length != 1) {
        j["length"] = FloatValue(s.length);
    }
    if (s.loop) {
        j["loop"] = true;
    }
    for (const platform::AnimationEvent& e : s.events) {
        SceneJson event = {{"time", FloatValue(e.time)}, {"call", e.functionName}};
        // Indexing a missing key creates a null, which push_back turns into an array. A state
        // without events therefore gets no "events" key.
        j["events"].push_back(event);
    }
    if (s.localScale) {
        j["localScale"] = SceneValue<platform::Vec3>::Write(*s.localScale);
    }
    return j;
}

SceneJson WriteTransition(const platform::AnimatorTransition& t) {
    SceneJson j;
    if (!t.from.empty()) {
        j["from"] = t.from;
    }
    // Written whatever its value, because CheckTransition requires it.
    j["to"] = t.to;
    for (const platform::AnimatorCondition& c : t.conditions) {
        SceneJson condition = {{"parameter", c.parameter}};
        if (c.mode != AnimatorConditionMode::If) {
            condition["mode"] = kConditionModes[static_cast<int>(c.mode)];
        }
        if (c.threshold != 0) {
            condition["threshold"] = FloatValue(c.threshold);
        }
        j["when"].push_back(condition);
    }
    // Decided by the flag and not by comparison with 1, since leaving the key out would read back
    // as having no exit time.
    if (t.hasExitTime) {
        j["exitTime"] = FloatValue(t.exitTime);
    }
    if (t.duration != 0) {
        j["duration"] = FloatValue(t.duration);
    }
    if (t.canTransitionToSelf) {
        j["toSelf"] = true;
    }
    return j;
}

} // namespace

using ControllerValue = SceneValue<std::shared_ptr<const platform::AnimatorController>>;

// Null stands for no controller. The name and the three lists may each be missing, so {} passes
// and reads as a controller with no name and nothing in it.
bool ControllerValue::Check(const SceneJson& j, const SceneReferences&) {
    return j.is_null() ||
           (HasOnly(j, {"name", "parameters", "states", "transitions"}) && IsStringAt(j, "name") &&
            AllOf(j, "parameters", &CheckParameter) && AllOf(j, "states", &CheckState) &&
            AllOf(j, "transitions", &CheckTransition));
}

void ControllerValue::Read(const SceneJson& j,
                           std::shared_ptr<const platform::AnimatorController>& out,
                           const SceneObjects&) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = j.value("name", std::string());
    for (const SceneJson& p : j.value("parameters", SceneJson::array())) {
        AddParameter(*controller, p);
    }
    for (const SceneJson& s : j.value("states", SceneJson::array())) {
        controller->AddState(ReadState(s));
    }
    for (const SceneJson& t : j.value("transitions", SceneJson::array())) {
        controller->AddTransition(ReadTransition(t));
    }
    // The controller is filled through a non-const pointer and handed over last; from then on the
    // field gives const access only.
    out = std::move(controller);
}

SceneJson ControllerValue::Write(const platform::AnimatorController* controller) {
    if (controller == nullptr) {
        return nullptr;
    }
    SceneJson j = {{"name", controller->name}};
    for (const auto& p : controller->parameters()) {
        // As with events, an empty list leaves no key, while the name is written even when empty.
        j["parameters"].push_back(WriteParameter(p));
    }
    for (const auto& s : controller->states()) {
        j["states"].push_back(WriteState(s));
    }
    for (const auto& t : controller->transitions()) {
        j["transitions"].push_back(WriteTransition(t));
    }
    return j;
}

using ProfileValue = SceneValue<std::shared_ptr<platform::PostProcessProfile>>;

bool ProfileValue::Check(const SceneJson& j, const SceneReferences&) {
    return j.is_null() ||
           (HasOnly(j, {"colorGrading"}) &&
            (!j.contains("colorGrading") || j["colorGrading"] == SceneJson::object()));
}

void ProfileValue::Read(const SceneJson& j, std::shared_ptr<platform::PostProcessProfile>& out,
                        const SceneObjects&) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    // Each read makes a profile of its own, so a later change through one field does not show in
    // another field read from the same JSON.
    out = std::make_shared<platform::PostProcessProfile>();
    if (j.contains("colorGrading")) {
        out->colorGrading = platform::ColorGrading{};
    }
}

SceneJson ProfileValue::Write(const std::shared_ptr<platform::PostProcessProfile>& profile) {
    if (profile == nullptr) {
        return nullptr;
    }
    SceneJson j = SceneJson::object();
    // Only the presence of a grading is recorded, not its values.
    if (profile->colorGrading) {
        j["colorGrading"] = SceneJson::object();
    }
    return j;
}
