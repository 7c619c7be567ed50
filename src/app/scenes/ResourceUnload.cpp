#include "app/scenes/ResourceUnload.h"

#include "engine/assets/AssetCache.h"
#include "engine/templates/Fields.h"

TORV_COMPONENT(ResourceUnload);

void ResourceUnload::ReleaseUnusedResource() {
  if (state == State::Progress) return;
  state = State::Progress;
  StartTask(Release());
}

engine::Task ResourceUnload::Release() {
  // The objects destroyed this frame let go of their textures, meshes and clips at the frame's end; one frame
  // later the caches hold the last reference to whatever nothing uses any more.
  co_await engine::NextFrame();
  engine::UnloadUnusedAssets();
  state = State::Done;
}
