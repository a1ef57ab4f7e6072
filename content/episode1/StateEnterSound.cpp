/*
 * Subscribes to the animator on its own object and compares each entered state's name with
 * stateName; without an animator it stays silent.
 */
#include "content/episode1/StateEnterSound.h"

#include "base/GlobalProperties.h"
#include "platform/animation.h"
#include "presentation/AudioManager.h"

void StateEnterSound::OnFirstFrame() {
    auto* animator = gameObject().GetComponent<platform::Animator>();
    if (animator == nullptr) {
        return;
    }
    Listen(animator->stateEntered, [this](const std::string& state) {
        AudioManager* audio = GlobalProperties::AudioManager();
        if (state == stateName && audio != nullptr) {
            // sound_ is only a view, so the text given to the constructor must live as long as the
            // component.
            audio->Play(sound_, false);
        }
    });
}
