#pragma once

#include <string>

// One subtitle line. FaText is already in display form (shaped right to left).
struct Dialog {
    int Index = 0;
    std::string FaText;
    std::string EnText;
    // Seconds of game time the line stays up.
    float Time = 0;
    // Speaker code ("EL", "ELG", "MG"); empty keeps the previous portrait.
    std::string characterSerial;
};
