#pragma once

#include "platform/component.h"

// The fuse box as drawn in room 5: its open or its closed picture.
class E1_R5_FuseBoxDoor : public platform::Component {
public:
    platform::GameObject* open = nullptr;
    platform::GameObject* closed = nullptr;

    // Shows the open picture and hides the closed one.
    void Open();
    // Shows the closed picture and hides the open one.
    void Close();
};
