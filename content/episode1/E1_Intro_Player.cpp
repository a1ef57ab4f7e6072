/*
 * Has the Player on the same object hide its backpack, once, on the first frame.
 */
#include "content/episode1/E1_Intro_Player.h"

#include "navigation/Player.h"

void E1_Intro_Player::OnFirstFrame() {
    if (auto* player = gameObject().GetComponent<Player>()) {
        player->ShowBackPack(false);
    }
}
