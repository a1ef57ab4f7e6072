// The registry's look-ups of the navigation types.
#include "base/ComponentLookup.h"
#include "base/GlobalProperties.h"
#include "navigation/NavAgent.h"

NavAgent* GlobalProperties::Agent() {
    return component_lookup::ComponentOf<NavAgent>(platform::Scenes().FindWithTag("NavAgent"));
}
