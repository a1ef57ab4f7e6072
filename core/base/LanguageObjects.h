#pragma once

#include "platform/object.h"

// Activates `english` and deactivates `persian` while the game shows "EN", the reverse for "FA";
// any other language (or no game controller) changes nothing.
void ActivateForLanguage(const platform::Weak<platform::GameObject>& english,
                         const platform::Weak<platform::GameObject>& persian);
