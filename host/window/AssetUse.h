#pragma once

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"

#include <map>
#include <string>
#include <string_view>

// Which picture the window draws for what, by the names the game already uses, and what the
// loaded scenes use: the one rule the drawer and the asset check share.

// A scene's background picture, drawn in the world behind everything.
std::string BackgroundArtName(std::string_view scene);
// A world sprite's picture: its sprite name, else its object's name.
std::string_view SpriteArtName(const platform::SpriteRenderer& sprite);
// Whether an object the player taps (tagged "Interactable", with a collider) is drawn from its
// own picture, by its object's name, filling its collider: the scenes give most doors and objects
// no sprite.
bool DrawnByCollider(const platform::GameObject& object);
// A UI image's picture: its sprite name, else its object's name; a named sprite must have one,
// an object's name may fall back to the window's skin.
std::string_view UiArtName(const platform::UIImage& image);

// The names the loaded scenes look up, each with where it is used.
struct AssetUse {
    // Pictures: sprites, pictures of tapped objects, named UI images, item icons, portraits and
    // what a character's slots hold.
    std::map<std::string, std::string> sprites;
    // Every effect and piece of music the game can play.
    std::map<std::string, std::string> sounds;

    // Adds what the loaded scenes (persistent objects included) draw and play.
    void Collect(platform::Engine& engine, const std::string& sceneName);
};
