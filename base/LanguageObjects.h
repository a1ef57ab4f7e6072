#pragma once

#include "platform/object.h"

#include <optional>

// True while the game shows "EN", false for "FA", nothing for any other language or without a
// game controller.
std::optional<bool> ShowsEnglish();

// Activates `english` and deactivates `persian` while the game shows "EN", the reverse for "FA";
// any other language (or no game controller) changes nothing.
void ActivateForLanguage(const platform::Weak<platform::GameObject>& english,
                         const platform::Weak<platform::GameObject>& persian);
