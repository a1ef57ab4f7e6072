/*
 * Finds the running program through Linux's /proc/self/exe link; if the link cannot be read or no
 * folder lies beside the program, the source-tree path is returned unchecked.
 */
#include "content/rooms/SceneFolder.h"

#include <system_error>

std::filesystem::path SceneFolder(std::string_view episode) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = program.parent_path() / "scenes" / episode;
        if (std::filesystem::is_directory(beside, error)) {
            return beside;
        }
    }
    return std::filesystem::path(TARROWDEN_SOURCE_DIR) / "content" / episode / "scenes";
}
