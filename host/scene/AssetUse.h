#pragma once

#include "platform/animation.h"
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

// The clip of a picture drawn by its object's state, and how far into it the state has played
// (in lengths of the state; a clip that does not loop stays on its last frame past 1).
struct ShownState {
    std::string clip;
    float played = 0;
    bool loops = true;
};
// A door shows "open" while the character goes through it and, a door with a lock (an item's or
// a keypad's use on it), from its unlocking on; else "shut". Any other object shows the state
// its animator (or, for a character's body, its parent's) plays, lower-cased ("walk", "hang");
// an object with neither shows no clip.
ShownState StateOf(const platform::GameObject& object);

// The names the loaded scenes look up, each with where it is used.
struct AssetUse {
    // Pictures: sprites, pictures of tapped objects, named UI images, item icons, portraits and
    // what a character's slots hold.
    std::map<std::string, std::string> sprites;
    // Every effect and piece of music the game can play.
    std::map<std::string, std::string> sounds;
    // Clips a picture must have whatever it holds: each door's "open".
    std::map<std::string, std::map<std::string, std::string>> clips;
    // The states an object drawn by a picture can show, the controllers its scripts switch to
    // included: a picture with clips needs one for each.
    std::map<std::string, std::map<std::string, std::string>> states;

    // Adds what the loaded scenes (persistent objects included) draw and play.
    void Collect(platform::Engine& engine, const std::string& sceneName);

private:
    void UseStates(std::string_view name, const platform::AnimatorController* controller,
                   const std::string& where);
};
