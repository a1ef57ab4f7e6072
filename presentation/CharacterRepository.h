#pragma once

#include "platform/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A speaker of the subtitles: its code, its name and its portrait.
struct Character {
    std::string serial;
    std::string characterName;
    std::string image;
};

// The speakers of the subtitles, on the subtitle container. A portrait of "" is none.
class CharacterRepository : public platform::Component {
public:
    std::vector<std::shared_ptr<const Character>> characters;

    // The portrait of the first character with exactly that code, or none.
    std::string GetCharacterSprite(std::string_view serial) const;
    // The portrait of the character at that index, or none outside the list.
    std::string GetCharacterSprite(int index) const;
    // The portrait of that very character when it is in the list, or none.
    std::string GetCharacterSprite(const Character& info) const;
};
