/*
 * Passes ClassHandler to TORV_COMPONENT; its behaviour comes entirely from BuildingHandler.
 */
#include "city/buildings/ClassHandler.h"

#include "engine/scene/Component.h"

TORV_COMPONENT(ClassHandler);
