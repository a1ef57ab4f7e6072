// The registry's look-ups of the hub's own types.
#include "base/ComponentLookup.h"
#include "base/GlobalProperties.h"
#include "core/GameController.h"
#include "core/SaveGameIcon.h"

using component_lookup::ComponentOfNamed;

::GameController* GlobalProperties::GameController() {
    // The leading :: is needed, since inside this class the bare name finds the member function
    // and not the type.
    return ComponentOfNamed<::GameController>("GameController");
}

::SaveGameIcon* GlobalProperties::SaveGameIcon() {
    return ComponentOfNamed<::SaveGameIcon>("SaveGameIcon");
}
