/*
 * Turns one cell's road record into the model that stands on it. LookOf maps the joins and level
 * to a model name and an angle in quarter turns; BuildRoad uses that pair to fetch, place and turn
 * a model from the road manager, or takes the model down when the name is empty. BuildRoad drops
 * the model and the references to its two lights together, since it finds both lights inside the
 * model. IsGreenLight answers from the traffic light found that way.
 */
#include "city/roads/SovoRoad.h"

#include "city/ambience/LightPoleController.h"
#include "city/roads/SovoRoadManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "render/BatchRenderer.h"

namespace {

// Taps in the upgrade and demolish modes hit this box.
constexpr engine::Vec3 kColliderCenter{0, 0.1f, 0};
// With the centre 0.1 up, the box covers one cell and reaches from 0 to 0.2 in the tile's own
// space.
constexpr engine::Vec3 kColliderSize{1, 0.2f, 1};

}  // namespace

TORV_COMPONENT(SovoRoad);

void SovoRoad::OnCreate() {
  auto& box = Object().AddComponent<engine::BoxCollider>();
  box.SetCenter(kColliderCenter);
  box.SetSize(kColliderSize);
  box.SetTrigger(false);
  m_LightPoleController = Object().GetComponentInChildren<::LightPoleController>(true);
}

SovoRoad::Look SovoRoad::LookOf(const RoadFlag& flag) {
  Look look;
  const char* stem = nullptr;
  switch (flag.RoadType()) {
    case eRoadType::Straight:
      stem = RoadModalName_Straight;
      look.angle = flag.DirLeft() ? 0.f : 90.f;
      break;
    case eRoadType::Turn:
      stem = RoadModalName_Turn;
      // Right and down is the unturned pose; right-up, left-up and left-down each add another -90.
      // The last branch is left and down.
      if (flag.DirRight() && flag.DirDown()) {
        look.angle = 0;
      } else if (flag.DirRight() && flag.DirUp()) {
        look.angle = -90;
      } else if (flag.DirLeft() && flag.DirUp()) {
        look.angle = -180;
      } else {
        look.angle = -270;
      }
      break;
    case eRoadType::Cross:
      stem = RoadModalName_Cross;
      break;
    case eRoadType::T:
      stem = RoadModalName_T;
      // The missing side picks the angle: left 0, down -90, right -180, up -270.
      if (!flag.DirLeft()) {
        look.angle = 0;
      } else if (!flag.DirDown()) {
        look.angle = -90;
      } else if (!flag.DirRight()) {
        look.angle = -180;
      } else {
        look.angle = -270;
      }
      break;
    case eRoadType::End:
      stem = RoadModalName_End;
      if (flag.DirRight()) {
        look.angle = 0;
      } else if (flag.DirUp()) {
        look.angle = -90;
      } else if (flag.DirLeft()) {
        look.angle = -180;
      } else {
        look.angle = -270;
      }
      break;
    case eRoadType::None:
      return look;
  }
  // A level 2 straight gives "road_straight_2", a mixed one "road_straight_mix". An end takes its
  // level number whatever IsMixed says.
  const bool mixed = flag.RoadType() != eRoadType::End && flag.IsMixed();
  look.name = std::string(stem) + (mixed ? std::string("mix") : std::to_string(flag.RoadLevel()));
  return look;
}

void SovoRoad::BuildRoad(const RoadFlag& flag, bool miniMapIcon) {
  (void)miniMapIcon;
  const Look look = LookOf(flag);
  if (look.name.empty()) {
    if (mCurrentModel) engine::Destroy(*mCurrentModel);
    mCurrentModel = nullptr;
    m_LightPoleController = nullptr;
    mLight = nullptr;
    return;
  }
  // The name outlives a model taken down above, so the null check is what lets the same look be
  // built again.
  if (look.name != mCurrentModelName || !mCurrentModel) {
    mCurrentModelName = look.name;
    if (mCurrentModel) engine::Destroy(*mCurrentModel);
    mCurrentModel = nullptr;
    m_LightPoleController = nullptr;
    mLight = nullptr;
    if (engine::SceneObject* model = SovoRoadManager::instance().GetRoadModel(look.name)) {
      BatchRenderer::PlantBatchRenderer(*model, 1, 1, true);
      model->SetName(look.name);
      // The model's own rotation is put back after the move under the tile, so the look's angle
      // adds to it instead of replacing it.
      const engine::Quat pose = model->LocalRotation();
      model->SetParent(&Object(), false);
      model->SetLocalPosition({0, 0, 0});
      model->SetLocalRotation(pose);
      model->Rotate({0, look.angle, 0});
      mCurrentModel = model;
      m_LightPoleController = model->GetComponentInChildren<::LightPoleController>(true);
      const eRoadType type = flag.RoadType();
      if (type == eRoadType::T || type == eRoadType::Cross) {
        mLight = model->GetComponentInChildren<TrafficLight>(true);
        if (mLight) {
          mLight->RoadUId(mUniqueId);
          if (type == eRoadType::T) mLight->ReAlignTRoad(flag);
        }
      }
    }
  }
  Changed = false;
}

bool SovoRoad::IsGreenLight(eDirection dir) const {
  if (dir == eDirection::NONE || !mLight) return true;
  return mLight->IsGreenLight(dir);
}
