#include "host/web/WebGame.h"

#include "host/headless/Numbers.h"
#include "host/headless/Script.h"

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

} // namespace

WebGame::WebGame(const Setup& setup)
    : host_(std::make_unique<HeadlessHost>(OptionsFor(setup), trace_, errors_)),
      height_(setup.height) {
    host_->Start();
}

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

void WebGame::Frame() {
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
    const Script script = Script::Parse(text, "script");
    if (!stopped()) {
        host_->PlayScript(script);
    }
}

void WebGame::Play(const ScriptCommand& command) {
    if (!stopped()) {
        host_->Play(command);
    }
}

void WebGame::Resize(int width, int height) {
    if (!stopped()) {
        height_ = height;
        host_->engine().input().SetScreenSize(width, height);
    }
}

std::string WebGame::Take(std::ostringstream& stream) {
    std::string text = stream.str();
    stream.str({});
    return text;
}
