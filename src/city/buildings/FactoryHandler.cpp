/*
 * Passes FactoryHandler to TORV_COMPONENT; the class adds nothing to BuildingHandler.
 */
#include "city/buildings/FactoryHandler.h"

#include "engine/scene/Component.h"

TORV_COMPONENT(FactoryHandler);
