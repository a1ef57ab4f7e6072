// The registry's look-ups of the input types.
#include "core/base/ComponentLookup.h"
#include "core/base/GlobalProperties.h"
#include "input/ClickDetector.h"

::ClickDetector* GlobalProperties::ClickDetector() {
    return component_lookup::ComponentOfNamed<::ClickDetector>("GameController");
}
