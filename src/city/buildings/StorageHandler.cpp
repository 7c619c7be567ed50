#include "city/buildings/StorageHandler.h"

#include "engine/scene/Component.h"

TORV_COMPONENT(StorageHandler);
