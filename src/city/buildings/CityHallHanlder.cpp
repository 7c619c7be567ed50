#include "city/buildings/CityHallHanlder.h"

#include "engine/scene/Component.h"

TORV_COMPONENT(CityHallHanlder);
