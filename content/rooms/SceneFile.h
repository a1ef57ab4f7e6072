#pragma once

#include "content/rooms/ComponentRegistry.h"
#include "content/rooms/SceneValues.h"
#include "platform/scene.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A scene file as read: its JSON in the file's order and its text, so problems are told as
// "FILE:LINE: message".
class SceneFile {
public:
    // Parses the text; throws platform::GameError "SOURCE:LINE: message" when it is not JSON.
    static SceneFile Parse(const std::string& text, std::string source);
    // Reads and parses a file; throws platform::GameError when it cannot be read or parsed.
    static SceneFile Load(const std::filesystem::path& path);

    const std::string& source() const { return source_; }
    const SceneJson& json() const { return json_; }
    // "SOURCE:LINE: message" for each (JSON pointer, message) found, in order: the line of the
    // part at the pointer ("/objects/2/components/0/rect"), else of the nearest enclosing part
    // that has one. The lines are found here, once, as only a file with problems needs them.
    std::vector<std::string>
    Problems(const std::vector<std::pair<std::string, std::string>>& found) const;

private:
    std::string source_;
    std::string text_;
    SceneJson json_;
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
