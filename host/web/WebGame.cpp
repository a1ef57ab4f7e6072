/*
 * Runs the game inside a headless host and translates between it and the page. Pointer and Escape
 * only queue changes; Frame takes one from the queue and plays it as a script command, or waits a
 * frame when there is none. After every command FollowSounds checks that the sound subscriptions
 * belong to the current engine, and what they report gathers in sounds_ until TakeSounds. Draw
 * paints through drawer_ into list_ and returns the list's text. Once the host has stopped, input,
 * drawing and saving do nothing or return a plain answer.
 */
#include "host/web/WebGame.h"

#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "host/headless/EscapeKey.h"
#include "host/headless/Numbers.h"
#include "host/headless/Script.h"
#include "host/scene/SoundRules.h"
#include "platform/storage.h"
#include "save/NrbfReader.h"

#include <exception>
#include <variant>

namespace {

HostOptions OptionsFor(const WebGame::Setup& setup) {
    HostOptions options;
    options.language = setup.language;
    options.dataDir = setup.dataDir;
    options.trace = true;
    options.screenWidth = setup.width;
    options.screenHeight = setup.height;
    options.program = "tarrowden-web";
    return options;
}

std::filesystem::path AssetRoot() {
    return std::filesystem::path(WebGame::kAssetRoot);
}

// The episode's manifest; without it the game still plays, drawn in boxes.
AssetManifest LoadAssets(std::ostream& err) {
    try {
        return AssetManifest::Load(AssetManifest::DefaultFile(), AssetRoot() / "sound");
    } catch (const std::exception& error) {
        err << "tarrowden-web: no pictures: " << error.what() << '\n';
        return {};
    }
}

// A voice as the page knows it: its source and clip.
std::string VoiceOf(const platform::AudioSource& source, const platform::AudioClip& clip) {
    // The source's address tells apart sources that play the same clip; start and stop build the
    // same text, which lets the page pair them.
    return std::to_string(reinterpret_cast<std::uintptr_t>(&source)) + " " + clip.name;
}

} // namespace

// The members' order in the class matters: trace_ and errors_ must exist before host_ and
// LoadAssets get them, and list_ before drawer_ refers to it.
WebGame::WebGame(const Setup& setup)
    : host_(std::make_unique<HeadlessHost>(OptionsFor(setup), trace_, errors_)),
      assets_(LoadAssets(errors_)), list_(AssetRoot()), drawer_(list_, assets_),
      height_(setup.height) {
    host_->Start();
    FollowSounds();
}

WebGame::~WebGame() {
    // The callbacks capture this, so they go while host_, assets_ and sounds_ still exist.
    soundLines_.clear();
}

// At height 720 a pixel y of 100 becomes 620. A second finger's Down finds pointerId_ taken, and
// its Move and Up carry another id, so none of them reaches the queue.
void WebGame::Pointer(int id, Phase phase, platform::Vec2 pixel) {
    // Screen points count from the lower-left corner, pixels from the top.
    const platform::Vec2 at{pixel.x, static_cast<float>(height_) - pixel.y};
    switch (phase) {
    case Phase::Down:
        if (pointerId_ < 0) {
            pointerId_ = id;
            pointer_.Press(at);
        }
        return;
    case Phase::Move:
        if (id == pointerId_) {
            pointer_.Move(at);
        }
        return;
    case Phase::Up:
        if (id == pointerId_) {
            pointerId_ = -1;
            pointer_.Release(at);
        }
        return;
    }
}

void WebGame::Escape() {
    // A tap queued while a pointer is down would mix its press and release into that pointer's
    // drag.
    if (stopped() || pointerId_ >= 0) {
        return;
    }
    if (const auto point = EscapeTapPoint(engine())) {
        pointer_.Press(*point);
        pointer_.Release(*point);
    }
}

void WebGame::Frame() {
    // One change per frame: a press and release that arrive together are still played as separate
    // commands, so the game sees the pointer held in between.
    const auto change = pointer_.Next();
    if (!change) {
        Play({ScriptVerb::Wait, {kFrameSeconds}, "", 0});
    } else if (!change->held) {
        Play({ScriptVerb::Release, {}, "", 0});
    } else {
        Play({change->move ? ScriptVerb::Drag : ScriptVerb::Press,
              {change->at.x, change->at.y},
              "",
              0});
    }
}

void WebGame::PlayScript(std::string_view text) {
    // Parsing comes first, so a bad script throws before any of its commands has played, even when
    // the game has stopped.
    const Script script = Script::Parse(text, "script");
    if (!stopped()) {
        host_->PlayScript(script);
        FollowSounds();
    }
}

void WebGame::Play(const ScriptCommand& command) {
    if (!stopped()) {
        host_->Play(command);
        FollowSounds();
    }
}

void WebGame::FollowSounds() {
    // heard_ names the engine the subscriptions belong to, which makes the call after each command
    // a mere comparison until the host runs another engine.
    if (stopped() || heard_ == &engine()) {
        return;
    }
    heard_ = &engine();
    soundLines_.clear();
    platform::AudioSystem& audio = engine().audio();
    soundLines_.push_back(audio.started.Subscribe(
        [this](const platform::AudioSource& source, const platform::AudioClip& clip) {
            Sounded("start", source, clip);
        }));
    // A voice cut short and one that played to its end are both told as "stop".
    for (auto* event : {&audio.stopped, &audio.ended}) {
        soundLines_.push_back(event->Subscribe(
            [this](const platform::AudioSource& source, const platform::AudioClip& clip) {
                Sounded("stop", source, clip);
            }));
    }
}

void WebGame::Sounded(const char* what, const platform::AudioSource& source,
                      const platform::AudioClip& clip) {
    if (std::string_view(what) == "stop") {
        // sounds_ is an array, so the braced pair goes in as one two-element array, not as a key
        // with its value.
        sounds_.push_back({"stop", VoiceOf(source, clip)});
        return;
    }
    const auto file = assets_.FindSound(clip.name);
    // Stays null when the manifest has no file for the clip; the start is told all the same.
    nlohmann::json path = nullptr;
    if (file) {
        path = file->lexically_relative(AssetRoot()).generic_string();
    }
    sounds_.push_back({"start", VoiceOf(source, clip), path, SoundRules::Continuous(source, clip),
                       SoundRules::GainOf(source)});
}

void WebGame::Resize(int width, int height) {
    if (!stopped()) {
        // Pointer flips y with height_, so it must change together with the engine's screen size.
        height_ = height;
        engine().input().SetScreenSize(width, height);
    }
}

std::string WebGame::Draw() {
    if (stopped()) {
        return "[]";
    }
    drawer_.Draw(engine());
    return list_.Take();
}

std::string WebGame::TakeSounds() {
    std::string text = sounds_.dump();
    sounds_ = nlohmann::json::array();
    return text;
}

std::string WebGame::SavePath() const {
    const GameController* controller = GlobalProperties::GameController();
    if (stopped() || controller == nullptr) {
        return "";
    }
    const auto file = platform::Files().Resolve(controller->SaveFilePath());
    return file ? file->string() : "";
}

std::string WebGame::ReplaceSave(std::span<const std::uint8_t> bytes) {
    // The controller supplies the folder and path of the save, so without one there is nowhere to
    // write.
    const GameController* controller = GlobalProperties::GameController();
    if (stopped() || controller == nullptr) {
        return "the game is not running";
    }
    // The bytes are read as a save before anything is written, so a rejected file leaves the
    // present save as it was.
    const auto read = ReadSaveGame(bytes);
    if (const auto* why = std::get_if<std::string>(&read)) {
        return *why;
    }
    try {
        platform::Storage& files = platform::Files();
        files.CreateDirectory(controller->folder);
        files.WriteAtomically(controller->SaveFilePath(), bytes);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

std::string WebGame::Take(std::ostringstream& stream) {
    std::string text = stream.str();
    stream.str({});
    return text;
}
