/*
 * Copies the episode's line records into the game controller's dialog entries, keeping their
 * order, and hands them over in a single call; the texts become owned strings, so the caller's
 * views may end afterwards.
 */
#include "content/episode1/EpisodeLines.h"

#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "platform/text.h"

#include <string>
#include <vector>

void SayLines(std::initializer_list<EpisodeLine> lines) {
    GameController* controller = GlobalProperties::GameController();
    if (controller == nullptr) {
        return;
    }
    std::vector<GameController::Dialog> dialogs;
    for (const EpisodeLine& line : lines) {
        dialogs.push_back({line.index, platform::ShapeRtl(line.fa), std::string(line.en),
                           line.seconds, std::string(line.speaker)});
    }
    controller->ShowSubTitle(true, std::move(dialogs));
}
