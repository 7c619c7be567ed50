/*
 * Holds only the component entry for the shrine's building handler.
 */
#include "city/buildings/ShrineHandler.h"

#include "engine/scene/Component.h"

TORV_COMPONENT(ShrineHandler);
