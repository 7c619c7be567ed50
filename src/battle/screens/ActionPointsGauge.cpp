/*
 * Shows one team's whole action points and animates each change. OnFirstFrame finds the label,
 * subscribes to the team and feeds in the current value; from then on OnActionPtsUpdated compares
 * each new value with the last one and starts Increase or Decrease. The two subclasses differ only
 * in the team that Side returns.
 */
#include "battle/screens/ActionPointsGauge.h"

#include "base/Format.h"
#include "battle/control/ATBattleManager.h"
#include "battle/control/BattleTeam.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Label.h"

TORV_COMPONENT(AllyActionPointsGauge);
TORV_COMPONENT(EnemyActionPointsGauge);

void ActionPointsGauge::Describe(engine::Fields& fields) {
  fields.Add("m_IncreaseCurve", m_IncreaseCurve)
      .Add("DecreaseTime", DecreaseTime)
      .Add("ShowDelay", ShowDelay);
}

void ActionPointsGauge::OnFirstFrame() {
  std::vector<engine::Label*> labels = Object().GetComponentsInChildren<engine::Label>(true);
  if (!labels.empty()) m_Text = engine::Ref<engine::Label>(labels.front());
  if (!m_Text) engine::LogError("Unable to find Text component in children. Please fix in editor.");
  // The gauge follows the side the manager holds now, for its whole life.
  m_Side = Side();
  if (!m_Side) return;
  m_Side->OnActionPtsChanged.Add(this, &ActionPointsGauge::OnActionPtsUpdated);
  // lastValue starts at 0, so a team that begins with 3 points plays the gain at once, while one
  // with 0 only gets its text.
  OnActionPtsUpdated(m_Side->ActionPtsCurrentInt());
}

void ActionPointsGauge::OnActionPtsUpdated(int32_t value) {
  if (!m_Text) return;
  // The task is started before the label is rewritten, because Decrease takes the falling number
  // from the label's current text. An equal value starts no animation.
  if (value > lastValue)
    StartTask(Increase());
  else if (value < lastValue)
    StartTask(Decrease(value));
  m_Text->SetText(base::Format("{0}", value));
  lastValue = value;
}

engine::Task ActionPointsGauge::Increase() {
  engine::Ref<engine::Label> text = m_Text;
  float t = 0;
  text->Object().SetLocalScale({1, 1, 1});
  const float length = m_IncreaseCurve.Length();
  while (length > t) {
    // Time is added before the curve is read, so the last step lands on or past its end: with
    // length 0.5 and frames of 0.2 the curve is read at 0.2, 0.4 and 0.6.
    t += GetTime().DeltaTime();
    // The label may have been destroyed during the wait for the next frame.
    if (!text) co_return;
    const float scale = m_IncreaseCurve.Evaluate(t);
    text->Object().SetLocalScale({scale, scale, text->Object().LocalScale().z});
    co_await engine::NextFrame();
  }
}

engine::Task ActionPointsGauge::Decrease(int32_t value) {
  // A falling copy still there from an earlier loss is used again; its colour is reset because
  // that fade has lowered its alpha.
  if (floatText) {
    floatText->SetColor({1, 1, 1, 1});
  } else {
    engine::SceneObject& copy = engine::Clone(m_Text->Object(), m_Text->Object().Parent());
    floatText = engine::Ref<engine::Label>(copy.GetComponent<engine::Label>());
  }
  engine::Ref<engine::Label> falling = floatText;
  falling->Object().SetLocalScale({1, 1, 1});
  falling->Object().SetLocalPosition(m_Text->Object().LocalPosition());
  falling->SetText(m_Text->Text());
  m_Text->SetText(base::Format("{0}", value));
  // The label already holds the new number but stays invisible until the fade-in below.
  m_Text->SetColor({1, 1, 1, 0});
  const engine::Vec3 from = falling->Object().LocalPosition();
  engine::LocalMoveTo(falling->Object(), {from.x, -kFallDistance, from.z}, DecreaseTime);
  engine::FadeTo(*falling, 0.0f, DecreaseTime);
  co_await engine::Seconds(ShowDelay);
  if (m_Text) engine::FadeTo(*m_Text, 1.0f, kFadeInSeconds);
  // With the default times, the copy is destroyed 0.7 seconds after the loss, just as its fall and
  // fade end.
  co_await engine::Seconds(kFloatTextLife);
  if (floatText) {
    engine::Destroy(floatText->Object());
    floatText = {};
  }
}

std::shared_ptr<BattleTeam> AllyActionPointsGauge::Side() const {
  ATBattleManager* manager = ATBattleManager::instance();
  return manager ? manager->Ally() : nullptr;
}

std::shared_ptr<BattleTeam> EnemyActionPointsGauge::Side() const {
  ATBattleManager* manager = ATBattleManager::instance();
  return manager ? manager->Enemy() : nullptr;
}
