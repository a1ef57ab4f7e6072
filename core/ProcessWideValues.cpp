/*
 * Resets statics spread over several classes, which otherwise keep their values from one run or
 * test to the next; a new process-wide value needs its own line here.
 */
#include "core/ProcessWideValues.h"

#include "base/GameGlobalProperties.h"
#include "base/GlobalProperties.h"
#include "interaction/KeypadButton.h"
#include "interaction/SafeKeypadButton.h"
#include "inventory/InventoryButton.h"
#include "navigation/NavPathFinder.h"
#include "presentation/SubtitleSequencer.h"

void ResetProcessWideValues() {
    GlobalProperties::ResetToProgramStart();
    GameGlobalProperties::ResetToProgramStart();
    KeypadButton::ResetFlags();
    SafeKeypadButton::ResetFlags();
    InventoryButton::scale = platform::Vec3::One();
    NavPathFinder::allowToFind = true;
    SubtitleSequencer::canBeSkipped = true;
}
