#pragma once

// Puts every process-wide value of the game back to its program-start value: the registry's
// entry values and flags, the menu flag and the hints, both keypads' flags, the inventory
// button's scale, the path search's permission and the subtitles' skip flag. The host calls it
// before a run, the test fixtures before each test.
void ResetProcessWideValues();
