#pragma once

#include <string>
#include <vector>

#include "battle/agents/SovoAILibOstraAgent.h"
#include "engine/graphics/WorldRenderers.h"

// The scene agent of one projectile, bullet line or melee strike: where its flight starts (the shooter's
// ammo point), where it ends (the target's hurt point, or a point ahead of the shooter), and when it goes.
// Its look comes from its state scripts. Parts of the shooter's model may ride on it for a while; they are
// always put back before the ammo goes, so a shooter's model is never pooled with a part missing.
class SovoAILibOstraAgent_Ammo : public SovoAILibOstraAgent {
 public:
  // One part of the shooter's model that rides on this ammo, and where it came from.
  class ShooterObjInfo {
   public:
    ShooterObjInfo(engine::SceneObject* transform, engine::SceneObject* originalParent,
                   engine::Vec3 originalLocalPosition, engine::Quat originalLocalRotation)
        : m_Transform(transform),
          m_OriginalParent(originalParent),
          m_OriginalLocalPosition(originalLocalPosition),
          m_OriginalLocalRotation(originalLocalRotation) {}

    engine::Ref<engine::SceneObject> m_Transform;
    engine::Ref<engine::SceneObject> m_OriginalParent;
    engine::Vec3 m_OriginalLocalPosition;
    engine::Quat m_OriginalLocalRotation;
  };

  const AmmoParam& GetAmmoParam() const { return m_AmmoParam; }
  void SetAmmoParam(const AmmoParam& param) { m_AmmoParam = param; }
  engine::Vec3 TargetPosition() const { return m_TargetPosition; }
  engine::Vec3 SourcePosition() const { return m_SourcePosition; }
  engine::Vec3 SourceForward() const { return m_SourceForward; }
  const std::vector<ShooterObjInfo>& ShooterObjs() const { return m_ShooterObjs; }

  void OnStart(Param& param) override;
  // The removal check every kind runs first.
  void OnUpdate(Param& param) override;
  void HandleTaskChange(int32_t brainId, AILib::eSovoAITask newTask, AILib::eSovoAITask oldTask) override;
  void DoThingsToDestroyModel(bool destroyAgent) override;

  virtual void InitPosition();
  void GetHurtPos(bool log);
  virtual void GetHurtPos(SovoAILibOstraAgent* targetAgent, bool log);
  virtual void GetAmmoPos(bool log);
  void AttachShooterObj(const std::string& shooterObjDummyName);
  // Puts every riding part that still exists back under its parent, then forgets them all.
  void DetachShooterObjs();
  void SetShooterAmmoPos(const std::string& dummy);
  void HandleTaskChange(const AmmoParam& ammoParam, AILib::eSovoAITask newTask) {
    (void)ammoParam, (void)newTask;
  }
  static void AmmoHandleTaskChange(int32_t, AILib::eSovoAITask, AILib::eSovoAITask) {}

 protected:
  SovoAILibOstraAgent* Shooter() const { return FromHandle(m_AmmoParam.m_SourceAgent); }
  // The shooter's facing: its model's forward axis, else its own.
  static engine::Vec3 FacingOf(SovoAILibOstraAgent& shooter);
  // True when the removal check took the ammo away.
  bool RemovedIfDone(const Param& param);

  AmmoParam m_AmmoParam;
  engine::Vec3 m_TargetPosition;
  engine::Vec3 m_SourcePosition;
  engine::Vec3 m_SourceForward;
  std::vector<ShooterObjInfo> m_ShooterObjs;
};

// A strike in place: it starts and ends where it was made.
class SovoAILibOstraAgent_Ammo_Melee : public SovoAILibOstraAgent_Ammo {
 public:
  void GetHurtPos(SovoAILibOstraAgent*, bool) override {}
  void GetAmmoPos(bool) override {}
};

// Straight lines drawn from the shooter toward the target; every model the scripts put on adds one line,
// which lives its duration of simulation time.
class SovoAILibOstraAgent_Ammo_BulletLine : public SovoAILibOstraAgent_Ammo {
 public:
  struct BullletLineInfo {
    AILib::SovoFloat m_StartTime;
    AILib::SovoFloat m_Duration;
    std::string m_ModelName;
    AILib::eSovoModelType m_ModelType = AILib::eSovoModelType::None;
    engine::Vec3 m_Position_At_First;
    engine::Quat m_Rotation_At_First;
    engine::Ref<engine::SceneObject> m_ObjTransform;
    engine::Ref<engine::LineRenderer> m_Line;
    engine::Vec3 m_SourcePosition;
    engine::Vec3 m_TargetPosition;
    float m_Random = 0;
  };

  void OnUpdate(Param& param) override;
  void UsePrefab(const std::string& modelName, AILib::eSovoModelType modelType, const Param& param) override;
  void DoThingsToDestroyModel(bool destroyAgent) override;
  void GetHurtPos(SovoAILibOstraAgent* targetAgent, bool log) override;

  // Draws line i; its raw progress (1 and more: its time is over; a line without duration is over at once).
  float UpdateBulletLine(size_t i);
  void DestroyBulletLine(BullletLineInfo& info);
  const std::vector<BullletLineInfo>& BulletLines() const { return m_BulletLines; }

 private:
  std::vector<BullletLineInfo> m_BulletLines;
};

// A projectile on an arc from the shooter's ammo point to the target's hurt point, following both as they
// move; some fly back to the shooter afterwards.
class SovoAILibOstraAgent_Ammo_ProjectileAmmo : public SovoAILibOstraAgent_Ammo {
 public:
  void InitPosition() override;
  void OnUpdate(Param& param) override;
  void HandleTaskChange(int32_t brainId, AILib::eSovoAITask newTask, AILib::eSovoAITask oldTask) override;
  void GetHurtPos(SovoAILibOstraAgent* targetAgent, bool log) override;
  bool Forward() const { return m_Forward; }

 private:
  void StartTrajectory();

  bool m_Forward = true;
};
