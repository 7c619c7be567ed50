/*
 * Passes HouseHandler to TORV_COMPONENT; the class itself adds nothing to BuildingHandler.
 */
#include "city/buildings/HouseHandler.h"

#include "engine/scene/Component.h"

TORV_COMPONENT(HouseHandler);
