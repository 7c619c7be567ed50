#include "city/buildings/DormHandler.h"

#include "engine/scene/Component.h"

TORV_COMPONENT(DormHandler);
