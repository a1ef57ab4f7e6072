#pragma once

#include <initializer_list>
#include <string_view>

// One subtitle line as the episode writes it: the Persian text as written (shaped when shown).
struct EpisodeLine {
    int index = 0;
    std::string_view en;
    std::string_view fa;
    float seconds = 0;
    // Speaker code; empty keeps the portrait shown.
    std::string_view speaker;
};

// Shows the lines as one skippable sequence, the Persian texts shaped right to left; nothing
// without a game controller.
void SayLines(std::initializer_list<EpisodeLine> lines);
