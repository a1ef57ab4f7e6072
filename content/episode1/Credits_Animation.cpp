/*
 * Switches the picture and the logo as two separate language pairs, once, on the first frame.
 */
#include "content/episode1/Credits_Animation.h"

#include "base/LanguageObjects.h"

void Credits_Animation::OnFirstFrame() {
    ActivateForLanguage(imageEn, imageFa);
    ActivateForLanguage(logo_EN, logo_FA);
}
