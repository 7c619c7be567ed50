#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Renderer.h"
#include "engine/scene/Ref.h"

class BatchRenderer;

// What a renderer drew with and how it shadowed, so that a temporary recolouring can be undone.
class RendererInfo {
 public:
  explicit RendererInfo(engine::Renderer& renderer);
  // Records the watcher's renderer and keeps the watcher.
  explicit RendererInfo(::BatchRenderer& batchRenderer);

  void Record(engine::Renderer& renderer);
  // Puts back the materials and shadow settings, when the renderer still exists.
  void Restore();

  engine::Renderer* RecordedRenderer() const { return m_Renderer.Get(); }
  ::BatchRenderer* BatchRenderer() const;

 private:
  engine::Ref<::BatchRenderer> m_BatchRenderer;
  engine::Ref<engine::Renderer> m_Renderer;
  std::vector<std::shared_ptr<engine::Material>> m_OriginalMaterial;
  bool m_OwnedFirst = false;
  engine::ShadowCasting m_ShadowCastingMode = engine::ShadowCasting::eOn;
  bool m_ReceiveShadow = true;
};
