#pragma once

#include "engine/scene/Component.h"

// Marks an object as a preview's; it holds nothing and does nothing.
class Previewer : public engine::Component {};
