#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

// Frees, on request, the loaded resources that nothing uses any more; one release at a time.
class ResourceUnload : public engine::Component {
 public:
  TORV_NESTED_ENUM(State, int, Done = 0, Progress = 1);

  void ReleaseUnusedResource();
  State state = State::Done;

 private:
  engine::Task Release();
};
