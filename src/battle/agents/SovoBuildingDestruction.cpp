#include "battle/agents/SovoBuildingDestruction.h"

#include <random>

#include "app/caches/SovoStage.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"

void SovoBuildingDestruction::PlayDestructionEfffect(engine::SceneObject* model, std::string name,
                                                     AILib::eSovoModelType type) {
  go = model;
  modelName = std::move(name);
  modelType = type;
  engine::SceneObject& self = Object();
  m_StartPosition = self.LocalPosition();
  m_StartRotation = self.LocalRotation();
  // Down along the model's own axes: its z is the building's up.
  const engine::Vec3 sink = self.LocalRotation() * engine::Vec3(0, 0, -heightToSink);
  engine::Ref<SovoBuildingDestruction> ref(this);
  engine::MoveBy(self, sink, kSinkSeconds, true)
      ->SetEase(engine::Ease::eInCubic)
      .SetTag("move")
      .OnComplete([ref] {
        if (ref) ref->OnEffectEnd();
      });
  // After the move, whose frame step places the model anew, so that the shake adds to the sinking.
  engine::ShakePosition(self, kSinkSeconds, kShakeStrength, kShakeVibrato, true)
      ->SetLoops(engine::Tween::kInfiniteLoops, engine::LoopType::eRestart)
      .SetTag("shake");
  if (m_Paused) engine::PauseTweens(self);
}

void SovoBuildingDestruction::OnEffectEnd() {
  engine::SceneObject* model = go.Get();
  if (!model || model->IsDestroying()) return;
  // The endless shake would go on in the cache, and the next building would stand sunk.
  engine::KillTweens(Object());
  Object().SetLocalPosition(m_StartPosition);
  Object().SetLocalRotation(m_StartRotation);
  // The cache keeps the world pose, and a model is placed again at the pose it came with.
  model->SetPosition(m_StartPosition);
  model->SetRotation(m_StartRotation);
  if (SovoStage* stage = SovoStage::Instance()) {
    stage->AddModelToCache(model, modelName, modelType);
  } else {
    engine::Destroy(*model);
  }
}

void SovoBuildingDestruction::SetPaused(bool paused) {
  if (paused == m_Paused) return;
  m_Paused = paused;
  if (paused) {
    engine::PauseTweens(Object());
  } else {
    engine::PlayTweens(Object());
  }
}

void BuildingCrater::Describe(engine::Fields& fields) {
  fields.Add("RandomRotate", RandomRotate).Add("ColorTime", ColorTime);
}

void BuildingCrater::OnFirstFrame() {
  if (engine::Renderer* renderer = Object().GetComponent<engine::Renderer>()) {
    std::shared_ptr<engine::Material> material = renderer->GetMaterial();
    material->SetMainColor(engine::Color::White().WithAlpha(0));
    auto tween = std::make_shared<engine::ValueTween<float>>(
        [material] { return material->MainColor().a; },
        [material](float a) { material->SetMainColor(material->MainColor().WithAlpha(a)); }, 1.0f, ColorTime);
    tween->SetTarget(engine::Ref<engine::Trackable>(this));
    engine::LaunchFor(*this, tween);
  }
  if (RandomRotate) {
    std::uniform_int_distribution<int> draw(0, 359);
    const int turn = draw(GetScene().Random());
    Object().SetLocalEulerAngles({-90.0f, static_cast<float>(turn), 0.0f});
  }
}

TORV_COMPONENT(SovoBuildingDestruction);
TORV_COMPONENT(BuildingCrater);
