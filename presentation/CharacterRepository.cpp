/*
 * Looks a character up by code, position or identity and returns its portrait; a failed lookup
 * gives an empty string, as does a null entry at the index asked for.
 */
#include "presentation/CharacterRepository.h"

#include <algorithm>

namespace {
std::string ImageOf(const Character* character) {
    return character != nullptr ? character->image : std::string();
}
} // namespace

std::string CharacterRepository::GetCharacterSprite(std::string_view serial) const {
    const auto found = std::find_if(characters.begin(), characters.end(),
                                    [serial](const auto& c) { return c && c->serial == serial; });
    return found != characters.end() ? ImageOf(found->get()) : std::string();
}

std::string CharacterRepository::GetCharacterSprite(int index) const {
    // With three characters, 0 to 2 are valid, while -1 and 3 give no portrait.
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size()) {
        return {};
    }
    return ImageOf(characters[static_cast<std::size_t>(index)].get());
}

std::string CharacterRepository::GetCharacterSprite(const Character& info) const {
    // Compares addresses, not contents, so a copy of a listed character finds nothing.
    const auto found = std::find_if(characters.begin(), characters.end(),
                                    [&info](const auto& c) { return c.get() == &info; });
    return found != characters.end() ? ImageOf(found->get()) : std::string();
}
