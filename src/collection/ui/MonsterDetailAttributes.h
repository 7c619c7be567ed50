#pragma once

#include <optional>

#include "collection/model/MonsterDetailManager.h"
#include "collection/model/MonsterValueType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "engine/templates/Fields.h"

namespace engine {
class Button;
class Label;
class SceneObject;
}  // namespace engine
class GlissaAlpha;
class GlissaPosition;
class GlissaScale;
class MonsterDetailAttrTip;

// One stat row of the monster detail screen: the stat's name, its value and, in green, what trainer cards and
// lab bonuses add to it. While an upgrade's success panel plays, new values wait until a plus-value reaches
// the row. Its tip button explains the stat.
class MonsterDetailAttrubuteSlot : public engine::Component {
 public:
  // The tip opens this far to the left of the row, in world units of the UI.
  static inline const engine::Vec3 kTipOffset{790, 0, 0};

  void Describe(engine::Fields& fields) override;

  void SetData(const MonsterDetailAttrubuteData* data);
  void OnClickTip();
  // A plus-value reached the row: it pops and shows the values held back.
  void PlayAnim();
  // After `delay` seconds the row pops and shows `laterValue`.
  void PlayTextScale(float delay, int laterValue, int valueType);

  engine::Ref<engine::Label> m_ValueType;
  engine::Ref<engine::Label> m_baseValueText;
  engine::Ref<engine::Label> m_ExtraValueText;
  engine::Ref<GlissaScale> m_GlissaScale;
  engine::Ref<engine::Button> BtnTip;
  engine::Ref<MonsterDetailAttrTip> AttrTip;
  UI_MONSTER_VALUE_TYPE valueType = UI_MONSTER_VALUE_TYPE::Monster_Stats_HitPoint;
  std::optional<MonsterDetailAttrubuteData> LaterData;

 private:
  engine::Task ScaleLater(float delay, int laterValue, int valueType);
};

// The popup that explains one stat; a tap anywhere on it closes it.
class MonsterDetailAttrTip : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void Show(int valueType, engine::Vec3 position);
  void Hide();

  engine::Ref<engine::Button> BtnBg;
  engine::Ref<engine::Label> TextDes;
};

// A "+ 12" that flies from a success screen onto the detail row of its stat, or that appears beside an
// anchor on the evolution screen.
class MonsterAddValueSlot : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  // The raised stat of an upgrade: flies to that stat's detail row, if one is registered.
  void SetData(UI_MONSTER_VALUE_TYPE type, float addValue);
  void SetEvolveData(int valueType, int value, engine::SceneObject* anchor, float delay);
  // Makes the move tween go from the anchor's place to the target.
  void goToPos(engine::Vec3 target);

  engine::Ref<engine::Label> m_ValueName;
  engine::Ref<engine::Label> m_AddValue;
  engine::Ref<GlissaAlpha> m_GlissaAlpha;
  engine::Ref<GlissaPosition> m_GlissaPosition;
  engine::Ref<engine::SceneObject> goFinePos;
  engine::Ref<MonsterDetailAttrubuteSlot> slot;

 private:
  engine::Task Play();
  engine::Task Evolve(float delay, engine::Ref<engine::SceneObject> anchor);
};
