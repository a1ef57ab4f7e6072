/*
 * Each frame compares the x positions of character and ghost and rewrites only the sign of the
 * ghost's x scale, keeping its size: -0.5 becomes 0.5 when the character is to the right.
 */
#include "content/episode1/Ghost_EL_General.h"

#include "base/GlobalProperties.h"
#include "navigation/NavAgent.h"

#include <cmath>

void Ghost_EL_General::OnFrame() {
    const NavAgent* agent = GlobalProperties::Agent();
    if (agent == nullptr) {
        return;
    }
    platform::Vec3& scale = transform().localScale;
    const bool faceRight = agent->transform().position().x >= transform().position().x;
    scale.x = faceRight ? std::abs(scale.x) : -std::abs(scale.x);
}
