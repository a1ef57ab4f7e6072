// The registry's look-ups of the input types.
#include "base/ComponentLookup.h"
#include "base/GlobalProperties.h"
#include "input/ClickDetector.h"

::ClickDetector* GlobalProperties::ClickDetector() {
    return component_lookup::ComponentOfNamed<::ClickDetector>("GameController");
}
