/*
 * Empties the whole preference store, including keys written by other classes.
 */
#include "core/ResetPlayerPrefs.h"

#include "platform/engine.h"

void ResetPlayerPrefs::Reset() {
    platform::Prefs().DeleteAll();
}
