#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class UIImage;
class SceneObject;
}  // namespace engine
class MonsterInfo;

// Shows which monster holds a trainer card: a label and a small monster slot, made on first use from a
// template under its parent; hidden while the card sits on no monster.
class EquippedBy : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void SetMonster(const std::shared_ptr<MonsterInfo>& monInfo);

  engine::Ref<engine::Label> m_Label;
  engine::Ref<engine::UIImage> m_MonsterIcon;
  engine::Ref<engine::SceneObject> m_MonsterSlotTemplate;
  engine::Ref<engine::SceneObject> m_MonsterSlot;
  engine::Ref<engine::SceneObject> m_SlotParent;
};

// Markers of the monster screens' layouts; they carry no fields or behaviour of their own.
class MonsterSkill : public engine::Component {};
class MonsterValueControl : public engine::Component {};
