/*
 * Defines how a component's field of each supported type is checked in a scene file, read into the
 * built component and written back for a dump. The primary template is only declared, so using a
 * field type that has no specialisation fails to compile. Codecs nest: a list or array hands each
 * element to the codec of its element type, and a weak reference goes through the codec of the
 * plain pointer. Check sees paths and component types through SceneReferences, as it runs before
 * there are objects to point to, while Read gets real objects from SceneObjects. Read relies on
 * Check having passed.
 */
#pragma once

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/geometry.h"
#include "platform/object.h"
#include "platform/postfx.h"
#include "platform/skeleton.h"
#include "platform/video.h"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

using SceneJson = nlohmann::ordered_json;

// Declared only, since the codecs handle it by pointer and reference. Its members are used in
// IsPrototypeOf, which is defined out of line so that this header need not include the registry.
class ComponentType;

// What a field's value may refer to while a scene file is checked: the file's objects (by path,
// "Canvas/LoadButton") and the types of their components.
class SceneReferences {
public:
    virtual ~SceneReferences() = default;
    // The registered types of the components of the object at that path, in order; null when no
    // object has that path.
    virtual const std::vector<const ComponentType*>* TypesAt(std::string_view path) const = 0;
};

// What a field's value refers to while a scene is built: the objects made so far, by path.
class SceneObjects {
public:
    virtual ~SceneObjects() = default;
    // The component codec allows for a null result and then leaves its field null.
    virtual platform::GameObject* ObjectAt(std::string_view path) const = 0;
    // The registered type of that name, or null.
    virtual const ComponentType* TypeNamed(std::string_view name) const = 0;
};

// Names an object of a built scene by its path, for a dump.
std::string PathOf(const platform::GameObject& object);

// A float written as its shortest decimal form (0.3f as 0.3), and read back to the same float.
SceneJson FloatValue(float value);

// Runs the given test on the type's prototype component, which answers "would an object with this
// type hold a T?" before any such object is built. The test comes as a plain function pointer so
// that a template can pass its own cast to this ordinary function.
bool IsPrototypeOf(const ComponentType& type, bool (*isA)(const platform::Component&));

// The codec of one field type: its name in messages, a check against the file, a read into the
// built component and a write for a dump. A value that passed Check reads without error.
template <class T, class = void> struct SceneValue;

template <> struct SceneValue<float> {
    static constexpr const char* kind = "a number";
    // Takes whole and fractional numbers alike, so 2 and 2.0 both pass for a float field.
    static bool Check(const SceneJson& j, const SceneReferences&) { return j.is_number(); }
    static void Read(const SceneJson& j, float& out, const SceneObjects&) { out = j.get<float>(); }
    static SceneJson Write(float value) { return FloatValue(value); }
};

template <> struct SceneValue<double> {
    static constexpr const char* kind = "a number";
    static bool Check(const SceneJson& j, const SceneReferences&) { return j.is_number(); }
    static void Read(const SceneJson& j, double& out, const SceneObjects&) {
        out = j.get<double>();
    }
    // Goes out unchanged: unlike a float, a double needs no detour through its shortest decimal
    // form, as JSON numbers are held as doubles already.
    static SceneJson Write(double value) { return value; }
};

template <> struct SceneValue<int> {
    static constexpr const char* kind = "a whole number";
    // Tests how the number is written, not its value: 2 passes, but 2.0 is held as floating-point
    // and fails.
    static bool Check(const SceneJson& j, const SceneReferences&) { return j.is_number_integer(); }
    static void Read(const SceneJson& j, int& out, const SceneObjects&) { out = j.get<int>(); }
    static SceneJson Write(int value) { return value; }
};

template <> struct SceneValue<bool> {
    static constexpr const char* kind = "true or false";
    // Only true and false pass; 0 and 1 are numbers and are refused.
    static bool Check(const SceneJson& j, const SceneReferences&) { return j.is_boolean(); }
    static void Read(const SceneJson& j, bool& out, const SceneObjects&) { out = j.get<bool>(); }
    static SceneJson Write(bool value) { return value; }
};

template <> struct SceneValue<std::string> {
    static constexpr const char* kind = "a string";
    // Null is not a string, so an empty text has to be written as "".
    static bool Check(const SceneJson& j, const SceneReferences&) { return j.is_string(); }
    static void Read(const SceneJson& j, std::string& out, const SceneObjects&) {
        out = j.get<std::string>();
    }
    static SceneJson Write(const std::string& value) { return value; }
};

// Fixed-length lists of numbers: [x, y], [x, y, z], [x, y, width, height], [r, g, b, a].
bool IsNumbers(const SceneJson& j, std::size_t count);

template <> struct SceneValue<platform::Vec2> {
    static constexpr const char* kind = "[x, y]";
    static bool Check(const SceneJson& j, const SceneReferences&) { return IsNumbers(j, 2); }
    static void Read(const SceneJson& j, platform::Vec2& out, const SceneObjects&) {
        // Indexes without a test, which is sound only after Check has found exactly two numbers;
        // reading past the end of a const array is undefined.
        out = {j[0].get<float>(), j[1].get<float>()};
    }
    // The braces build a JSON array. They would make an object only if each element were itself a
    // pair that starts with a string, which a number is not.
    static SceneJson Write(platform::Vec2 v) { return {FloatValue(v.x), FloatValue(v.y)}; }
};

template <> struct SceneValue<platform::Vec3> {
    static constexpr const char* kind = "[x, y, z]";
    static bool Check(const SceneJson& j, const SceneReferences&) { return IsNumbers(j, 3); }
    static void Read(const SceneJson& j, platform::Vec3& out, const SceneObjects&) {
        // The order x, y, z is the whole format, as there are no keys to tell the numbers apart.
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
    static SceneJson Write(platform::Vec3 v) {
        return {FloatValue(v.x), FloatValue(v.y), FloatValue(v.z)};
    }
};

template <> struct SceneValue<platform::Rect> {
    static constexpr const char* kind = "[x, y, width, height]";
    static bool Check(const SceneJson& j, const SceneReferences&) { return IsNumbers(j, 4); }
    static void Read(const SceneJson& j, platform::Rect& out, const SceneObjects&) {
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }
    static SceneJson Write(platform::Rect r) {
        // Width and height are written as sizes, not as a far corner: [10, 20, 30, 40] is a
        // rectangle 30 wide and 40 high.
        return {FloatValue(r.x), FloatValue(r.y), FloatValue(r.width), FloatValue(r.height)};
    }
};

template <> struct SceneValue<platform::Color> {
    static constexpr const char* kind = "[r, g, b, a]";
    // Alpha cannot be left out, so [1, 1, 1] fails.
    static bool Check(const SceneJson& j, const SceneReferences&) { return IsNumbers(j, 4); }
    static void Read(const SceneJson& j, platform::Color& out, const SceneObjects&) {
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    }
    static SceneJson Write(platform::Color c) {
        return {FloatValue(c.r), FloatValue(c.g), FloatValue(c.b), FloatValue(c.a)};
    }
};

// A reference to an object: its path, or null.
template <> struct SceneValue<platform::GameObject*> {
    static constexpr const char* kind = "the path of an object of the scene, or null";
    static bool Check(const SceneJson& j, const SceneReferences& refs) {
        // The path is only looked up once j is known to be a string, since get would throw on
        // another kind. A null list means that the object does not exist, while an empty one would
        // still be a valid target.
        return j.is_null() || (j.is_string() && refs.TypesAt(j.get<std::string>()) != nullptr);
    }
    static void Read(const SceneJson& j, platform::GameObject*& out, const SceneObjects& objects) {
        // Looks among the objects made so far, so the target has to exist before a field that
        // refers to it is read.
        out = j.is_null() ? nullptr : objects.ObjectAt(j.get<std::string>());
    }
    static SceneJson Write(const platform::GameObject* object) {
        return object != nullptr ? SceneJson(PathOf(*object)) : SceneJson(nullptr);
    }
};

// A reference to a component: the path of its object, which holds one of that type (the first
// is meant), or null.
template <class T>
struct SceneValue<T*, std::enable_if_t<std::is_base_of_v<platform::Component, T>>> {
    static constexpr const char* kind = "the path of an object with a component of the type";
    // dynamic_cast also accepts classes derived from T, so a field of a base type may point to an
    // object that holds a derived component. Being static, the test can be passed as a plain
    // function pointer.
    static bool IsA(const platform::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
    static bool Check(const SceneJson& j, const SceneReferences& refs) {
        if (j.is_null()) {
            return true;
        }
        // A value that is neither null nor a string takes the same way out as an unknown path:
        // types stays null and the check fails.
        const auto* types = j.is_string() ? refs.TypesAt(j.get<std::string>()) : nullptr;
        if (types == nullptr) {
            return false;
        }
        for (const ComponentType* type : *types) {
            // An entry in the list may be null and is passed over; one fitting type among the rest
            // is enough.
            if (type != nullptr && IsPrototypeOf(*type, &IsA)) {
                return true;
            }
        }
        return false;
    }
    static void Read(const SceneJson& j, T*& out, const SceneObjects& objects) {
        platform::GameObject* object =
            j.is_null() ? nullptr : objects.ObjectAt(j.get<std::string>());
        // Check looked at registered types and this looks at the real object, so a component that
        // is not on the object yet leaves the field null.
        out = object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    static SceneJson Write(const T* component) {
        return component != nullptr ? SceneJson(PathOf(component->gameObject()))
                                    : SceneJson(nullptr);
    }
};

// Adds no format of its own: the JSON is the same path or null as for T*, so a field can change
// between the two without any change to scene files.
template <class T> struct SceneValue<platform::Weak<T>> {
    static constexpr const char* kind = SceneValue<T*>::kind;
    static bool Check(const SceneJson& j, const SceneReferences& refs) {
        return SceneValue<T*>::Check(j, refs);
    }
    static void Read(const SceneJson& j, platform::Weak<T>& out, const SceneObjects& objects) {
        // The pointer codec needs a T*& to write to, which a Weak cannot give, so the result
        // passes through a local.
        T* target = nullptr;
        SceneValue<T*>::Read(j, target, objects);
        out = target;
    }
    static SceneJson Write(const platform::Weak<T>& value) {
        // When get() gives null, the reference is written as null.
        return SceneValue<T*>::Write(value.get());
    }
};

template <class T> struct SceneValue<std::vector<T>> {
    static constexpr const char* kind = "a list";
    static bool Check(const SceneJson& j, const SceneReferences& refs) {
        if (!j.is_array()) {
            return false;
        }
        for (const SceneJson& item : j) {
            // The first bad element fails the list, and an empty list passes.
            if (!SceneValue<T>::Check(item, refs)) {
                return false;
            }
        }
        return true;
    }
    static void Read(const SceneJson& j, std::vector<T>& out, const SceneObjects& objects) {
        // The file's list replaces what the component's constructor put there and is not added to
        // it.
        out.clear();
        for (const SceneJson& item : j) {
            // The element is made first, with T's default value, and then read in place, so T must
            // be default-constructible. Parts that its codec leaves alone keep their defaults.
            SceneValue<T>::Read(item, out.emplace_back(), objects);
        }
    }
    static SceneJson Write(const std::vector<T>& values) {
        // Starting from an array and not from a plain SceneJson makes an empty vector come out as
        // [] instead of null, which Check would refuse.
        SceneJson list = SceneJson::array();
        for (const T& value : values) {
            list.push_back(SceneValue<T>::Write(value));
        }
        return list;
    }
};

template <class T, std::size_t N> struct SceneValue<std::array<T, N>> {
    static constexpr const char* kind = "a list of fixed length";
    static bool Check(const SceneJson& j, const SceneReferences& refs) {
        // The length is compared before the elements, and Read depends on it, as it indexes up to
        // N without looking at the size.
        return j.is_array() && j.size() == N && SceneValue<std::vector<T>>::Check(j, refs);
    }
    static void Read(const SceneJson& j, std::array<T, N>& out, const SceneObjects& objects) {
        for (std::size_t i = 0; i < N; ++i) {
            SceneValue<T>::Read(j[i], out[i], objects);
        }
    }
    static SceneJson Write(const std::array<T, N>& values) {
        // Copies the elements into a vector to reuse its writer, so T must be copyable.
        return SceneValue<std::vector<T>>::Write(std::vector<T>(values.begin(), values.end()));
    }
};

// An animator controller asset, written out whole: its parameters, states and transitions.
template <> struct SceneValue<std::shared_ptr<const platform::AnimatorController>> {
    static constexpr const char* kind = "an animator controller";
    static bool Check(const SceneJson& j, const SceneReferences&);
    static void Read(const SceneJson& j, std::shared_ptr<const platform::AnimatorController>& out,
                     const SceneObjects&);
    // Takes a plain pointer so that a caller without a shared_ptr can dump a controller too; the
    // overload below only unwraps and forwards.
    static SceneJson Write(const platform::AnimatorController* controller);
    static SceneJson Write(const std::shared_ptr<const platform::AnimatorController>& controller) {
        return Write(controller.get());
    }
};

// A clip, of sound or video: {"name": ..., "length": seconds}, or null.
template <class Clip> struct ClipValue {
    static constexpr const char* kind = "a clip {name, length}";
    static bool Check(const SceneJson& j, const SceneReferences&) {
        // The name is required: a missing one is replaced by null, which is not a string. A
        // missing length counts as 0. The size limit turns away a third key.
        return j.is_null() ||
               (j.is_object() && j.size() <= 2 && j.value("name", SceneJson()).is_string() &&
                j.value("length", SceneJson(0)).is_number());
    }
    static void Read(const SceneJson& j, std::shared_ptr<const Clip>& out, const SceneObjects&) {
        // Makes a new clip at each read, so two fields that name the same clip hold equal but
        // separate objects and must not be compared by pointer.
        out = j.is_null() ? nullptr
                          : std::make_shared<const Clip>(
                                Clip{j["name"].get<std::string>(), j.value("length", 0.0)});
    }
    static SceneJson Write(const std::shared_ptr<const Clip>& clip) {
        // The length is written even when it is 0, although reading would fill that in.
        return clip == nullptr ? SceneJson(nullptr)
                               : SceneJson({{"name", clip->name}, {"length", clip->length}});
    }
};
template <>
struct SceneValue<std::shared_ptr<const platform::VideoClip>> : ClipValue<platform::VideoClip> {};
template <>
struct SceneValue<std::shared_ptr<const platform::AudioClip>> : ClipValue<platform::AudioClip> {};

// A post-processing profile: {} or {"colorGrading": {}} (the neutral grading).
template <> struct SceneValue<std::shared_ptr<platform::PostProcessProfile>> {
    static constexpr const char* kind = "a post-processing profile";
    static bool Check(const SceneJson& j, const SceneReferences&);
    static void Read(const SceneJson& j, std::shared_ptr<platform::PostProcessProfile>& out,
                     const SceneObjects&);
    static SceneJson Write(const std::shared_ptr<platform::PostProcessProfile>& profile);
};

// A skeleton's slot: {"name": ..., "attachment": ..., "color": [r, g, b, a]}.
template <> struct SceneValue<platform::SkeletonSlot> {
    static constexpr const char* kind = "a slot {name, attachment, color}";
    static bool Check(const SceneJson& j, const SceneReferences& refs) {
        // Only the name is required. The attachment may be missing and then reads as an empty
        // string, but null fails, as does a null color.
        return j.is_object() && j.value("name", SceneJson()).is_string() &&
               j.value("attachment", SceneJson("")).is_string() &&
               (!j.contains("color") || SceneValue<platform::Color>::Check(j["color"], refs));
    }
    static void Read(const SceneJson& j, platform::SkeletonSlot& out, const SceneObjects& objects) {
        out.name = j["name"].get<std::string>();
        out.attachment = j.value("attachment", std::string());
        // Without the key the slot keeps the color it had, which in a list is that of a newly made
        // slot. Write leaves the color out when it equals Color{}, so the two agree only as long
        // as a new slot starts with that value.
        if (j.contains("color")) {
            SceneValue<platform::Color>::Read(j["color"], out.color, objects);
        }
    }
    static SceneJson Write(const platform::SkeletonSlot& slot) {
        SceneJson j = {{"name", slot.name}, {"attachment", slot.attachment}};
        if (slot.color != platform::Color{}) {
            j["color"] = SceneValue<platform::Color>::Write(slot.color);
        }
        return j;
    }
};

// Enumerations are written as their number.
template <class T> struct SceneValue<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr const char* kind = "a whole number (an enumeration)";
    // A number says nothing about the enumerator's name, so renumbering an enumeration changes the
    // meaning of scene files already written.
    static bool Check(const SceneJson& j, const SceneReferences&) { return j.is_number_integer(); }
    static void Read(const SceneJson& j, T& out, const SceneObjects&) {
        out = static_cast<T>(j.get<int>());
    }
    static SceneJson Write(T value) { return static_cast<int>(value); }
};
