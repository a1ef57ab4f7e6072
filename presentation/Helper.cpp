/*
 * Refreshes the help first, then shows the figure; with no figure loaded, only the refresh
 * happens.
 */
#include "presentation/Helper.h"

#include "base/GameGlobalProperties.h"
#include "presentation/PuzzleHelp.h"

void Helper::ShowHelp() {
    GameGlobalProperties::UpdateHelp();
    if (PuzzleHelp* figure = GameGlobalProperties::PuzzleHelper()) {
        figure->Show();
    }
}
