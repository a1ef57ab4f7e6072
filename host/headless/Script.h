#pragma once

#include "host/headless/ScriptCommand.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// An input script: the commands of a file, checked whole before the run starts.
class Script {
public:
    // An empty script.
    Script() = default;
    // Parses script text; throws StartupError "SOURCE:LINE: message" at the first bad line or
    // one longer than 4096 bytes. The message quotes at most 200 bytes of the line.
    static Script Parse(std::string_view text, std::string source);
    // Reads and parses a regular file of at most 4 MiB (a FIFO or a device is refused without
    // waiting); throws StartupError, told under the program's name, when it cannot be read whole
    // or has a bad line.
    static Script Load(const std::filesystem::path& path, std::string_view program = "tarrowden");

    // The name errors and failures are reported under: the file as given.
    const std::string& source() const { return source_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::string source_;
    std::vector<ScriptCommand> commands_;
};
