#pragma once

#include <string_view>

// Plays the audio manager's sound of that name (never as a one-shot); nothing without a manager.
void PlayNamedSound(std::string_view soundName);
// Stops the audio manager's sound of that name; nothing without a manager.
void StopNamedSound(std::string_view soundName);
