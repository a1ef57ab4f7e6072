/*
 * Places the help figure at the room's marker and drives it through animator triggers. Show works
 * only while the figure rests hidden and a marker exists, whereas Invisible needs just the
 * animator.
 */
#include "presentation/PuzzleHelp.h"

#include "platform/engine.h"
#include "platform/render.h"
#include "presentation/HelperPositionMarker.h"

void PuzzleHelp::Show() {
    platform::Animator* figure = animator.get();
    // The null test must come first, because Resting dereferences the animator.
    if (figure == nullptr || !Resting()) {
        return;
    }
    const HelperPositionMarker* marker =
        platform::Scenes().FindObjectOfType<HelperPositionMarker>();
    if (marker == nullptr) {
        return;
    }
    if (auto* sprite =
            figure->gameObject().GetComponentInChildren<platform::SpriteRenderer>(true)) {
        sprite->sortingOrder = marker->layerOrder;
    }
    platform::Transform& place = transform();
    place.localPosition = marker->transform().position();
    // The marker sets only the x and y scale; z keeps its value.
    place.localScale = {marker->scale, marker->scale, place.localScale.z};
    figure->SetTrigger("Show");
}

void PuzzleHelp::Invisible() {
    if (platform::Animator* figure = animator.get()) {
        figure->SetTrigger("Invisible");
    }
}

bool PuzzleHelp::Resting() const {
    const platform::Animator& figure = *animator.get();
    // The state name alone is not enough, since a transition out of "Hide" may already be running.
    return figure.currentStateName() == "Hide" && !figure.IsInTransition();
}
