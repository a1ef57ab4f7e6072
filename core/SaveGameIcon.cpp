/*
 * Shows and hides the icon through its scale; the routine suspends for savingTime between the two
 * changes.
 */
#include "core/SaveGameIcon.h"

void SaveGameIcon::Show() {
    StartRoutine(ShowForAWhile());
}

platform::Routine SaveGameIcon::ShowForAWhile() {
    transform().localScale = scale;
    ShowIcon.Raise();
    co_await platform::WaitSeconds{savingTime};
    transform().localScale = platform::Vec3::Zero();
}

void SaveGameIcon::Hide() {
    transform().localScale = platform::Vec3::Zero();
    HideIcon.Raise();
}
