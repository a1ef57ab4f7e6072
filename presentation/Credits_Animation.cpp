/*
 * Passes each pair of language objects to ActivateForLanguage once, on the first frame.
 */
#include "presentation/Credits_Animation.h"

#include "core/base/LanguageObjects.h"

void Credits_Animation::OnFirstFrame() {
    ActivateForLanguage(imageEn, imageFa);
    ActivateForLanguage(logo_EN, logo_FA);
}
