/*
 * Tries the controller's load first and falls back to the menu when there is no controller or
 * LoadGame returns false.
 */
#include "content/episode1/E1_GameOver_Load.h"

#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "platform/engine.h"

void E1_GameOver_Load::OnTap() {
    GameController* controller = GlobalProperties::GameController();
    if (controller == nullptr || !controller->LoadGame()) {
        platform::Scenes().LoadScene("E1_Menu");
    }
}
