#pragma once

#include "platform/scene.h"

#include <vector>

class MenuEventHandler;
class MenuEventHandler_InGame;
class SetMenuItems;

// Fills a menu container with its items in both languages ("MainMenu"), the settings panels
// ("SettingsSubMenu") and the hidden overwrite question ("NewGameDialog"), every button bound to
// the handler. Returns the resume items of both languages.
std::vector<platform::GameObject*> AddMenu(platform::Scene& scene, platform::GameObject& container,
                                           MenuEventHandler& handler, SetMenuItems& items);
std::vector<platform::GameObject*> AddMenu(platform::Scene& scene, platform::GameObject& container,
                                           MenuEventHandler_InGame& handler, SetMenuItems& items);
