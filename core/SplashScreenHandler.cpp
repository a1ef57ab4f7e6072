/*
 * Sets the splash sprite once, on the first frame; with no image or no language answer the sprite
 * stays as it was.
 */
#include "core/SplashScreenHandler.h"

#include "base/LanguageObjects.h"

void SplashScreenHandler::OnFirstFrame() {
    platform::UIImage* image = splashImage.get();
    const std::optional<bool> english = ShowsEnglish();
    if (image != nullptr && english) {
        image->sprite = *english ? englishImage : persianImage;
    }
}
