#include "core/Persistent.h"

#include "core/GameController.h"
#include "core/base/GlobalProperties.h"
#include "platform/engine.h"
#include "presentation/ReverseTimer.h"

namespace {
constexpr int kGlobalStateCount = 9;
constexpr int kCountdownState = 4;
} // namespace

void Persistent::OnCreated() {
    platform::Scenes().DontDestroyOnLoad(gameObject());
    ResetGlobalSettings();
}

void Persistent::ResetGlobalSettings() {
    GameController* controller = GlobalProperties::GameController();
    if (controller == nullptr || controller->FindRoomSetting("*")) {
        return;
    }
    RoomSetting global;
    global.RoomName = "*";
    for (int id = 1; id <= kGlobalStateCount; ++id) {
        global.States().push_back(std::make_shared<RoomState>(RoomState{id, false, {}}));
    }
    if (const ReverseTimer* timer = GlobalProperties::ReverseTimer()) {
        global.FindState(kCountdownState)->Values() = {timer->isWorking, timer->currentMinutes,
                                                       timer->currentSeconds};
    }
    controller->SaveRoomSetting(global);
}
