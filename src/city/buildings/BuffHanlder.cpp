#include "city/buildings/BuffHanlder.h"

#include "engine/scene/Component.h"

TORV_COMPONENT(BuffHanlder);
