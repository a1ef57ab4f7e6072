#include "core/SplashScreenHandler.h"

#include "core/GameController.h"
#include "core/base/GlobalProperties.h"

void SplashScreenHandler::OnFirstFrame() {
    const GameController* controller = GlobalProperties::GameController();
    platform::UIImage* image = splashImage.get();
    if (controller == nullptr || image == nullptr) {
        return;
    }
    if (controller->Language == "EN") {
        image->sprite = englishImage;
    } else if (controller->Language == "FA") {
        image->sprite = persianImage;
    }
}
