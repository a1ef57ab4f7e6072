/*
 * Marks the object persistent on its first frame, not at creation.
 */
#include "core/ImmortalObject.h"

#include "platform/engine.h"

void ImmortalObject::OnFirstFrame() {
    platform::Scenes().DontDestroyOnLoad(gameObject());
}
