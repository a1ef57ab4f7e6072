/*
 * Checks scene JSON, builds a live scene from it, and turns a live scene back into the same JSON
 * and text. Checking gathers problems as JSON pointers with messages, and the text is walked for
 * line numbers only once there is a problem to tell. Building runs the check first and creates
 * nothing if it fails; it then makes objects, components and field values in three passes, so that
 * a value can name something further down the file. Dumping leaves out whatever building would set
 * by default.
 */
#include "content/rooms/SceneFile.h"

#include "platform/error.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

namespace {

// Finds the line of every part of already-parsed JSON by walking its text in step with it.
class LineFinder {
public:
    // Both arguments are held by reference and must outlive the finder. The line starts are
    // gathered once, so each later look-up is a binary search.
    LineFinder(const std::string& text, std::map<std::string, int>& lines)
        : text_(text), lines_(lines) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                lineStarts_.push_back(i + 1);
            }
        }
    }

    // Expects at_ at the value or at space before it, and leaves at_ just past the value.
    // Punctuation is stepped over unchecked, so the text must be the very text j was parsed from,
    // with the members of j in the text's order.
    void Walk(const SceneJson& j, const std::string& pointer) {
        SkipSpace();
        // emplace keeps an entry that is already there. A member's key line went in before this
        // call, so it wins over the line its value starts on; only the root and array items get
        // their line here.
        lines_.emplace(pointer, LineAt(at_));
        if (j.is_object()) {
            ++at_; // '{'
            for (const auto& [key, value] : j.items()) {
                SkipSpace();
                const int line = LineAt(at_);
                SkipString();
                SkipSpace();
                ++at_; // ':'
                // Keys are joined as they are, without JSON Pointer escapes. The checker builds
                // its pointers the same way, so even a key with a slash in it matches.
                const std::string inner = pointer + "/" + key;
                lines_.emplace(inner, line);
                Walk(value, inner);
                SkipSpace();
                ++at_; // ',' or '}'
            }
            // The loop steps over the closing brace after the last member; with no members it
            // never ran, so the brace is stepped over here. Arrays do the same below.
            if (j.empty()) {
                SkipSpace();
                ++at_;
            }
        } else if (j.is_array()) {
            ++at_; // '['
            std::size_t index = 0;
            for (const SceneJson& item : j) {
                Walk(item, pointer + "/" + std::to_string(index++));
                SkipSpace();
                ++at_; // ',' or ']'
            }
            if (j.empty()) {
                SkipSpace();
                ++at_;
            }
        } else if (j.is_string()) {
            SkipString();
        } else {
            // A number, true, false or null has no closing mark, so it ends before a comma,
            // bracket, brace or space, or at the end of the text when it is the whole document.
            while (at_ < text_.size() &&
                   std::string_view(",]} \t\r\n").find(text_[at_]) == std::string_view::npos) {
                ++at_;
            }
        }
    }

private:
    void SkipSpace() {
        while (at_ < text_.size() &&
               std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) {
            ++at_;
        }
    }
    void SkipString() {
        ++at_; // the opening quote
        while (at_ < text_.size() && text_[at_] != '"') {
            at_ += text_[at_] == '\\' ? 2 : 1;
        }
        ++at_;
    }
    int LineAt(std::size_t offset) const {
        return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) -
                                lineStarts_.begin());
    }

    const std::string& text_;
    std::map<std::string, int>& lines_;
    // Starts with 0 because the first line has no newline before it.
    std::vector<std::size_t> lineStarts_{0};
    std::size_t at_ = 0;
};

// The line of the part at the pointer, else of the nearest enclosing part that has one.
int LineOf(const std::map<std::string, int>& lines, std::string pointer) {
    // Cuts the last segment off until an entry is found: "/objects/2/tag" falls back to
    // "/objects/2", then "/objects", then "". A pointer that is not empty must begin with a slash,
    // or rfind finds nothing and erase throws.
    while (true) {
        if (const auto found = lines.find(pointer); found != lines.end()) {
            return found->second;
        }
        if (pointer.empty()) {
            return 1;
        }
        pointer.erase(pointer.rfind('/'));
    }
}

const char* const kObjectKeys[] = {"name",   "parent",   "tag",   "layer",
                                   "active", "position", "scale", "components"};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The file's objects by path, with their components' types, for the check.
class FileReferences final : public SceneReferences {
public:
    // Null means no object has the path; an empty list means an object is there without
    // components. Mismatch tells its two reference messages apart by this.
    const std::vector<const ComponentType*>* TypesAt(std::string_view path) const override {
        const auto found = types_.find(path);
        return found != types_.end() ? &found->second : nullptr;
    }
    // False when the path is already taken; the entry and its types then stay as they are.
    bool Add(const std::string& path) {
        return types_.emplace(path, std::vector<const ComponentType*>{}).second;
    }
    // The type is null when the registry does not know the name in the file. Objects sharing a
    // path share one list.
    void AddType(const std::string& path, const ComponentType* type) {
        types_[path].push_back(type);
    }

private:
    std::map<std::string, std::vector<const ComponentType*>, std::less<>> types_;
};

// Goes through one file once. Its sets and lists fill up during Run, so each check needs a new
// Checker, and the file and registry must outlive it.
class Checker {
public:
    Checker(const SceneFile& file, const ComponentRegistry& registry)
        : file_(file), registry_(registry) {}

    std::vector<std::string> Run() {
        const SceneJson& j = file_.json();
        // The later steps index and iterate "objects", so without that array the check ends here
        // with this one problem.
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
            Problem("", "a scene file is {\"scene\": NAME, \"objects\": [...]}");
            return file_.Problems(found_);
        }
        for (const auto& [key, value] : j.items()) {
            if (key != "scene" && key != "objects") {
                Problem("/" + key, "unknown field " + Quoted(key) + " of the scene");
            }
        }
        // A missing name reads as null, so it fails the same test as a name that is not a string.
        if (!j.value("scene", SceneJson()).is_string()) {
            Problem("", "the scene has no \"scene\" name");
        }
        // The order matters: all paths and types must be known before a component's references are
        // checked, and all references and look-ups must be noted before CheckNeededPaths compares
        // them.
        CollectObjects(j["objects"]);
        CheckComponents(j["objects"]);
        CheckNeededPaths();
        return file_.Problems(found_);
    }

private:
    void Problem(const std::string& pointer, const std::string& message) {
        found_.emplace_back(pointer, message);
    }

    // Works out each object's path and records it with its component types. It goes on after a
    // problem, so one run tells as many as it can.
    void CollectObjects(const SceneJson& objects) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const std::string at = "/objects/" + std::to_string(i);
            const SceneJson& object = objects[i];
            if (!object.is_object() || !object.value("name", SceneJson()).is_string()) {
                Problem(at, "an object needs a \"name\"");
                paths_.emplace_back();
                continue;
            }
            CheckObjectFields(object, at);
            std::string path = object["name"].get<std::string>();
            if (object.contains("parent")) {
                const SceneJson& parent = object["parent"];
                // Only objects already passed are in references_, so a parent further down counts
                // as missing. BuildSceneFile relies on this: it creates objects in file order and
                // needs the parent first. After a bad parent the path stays the bare name.
                if (!parent.is_string() ||
                    references_.TypesAt(parent.get<std::string>()) == nullptr) {
                    Problem(at + "/parent", "the parent must be the path of an earlier object");
                } else {
                    // Parent "Canvas/Panel" and name "Door" give "Canvas/Panel/Door".
                    path = parent.get<std::string>() + "/" + path;
                }
            }
            // A repeated path is no problem by itself, only when a field names it, so it is just
            // noted here. emplace keeps the place of the first repeat, the second object with that
            // path, even if a third follows.
            if (!references_.Add(path)) {
                duplicates_.insert(path);
                duplicateAt_.emplace(path, at);
            }
            // The bare name is kept apart from the path because a look-up may be met by either.
            names_.insert(object["name"].get<std::string>());
            paths_.push_back(path);
            for (const SceneJson& component : object.value("components", SceneJson::array())) {
                const SceneJson type =
                    component.is_object() ? component.value("type", SceneJson()) : SceneJson();
                if (type.is_string()) {
                    references_.AddType(path, registry_.Find(type.get<std::string>()));
                }
            }
        }
    }

    // Tells fields outside kObjectKeys and values of the wrong type. "name" and "parent" pass here
    // without a type test, since CollectObjects tests them itself. A layer must be written as an
    // integer: 3 passes, 3.0 does not.
    void CheckObjectFields(const SceneJson& object, const std::string& at) {
        for (const auto& [key, value] : object.items()) {
            const std::string where = at + "/" + key;
            if (std::find_if(std::begin(kObjectKeys), std::end(kObjectKeys),
                             [&name = key](const char* k) { return name == k; }) ==
                std::end(kObjectKeys)) {
                Problem(where, "unknown field " + Quoted(key) + " of an object");
            } else if ((key == "tag" && !value.is_string()) ||
                       (key == "layer" && !value.is_number_integer()) ||
                       (key == "active" && !value.is_boolean()) ||
                       ((key == "position" || key == "scale") && !IsNumbers(value, 3)) ||
                       (key == "components" && !value.is_array())) {
                Problem(where, "the object's " + Quoted(key) + " has the wrong type");
            }
        }
    }

    void CheckComponents(const SceneJson& objects) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const SceneJson& object = objects[i];
            // Skips what has no component list to go through. An object without a name still gets
            // its components checked.
            if (!object.is_object() || !object.contains("components") ||
                !object["components"].is_array()) {
                continue;
            }
            const SceneJson& components = object["components"];
            for (std::size_t c = 0; c < components.size(); ++c) {
                CheckComponent(components[c], "/objects/" + std::to_string(i) + "/components/" +
                                                  std::to_string(c));
            }
        }
    }

    void CheckComponent(const SceneJson& component, const std::string& at) {
        if (!component.is_object() || !component.value("type", SceneJson()).is_string()) {
            Problem(at, "a component needs a \"type\"");
            return;
        }
        const std::string typeName = component["type"].get<std::string>();
        const ComponentType* type = registry_.Find(typeName);
        // Without a type there are no fields or look-ups to check against, so the rest of the
        // component is left.
        if (type == nullptr) {
            Problem(at + "/type", "unknown component type " + Quoted(typeName));
            return;
        }
        for (const auto& [key, value] : component.items()) {
            if (key == "type") {
                continue;
            }
            const std::string where = at + "/" + key;
            const ComponentField* field = type->FindField(key);
            if (field == nullptr) {
                Problem(where, "unknown field " + Quoted(key) + " of " + typeName);
            } else if (!field->check(value, references_)) {
                Problem(where, Mismatch(typeName, *field, value));
            }
            // Done for a value that failed its check too, so a duplicate path it names is still
            // told.
            NoteReferences(value);
        }
        for (const std::string& name : type->lookups()) {
            // Only noted here and compared in CheckNeededPaths, which tells a failed look-up at
            // the component as a whole, since no single field holds it.
            needed_.push_back({name, at, typeName});
        }
    }

    // Why a value does not fit: a reference to nothing, or the wrong kind of value.
    std::string Mismatch(const std::string& typeName, const ComponentField& field,
                         const SceneJson& value) const {
        const std::string what = typeName + "." + field.name;
        // Only a string given to a field whose kind mentions a path can be a failed reference.
        // Anything else, such as a number or a list in that field, gets the general message at the
        // end.
        if (value.is_string() && field.kind.find("path") != std::string::npos) {
            const std::string path = value.get<std::string>();
            if (references_.TypesAt(path) == nullptr) {
                return what + " refers to no object: " + Quoted(path);
            }
            return what + " refers to " + Quoted(path) + ", which has no component of its type";
        }
        return what + " must be " + field.kind;
    }

    // Paths a value names, so a duplicate path it names can be reported.
    void NoteReferences(const SceneJson& value) {
        // Takes strings at any depth, whether or not they are meant as paths. They are only
        // compared with duplicate paths, so other text has no effect. Iterating an object gives
        // its values, not its keys.
        if (value.is_string()) {
            referenced_.insert(value.get<std::string>());
        } else if (value.is_array() || value.is_object()) {
            for (const SceneJson& item : value) {
                NoteReferences(item);
            }
        }
    }

    void CheckNeededPaths() {
        for (const std::string& path : duplicates_) {
            if (referenced_.contains(path)) {
                Problem(duplicateAt_.at(path),
                        "two objects have the path " + Quoted(path) + ", which a field names");
            }
        }
        for (const Needed& needed : needed_) {
            // A look-up is met by an object with that bare name anywhere in the tree, or by one
            // whose full path is that string.
            if (!names_.contains(needed.name) && references_.TypesAt(needed.name) == nullptr) {
                Problem(needed.at, needed.type + " looks up " + Quoted(needed.name) +
                                       ", which the scene lacks");
            }
        }
    }

    struct Needed {
        std::string name;
        std::string at;
        std::string type;
    };

    const SceneFile& file_;
    const ComponentRegistry& registry_;
    FileReferences references_;
    std::vector<std::string> paths_;
    std::set<std::string> names_;
    std::set<std::string> duplicates_;
    std::map<std::string, std::string> duplicateAt_;
    std::set<std::string> referenced_;
    std::vector<Needed> needed_;
    // Each problem's JSON pointer and message, told with its line at the end.
    std::vector<std::pair<std::string, std::string>> found_;
};

// The counterpart of FileReferences while building: it resolves paths to live objects. It holds
// plain pointers and does not own the objects.
class BuiltObjects final : public SceneObjects {
public:
    explicit BuiltObjects(const ComponentRegistry& registry) : registry_(registry) {}

    platform::GameObject* ObjectAt(std::string_view path) const override {
        const auto found = objects_.find(path);
        return found != objects_.end() ? found->second : nullptr;
    }
    const ComponentType* TypeNamed(std::string_view name) const override {
        return registry_.Find(name);
    }
    void Add(const std::string& path, platform::GameObject& object) {
        // The first object at a path stays the one found by it; a later one with the same path is
        // still built but cannot be reached here. The check has made sure that no field value
        // names such a path.
        objects_.emplace(path, &object);
    }

private:
    const ComponentRegistry& registry_;
    std::map<std::string, platform::GameObject*, std::less<>> objects_;
};

// Expects an entry that passed the check, so values are read without testing their types, and
// expects the parent to have been added to objects already. Without "parent" the object is created
// with a null parent.
platform::GameObject& CreateObject(platform::Scene& scene, const SceneJson& entry,
                                   BuiltObjects& objects) {
    platform::GameObject* parent =
        entry.contains("parent") ? objects.ObjectAt(entry["parent"].get<std::string>()) : nullptr;
    platform::GameObject& object = scene.CreateObject(entry["name"].get<std::string>(), parent);
    if (entry.contains("tag")) {
        object.SetTag(entry["tag"].get<std::string>());
    }
    object.layer = entry.value("layer", 0);
    platform::Transform& transform = object.transform();
    if (entry.contains("position")) {
        SceneValue<platform::Vec3>::Read(entry["position"], transform.localPosition, objects);
    }
    if (entry.contains("scale")) {
        SceneValue<platform::Vec3>::Read(entry["scale"], transform.localScale, objects);
    }
    if (!entry.value("active", true)) {
        object.SetActive(false);
    }
    // Registered under its path in the scene, which must equal the path the file uses for children
    // and references to find it.
    objects.Add(PathOf(object), object);
    return object;
}

SceneJson DumpComponent(const platform::Component& component, const ComponentType& type) {
    SceneJson j = {{"type", type.name()}};
    for (const ComponentField& field : type.fields()) {
        // A field without a writer is looked up among the component's bound events instead, and is
        // left out when there are none.
        if (field.write == nullptr) {
            if (const SceneJson* bindings = BoundEvents(component, field.name)) {
                j[field.name] = *bindings;
            }
            continue;
        }
        SceneJson value = field.write(component);
        // Compares the written JSON rather than the members, so a field is left out just when its
        // file form equals that of the type's prototype.
        if (value != field.write(type.prototype())) {
            j[field.name] = std::move(value);
        }
    }
    return j;
}

// Leaves out the values CreateObject falls back on: layer 0, active, position zero and scale one.
// A default changed in one of the two must be changed in the other, or a dumped scene builds
// differently.
SceneJson DumpObject(const platform::GameObject& object, const ComponentRegistry& registry) {
    SceneJson j = {{"name", object.name}};
    if (const platform::Transform* parent = object.transform().parent()) {
        j["parent"] = PathOf(parent->gameObject());
    }
    if (!object.tag().empty() && object.tag() != "Untagged") {
        j["tag"] = object.tag();
    }
    if (object.layer != 0) {
        j["layer"] = object.layer;
    }
    if (!object.activeSelf()) {
        j["active"] = false;
    }
    const platform::Transform& transform = object.transform();
    if (transform.localPosition != platform::Vec3{}) {
        j["position"] = SceneValue<platform::Vec3>::Write(transform.localPosition);
    }
    if (transform.localScale != platform::Vec3::One()) {
        j["scale"] = SceneValue<platform::Vec3>::Write(transform.localScale);
    }
    for (const auto& component : object.components()) {
        const ComponentType* type = registry.TypeOf(*component);
        // DumpScene has already refused such scenes with a full list of types; this test keeps the
        // dereference below valid for any other caller.
        if (type == nullptr) {
            throw platform::GameError("\"" + PathOf(object) +
                                      "\" has a component of a type no scene file may name");
        }
        // The first push_back turns the new null entry into an array, so an object without
        // components gets no "components" key.
        j["components"].push_back(DumpComponent(*component, *type));
    }
    return j;
}

std::string TypeNameOf(const platform::Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it must be released with free and not delete.
    // When it fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

// True for up to four numbers: [0, 1.5, 2] stays on one line, five numbers get a line each.
bool IsShortList(const SceneJson& j) {
    return j.is_array() && j.size() <= 4 &&
           std::all_of(j.begin(), j.end(), [](const SceneJson& item) { return item.is_number(); });
}

// Appends the value at the current end of out without indenting its first line, as the caller has
// written the indent or key before it. At depth 1, members are indented by four spaces and the
// closing bracket by two.
void WriteText(const SceneJson& j, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const std::string closing(static_cast<std::size_t>(depth) * 2, ' ');
    // An object with one plain member stays on one line, such as a component that has only its
    // type.
    if (j.is_object() && j.size() == 1 && j.begin()->is_primitive()) {
        out += "{" + SceneJson(j.begin().key()).dump() + ": " + j.begin()->dump() + "}";
    } else if (j.is_object() && !j.empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, value] : j.items()) {
            // Dumping the key as JSON adds the quotes and escapes what needs it.
            out += (first ? "" : ",\n") + indent + SceneJson(key).dump() + ": ";
            WriteText(value, depth + 1, out);
            first = false;
        }
        out += "\n" + closing + "}";
    } else if (j.is_array() && !j.empty() && !IsShortList(j)) {
        out += "[\n";
        bool first = true;
        for (const SceneJson& item : j) {
            out += (first ? "" : ",\n") + indent;
            WriteText(item, depth + 1, out);
            first = false;
        }
        out += "\n" + closing + "]";
    } else {
        // Plain values, empty objects and arrays, and short number lists end up here. The strict
        // handler throws on a string that is not valid UTF-8 instead of altering it.
        out += j.dump(-1, ' ', false, SceneJson::error_handler_t::strict);
        if (j.is_array()) {
            // One line, with a space after each comma.
            std::string spaced;
            // The last '[' in out opens the list just written, because a short list holds only
            // numbers, which also means that each comma in it is a separator. [1,2,3] becomes [1,
            // 2, 3].
            for (char c : out.substr(out.rfind('['))) {
                spaced += c;
                if (c == ',') {
                    spaced += ' ';
                }
            }
            out.replace(out.rfind('['), std::string::npos, spaced);
        }
    }
}

} // namespace

SceneFile SceneFile::Parse(const std::string& text, std::string source) {
    SceneFile file;
    file.source_ = std::move(source);
    try {
        file.json_ = SceneJson::parse(text);
    } catch (const SceneJson::parse_error& error) {
        const std::size_t upTo = std::min<std::size_t>(error.byte, text.size());
        const auto line =
            1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
        throw platform::GameError(file.source_ + ":" + std::to_string(line) +
                                  ": not JSON: " + error.what());
    }
    // Kept unchanged beside the JSON, because the parsed values carry no positions and Problems
    // has to walk the text for them.
    file.text_ = text;
    return file;
}

SceneFile SceneFile::Load(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are in the file, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw platform::GameError(path.string() + ": cannot be read");
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(text, path.string());
}

std::vector<std::string>
SceneFile::Problems(const std::vector<std::pair<std::string, std::string>>& found) const {
    std::vector<std::string> told;
    // A file without problems is never walked for lines.
    if (found.empty()) {
        return told;
    }
    std::map<std::string, int> lines;
    LineFinder(text_, lines).Walk(json_, "");
    for (const auto& [pointer, message] : found) {
        told.push_back(source_ + ":" + std::to_string(LineOf(lines, pointer)) + ": " + message);
    }
    return told;
}

std::vector<std::string> CheckSceneFile(const SceneFile& file, const ComponentRegistry& registry) {
    return Checker(file, registry).Run();
}

void BuildSceneFile(platform::Scene& scene, const SceneFile& file,
                    const ComponentRegistry& registry) {
    // Checked before anything is created, so a bad file leaves the scene untouched. The steps
    // below rely on the check and use types and fields without testing for null.
    const std::vector<std::string> problems = CheckSceneFile(file, registry);
    if (!problems.empty()) {
        std::string message = problems.front();
        if (problems.size() > 1) {
            // Three problems are told as the first one followed by "(and 2 more)".
            message += " (and " + std::to_string(problems.size() - 1) + " more)";
        }
        throw platform::GameError(message);
    }
    BuiltObjects objects(registry);
    const SceneJson& entries = file.json()["objects"];
    // Runs parallel to entries, so components reach their object by index and not by path, which
    // two objects may share.
    std::vector<platform::GameObject*> created;
    for (const SceneJson& entry : entries) {
        created.push_back(&CreateObject(scene, entry, objects));
    }
    // The JSON pointers point into the file's own JSON, which stays unchanged during the build.
    std::vector<std::pair<platform::Component*, const SceneJson*>> components;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].contains("components")) {
            continue;
        }
        for (const SceneJson& entry : entries[i]["components"]) {
            const ComponentType* type = registry.Find(entry["type"].get<std::string>());
            components.emplace_back(&type->AddTo(*created[i]), &entry);
        }
    }
    // Starts only when every component exists, so that a value can refer to a component of a later
    // object.
    for (const auto& [component, entry] : components) {
        const ComponentType* type = registry.Find((*entry)["type"].get<std::string>());
        for (const auto& [key, value] : entry->items()) {
            if (key != "type") {
                type->FindField(key)->read(*component, value, objects);
            }
        }
    }
}

SceneJson DumpScene(const platform::Scene& scene, const ComponentRegistry& registry) {
    SceneJson j = {{"scene", scene.name()}, {"objects", SceneJson::array()}};
    // Gathered over the whole scene before anything is dumped, so the error names every such type,
    // once each and in sorted order.
    std::set<std::string> unregistered;
    for (const auto& object : scene.objects()) {
        for (const auto& component : object->components()) {
            if (registry.TypeOf(*component) == nullptr) {
                unregistered.insert(TypeNameOf(*component));
            }
        }
    }
    if (!unregistered.empty()) {
        std::string names;
        for (const std::string& name : unregistered) {
            names += (names.empty() ? "" : ", ") + name;
        }
        throw platform::GameError("the scene has components of types no scene file may name: " +
                                  names);
    }
    // Objects keep the scene's order. To build from the result, each parent has to come before its
    // children.
    for (const auto& object : scene.objects()) {
        j["objects"].push_back(DumpObject(*object, registry));
    }
    return j;
}

std::string SceneFileText(const SceneJson& json) {
    std::string out;
    WriteText(json, 0, out);
    return out + "\n";
}
