/*
 * Enters room 2 from room 1, taps DisposalRoomDoor with E1R7KeyCard held and prints how the walk
 * and the door's UseItem flags develop, followed by the world's log; the printed trace is its
 * result.
 */
#include "interaction/UseItem.h"
#include "interaction/DoorInteraction.h"
#include "navigation/NavAgent.h"
#include "support/EpisodeRooms.h"
#include <gtest/gtest.h>
#include <iostream>
TEST(Debug, Walk) {
    EpisodeWorld world;
    world.EnterFrom(2, 1);
    world.Hold("E1R7KeyCard");
    world.TapObject("DisposalRoomDoor");
    UseItem& u = world.Get<UseItem>("DisposalRoomDoor");
    // Twenty samples, 30 frames apart, cover 600 frames.
    for (int i = 0; i < 20; ++i) {
        world.Frames(30);
        std::cout << world.agent().transform().position().x << " started " << u.interactionStarted << " inplace " << u.playerIsInPlace << " canMove " << world.agent().canMove << " lock " << world.controller().isInputLocked << " en " << u.IsEnabled << " sat " << u.IsSatisfied << "\n";
    }
    for (auto& l : world.log) std::cout << "LOG " << l << "\n";
}
