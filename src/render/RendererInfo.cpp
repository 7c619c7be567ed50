/*
 * Takes a snapshot of a renderer's materials and shadow settings on construction or through
 * Record, and writes it back in Restore. A later Record replaces the snapshot.
 */
#include "render/RendererInfo.h"

#include "engine/scene/SceneObject.h"
#include "render/BatchRenderer.h"

RendererInfo::RendererInfo(engine::Renderer& renderer) {
  Record(renderer);
}

// A watcher without a renderer leaves nothing recorded, so Restore then does nothing.
RendererInfo::RendererInfo(::BatchRenderer& batchRenderer) : m_BatchRenderer(&batchRenderer) {
  if (engine::MeshRenderer* renderer = batchRenderer.Renderer()) Record(*renderer);
}

void RendererInfo::Record(engine::Renderer& renderer) {
  m_Renderer = &renderer;
  m_OriginalMaterial = renderer.SharedMaterials();
  m_OwnedFirst = renderer.OwnsMaterial(0);
  m_ShadowCastingMode = renderer.ShadowCastingMode();
  m_ReceiveShadow = renderer.ReceiveShadows();
}

void RendererInfo::Restore() {
  engine::Renderer* renderer = m_Renderer.Get();
  if (!renderer) return;
  // The whole list goes back first; the first material is then set again through SetMaterial if
  // the renderer owned it when recorded.
  renderer->SetSharedMaterials(m_OriginalMaterial);
  // The renderer's own copy stays its own, so the next change to it does not copy it again.
  if (m_OwnedFirst && !m_OriginalMaterial.empty()) renderer->SetMaterial(m_OriginalMaterial.front());
  renderer->SetShadowCastingMode(m_ShadowCastingMode);
  renderer->SetReceiveShadows(m_ReceiveShadow);
}

::BatchRenderer* RendererInfo::BatchRenderer() const {
  return m_BatchRenderer.Get();
}
