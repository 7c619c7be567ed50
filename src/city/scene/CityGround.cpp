/*
 * Greys the ground, trees and roads, recolours the buildings, and later puts it all back.
 * SetGroundColor records the present materials, then starts a delayed task that swaps in one tint
 * material; RestoreGround cancels that task and starts another that writes the records back.
 * m_State lets one tint run at a time, and m_GroundType holds the chosen parts as bits until the
 * restore ends.
 */
#include "city/scene/CityGround.h"

#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/roads/SovoRoadManager.h"
#include "city/scene/RegionManager.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "render/BatchRenderer.h"
#include "render/GlobalObjs.h"
#include "render/RenderShaders.h"

namespace {

constexpr engine::Color kTint(180 / 255.0f, 180 / 255.0f, 180 / 255.0f, 0.5f);
constexpr engine::Color kBuildingTint(0, 1, 0, 1);  // what buildings take while the ground is greyed

}  // namespace

TORV_COMPONENT(CityGround);

void CityGround::RendererInfo::Restore() const {
  // The materials go back before the batch is reset, so the renderer already has its own materials
  // when it batches again.
  if (renderer) renderer->SetSharedMaterials(materials);
  if (batch) batch->ResetBatch();
}

void CityGround::Record(engine::SceneObject& root, RendererInfos& infos) {
  for (engine::Renderer* renderer : root.GetComponentsInChildren<engine::Renderer>(true))
    infos.push_back({renderer, renderer->SharedMaterials(), nullptr});
}

void CityGround::RecordBatched(engine::SceneObject& root, RendererInfos& infos) {
  for (BatchRenderer* batch : root.GetComponentsInChildren<BatchRenderer>(true)) {
    engine::Renderer* renderer = batch->Renderer();
    // An entry is kept even without a renderer, so that Restore still resets its batch.
    infos.push_back(
        {renderer, renderer ? renderer->SharedMaterials() : std::vector<std::shared_ptr<engine::Material>>{},
         batch});
  }
}

void CityGround::SetGroundColor(int32_t groundType) {
  // The state is set to tinted at once, before the delay has passed, and stays so until
  // RestoreColor ends; calls in between are ignored.
  if (m_State != kIdle) return;
  m_GroundType = groundType;
  PrepareRecords();
  m_ChangeColorTask = StartTask(ChangeColor());
  m_State = kTinted;
}

// Each list is recorded once, before its renderers are tinted, and reused by later tints.
// Recording after the tint would make Restore write the tint back.
void CityGround::PrepareRecords() {
  if ((m_GroundType & Ground) && !m_GroundRendererInfo) {
    if (!m_GroundColorMaterial) {
      if (GlobalObjs::EmptyMat) {
        // A copy is taken so that the shader, name and colour set below do not alter the shared
        // EmptyMat. It is made only under the Ground bit, and ChangeColor skips trees and roads
        // while there is none.
        m_GroundColorMaterial = std::make_shared<engine::Material>(*GlobalObjs::EmptyMat);
        // The ground takes the tint without the buildings' outline.
        if (auto flat = engine::Shader::Find(RenderShaders::kToonLitTint))
          m_GroundColorMaterial->SetShader(flat);
        m_GroundColorMaterial->SetName("GroundColor");
        m_GroundColorMaterial->SetColor("_Color", kTint);
      } else {
        engine::LogError("GlobalObjs.EmptyMat is null");
      }
    }
    m_GroundRendererInfo = std::make_unique<RendererInfos>();
    Record(Object(), *m_GroundRendererInfo);
  }
  if ((m_GroundType & Tree) && !m_TreeRendererInfo) {
    // Without a root no list is stored, so the next tint tries again.
    if (engine::SceneObject* trees = RegionManager::Instance()->TreeRoot()) {
      m_TreeRendererInfo = std::make_unique<RendererInfos>();
      RecordBatched(*trees, *m_TreeRendererInfo);
    }
  }
  if ((m_GroundType & Road) && !m_RoadRendererInfo) {
    if (engine::SceneObject* roads = SovoRoadManager::instance().RoadRoot()) {
      m_RoadRendererInfo = std::make_unique<RendererInfos>();
      RecordBatched(*roads, *m_RoadRendererInfo);
    }
  }
}

void CityGround::Tint(const RendererInfos& infos) const {
  for (const RendererInfo& info : infos) {
    if (!info.renderer) continue;
    // A renderer with two materials keeps two slots; any other count becomes one. Restore brings
    // back the recorded number.
    const size_t slots = info.renderer->SharedMaterials().size() == 2 ? 2 : 1;
    info.renderer->SetSharedMaterials(
        std::vector<std::shared_ptr<engine::Material>>(slots, m_GroundColorMaterial));
    if (info.batch) info.batch->ResetBatch();  // trees and roads join their batches under the tint
  }
}

engine::Task CityGround::ChangeColor() {
  co_await engine::Seconds(kTintDelay);
  if ((m_GroundType & Ground) && m_GroundRendererInfo && m_GroundColorMaterial) Tint(*m_GroundRendererInfo);
  if ((m_GroundType & Tree) && m_TreeRendererInfo && m_GroundColorMaterial) Tint(*m_TreeRendererInfo);
  if ((m_GroundType & Road) && m_RoadRendererInfo && m_GroundColorMaterial) Tint(*m_RoadRendererInfo);
  if (m_GroundType & Building) {
    for (auto& [uid, handler] : BuildingHandlerManager::instance().HandlerDic) {
      if (handler) handler->SetBuildingColor(false, kBuildingTint);
    }
  }
}

void CityGround::RestoreGround() {
  // A tint still waiting out its delay is cancelled, so it does not flash up before the restore.
  StopTask(m_ChangeColorTask);
  StartTask(RestoreColor());
}

engine::Task CityGround::RestoreColor() {
  co_await engine::Seconds(kTintDelay);
  // Checked after the wait: if RestoreGround was called twice, the first task to finish sets the
  // state to idle and the second ends here.
  if (m_State != kTinted) co_return;
  const std::pair<int32_t, RendererInfos*> lists[] = {{Ground, m_GroundRendererInfo.get()},
                                                      {Tree, m_TreeRendererInfo.get()},
                                                      {Road, m_RoadRendererInfo.get()}};
  for (const auto& [bit, infos] : lists) {
    if (!(m_GroundType & bit) || !infos) continue;
    for (const RendererInfo& info : *infos)
      info.Restore();
  }
  // Buildings get their normal colour back whether or not the Building bit was set.
  for (auto& [uid, handler] : BuildingHandlerManager::instance().HandlerDic) {
    if (handler) handler->SetBuildingColor(true, BuildingHandler::kBlack);
  }
  // The bits are cleared only now because the loop above needs them; the idle state then lets
  // SetGroundColor work again.
  m_GroundType = None;
  m_State = kIdle;
}
