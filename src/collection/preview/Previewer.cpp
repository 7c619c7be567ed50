/*
 * Only registers the component; there is no behaviour to define.
 */
#include "collection/preview/Previewer.h"

#include "engine/templates/Fields.h"

TORV_COMPONENT(Previewer);
