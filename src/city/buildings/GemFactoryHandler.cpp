/*
 * Passes GemFactoryHandler to TORV_COMPONENT; the class here extends BuildingHandler unchanged.
 */
#include "city/buildings/GemFactoryHandler.h"

#include "engine/scene/Component.h"

TORV_COMPONENT(GemFactoryHandler);
