/*
 * Shows one of two animated badges for an element matchup and takes it down again by itself. Show
 * attaches the badge, picks the animator and starts Close, which waits, plays the closing
 * animation and deactivates everything. The two share duration, delayTimes and curAffinity, so
 * Show sets these before it starts the task.
 */
#include "battle/screens/floating/DamageAffinity.h"

#include "battle/screens/floating/DamageNumberFloatUI.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/RectTransform.h"

TORV_COMPONENT(DamageAffinity);

void DamageAffinity::Describe(engine::Fields& fields) {
  FloatUI::Describe(fields);
  fields.Add("Affinities", Affinities);
  fields.Add("DurationInit", DurationInit);
}

void DamageAffinity::Show(AILib::eAffinity attacker, AILib::eAffinity target, engine::SceneObject& dmgParent,
                          engine::SceneObject* followed) {
  Object().SetParent(&dmgParent, false);
  Object().SetLocalPosition(engine::Vec3::Zero());
  Object().SetLocalScale(engine::Vec3::One());
  Init();
  SetTarget(followed);
  const int32_t relation = DamageNumberFloatUI::AffinityRelation(attacker, target);
  // An even matchup leaves here with the badge already attached and following, but with its active
  // state and Showing as they were.
  if (relation == 0) return;
  auto animator = [this](size_t i) {
    return i < Affinities.size() ? Affinities[i] : engine::Ref<engine::Animator>();
  };
  curAffinity = animator(relation > 0 ? 0 : 1);
  if (engine::Ref<engine::Animator> hidden = animator(relation > 0 ? 1 : 0))
    hidden->Object().SetActive(false);
  if (curAffinity) curAffinity->Object().SetActive(true);
  Object().SetActive(true);
  duration = DurationInit;
  delayTimes = 0;
  Showing = true;
  StartTask(Close());
}

engine::Task DamageAffinity::Close() {
  co_await engine::Seconds(duration);
  // delayTimes is read once, here. With a duration of 0.6, two Delay calls during the first wait
  // give 0.6 + 1.2 seconds before the closing animation, then 0.2 more.
  if (delayTimes >= 1) co_await engine::Seconds(float(delayTimes) * duration);
  if (curAffinity) curAffinity->Play("affClose");
  co_await engine::Seconds(kCloseSeconds);
  for (const engine::Ref<engine::Animator>& animator : Affinities)
    if (animator) animator->Object().SetActive(false);
  Showing = false;
  Object().SetActive(false);
}
