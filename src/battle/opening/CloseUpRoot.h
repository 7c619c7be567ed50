#pragma once

#include <vector>

#include "engine/animation/CameraPath.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

class ATBMonsterInfo;

// The root of one opening close-up: its own camera and two chained pairs of paths, one pair over the ally
// side and one over the enemy side. In each pair one path flies the camera and the other moves the point
// the camera looks at. A close-up made for any level rebuilds both pairs around the monsters where they
// actually stand.
class CloseUpRoot : public engine::Component {
 public:
  // Where the rebuilt camera path stands in front of its side, and where it looks back at.
  static constexpr float kCameraAhead = 5;
  static constexpr float kLookBehind = 100;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  engine::Camera* CloseUpCamera() const { return m_CloseUpCamera.Get(); }
  engine::CameraPath* KickoffPath() const { return m_KickoffPath.Get(); }
  engine::CameraPath* TargetPath() const { return m_TargetPath.Get(); }
  engine::SceneObject* LookAtPoint() const { return m_LookAtPoint.Get(); }
  // The camera's and the look-at point's two paths, the ally pair's first; false when a field is missing.
  bool IsComplete() const;

  engine::Task startKickoffProcess(bool bInitForDefault);
  void onFirstCamPathAniFinish();
  // Rebuilds the enemy pair (true) or the ally pair (false) around that side's monsters.
  void initDefaultPath(bool enemyPair);
  // Lays a pair out around the given monsters; a side without monsters, or one standing at the origin,
  // keeps the authored pair.
  static void LayOutPair(engine::CameraPath& camPath, engine::CameraPath& targetPath,
                         const std::vector<engine::Ref<ATBMonsterInfo>>& side);

 private:
  engine::Ref<engine::Camera> m_CloseUpCamera;
  engine::Ref<engine::CameraPath> m_KickoffPath;
  engine::Ref<engine::CameraPath> m_TargetPath;
  // The second pair, which the first pair's paths lead on to.
  engine::Ref<engine::CameraPath> m_KickoffNext;
  engine::Ref<engine::CameraPath> m_TargetNext;
  engine::Ref<engine::SceneObject> m_LookAtPoint;
};
