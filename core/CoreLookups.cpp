// The registry's look-ups of the hub's own types.
#include "core/GameController.h"
#include "core/SaveGameIcon.h"
#include "core/base/ComponentLookup.h"
#include "core/base/GlobalProperties.h"

using component_lookup::ComponentOfNamed;

::GameController* GlobalProperties::GameController() {
    return ComponentOfNamed<::GameController>("GameController");
}

::SaveGameIcon* GlobalProperties::SaveGameIcon() {
    return ComponentOfNamed<::SaveGameIcon>("SaveGameIcon");
}
