/*
 * Drives room 5 in a test by tapping as a player would, then waiting until the room's state shows
 * the effect. The close-up must be open before a tool is used on its elements, because a UI tap
 * fails the test when its target is not shown.
 */
#include "support/Room5World.h"

#include "core/GameController.h"
#include "platform/storage.h"
#include "presentation/ReverseTimer.h"
#include "save/NrbfReader.h"
#include "support/UiTaps.h"

#include <gtest/gtest.h>
#include <variant>

namespace {
constexpr platform::Vec2 kInsideTrigger{3.6f, -2};
} // namespace

void Room5World::StartCountdown() {
    TapAt(kInsideTrigger);
    ASSERT_TRUE(RunUntil([this] { return CountdownRunning(); }));
    ASSERT_TRUE(RunUntil([this] { return !controller().isInputLocked; }));
}

void Room5World::OpenView() {
    TapObject("FuseBox");
    ASSERT_TRUE(RunUntil([this] { return ViewShown(); }));
}

void Room5World::UseTool(const std::string& tool, const std::string& element) {
    TapUi(*this, tool);
    TapUi(*this, element);
}

void Room5World::OpenFuseBoxDoor() {
    for (const char* screw : {"ScrewTL", "ScrewTR", "ScrewBR", "ScrewBL"}) {
        UseTool("ScrewDriver", screw);
    }
}

bool Room5World::CountdownRunning() const {
    return GlobalProperties::ReverseTimer()->isWorking;
}

float Room5World::AcidLevel() const {
    return Object("Acid").transform().localScale.y;
}

SaveGame Room5World::SavedRecord() const {
    const std::string path = controller().SaveFilePath();
    // The save path is the device's, so its storage prefix (20 characters) is cut off and the rest
    // is looked up under the test's data directory.
    const std::string prefix = "/storage/emulated/0/";
    // Throws std::bad_variant_access when the reader returns anything but a record.
    return std::get<SaveGame>(
        ReadSaveGame(platform::ReadWholeFile(dataDir / path.substr(prefix.size()))));
}
