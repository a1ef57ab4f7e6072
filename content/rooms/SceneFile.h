#pragma once

#include "content/rooms/ComponentRegistry.h"
#include "content/rooms/SceneValues.h"
#include "platform/scene.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A scene file as read: its JSON in the file's order and the line each part starts on, so
// problems are told as "FILE:LINE: message".
class SceneFile {
public:
    // Parses the text; throws platform::GameError "SOURCE:LINE: message" when it is not JSON.
    static SceneFile Parse(const std::string& text, std::string source);
    // Reads and parses a file; throws platform::GameError when it cannot be read or parsed.
    static SceneFile Load(const std::filesystem::path& path);

    const std::string& source() const { return source_; }
    const SceneJson& json() const { return json_; }
    // The line of the part at a JSON pointer ("/objects/2/components/0/rect"), else of the
    // nearest enclosing part that has one.
    int LineOf(std::string pointer) const;
    // "SOURCE:LINE: message" for the part at the pointer.
    std::string Problem(const std::string& pointer, const std::string& message) const;

private:
    std::string source_;
    SceneJson json_;
    std::map<std::string, int> lines_;
};

// Every problem that keeps the file from building as written, each "FILE:LINE: message":
// unknown types and fields, values of the wrong type, references to no object, duplicate paths
// that a reference or look-up names, and objects a component looks up that the scene lacks.
std::vector<std::string> CheckSceneFile(const SceneFile& file, const ComponentRegistry& registry);

// Creates the file's objects in order, then their components, then sets the fields (so a field
// may refer to any object of the file). Throws platform::GameError with the check's problems
// when there are any.
void BuildSceneFile(platform::Scene& scene, const SceneFile& file,
                    const ComponentRegistry& registry);

// The built scene in the scene-file form: fields equal to a new component's left out.
// Throws platform::GameError for a component of an unregistered type.
SceneJson DumpScene(const platform::Scene& scene, const ComponentRegistry& registry);

// The text of a scene file: one key per line, short lists of numbers on one line.
std::string SceneFileText(const SceneJson& json);
