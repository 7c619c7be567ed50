#include "app/scenes/ResourceUnload.h"

#include "engine/templates/Fields.h"

TORV_COMPONENT(ResourceUnload);

void ResourceUnload::ReleaseUnusedResource() {
  if (state == State::Progress) return;
  state = State::Progress;
  StartTask(Release());
}

engine::Task ResourceUnload::Release() {
  // Textures, meshes and clips go with their last user, and the objects destroyed this frame free theirs at
  // the frame's end: one frame later everything unused is gone.
  co_await engine::NextFrame();
  state = State::Done;
}
