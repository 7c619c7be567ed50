/*
 * Floats the localised name of one buff over a monster, with a fade tween and a rise tween running
 * together on the hint. Show does the whole set-up and ends by starting DestroyLater, which
 * removes the hint's own object after a fixed time. An instance serves one showing, because Show
 * changes the start height it keeps in its own field.
 */
#include "battle/screens/floating/BuffTopHint.h"

#include <cmath>

#include "base/Enum.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "ui/GlissaTweens.h"

TORV_COMPONENT(BuffTopHint);

void BuffTopHint::Describe(engine::Fields& fields) {
  FloatUI::Describe(fields);
  fields.Add("TextBuffHint", TextBuffHint).Add("Duration", Duration).Add("TweenAlpha", TweenAlpha);
  fields.Add("TweenPos", TweenPos).Add("TweenDur", TweenDur).Add("TweenHeight", TweenHeight);
  fields.Add("TweenPosFrom", TweenPosFrom).Add("PosOffset", PosOffset);
}

void BuffTopHint::Show(AILib::eSovoBuff buffId, engine::SceneObject& target, engine::SceneObject& parent) {
  const ConfigLib::TableBuffListData* row =
      ConfigLib::ConfigLibInterface::Instance().GetBuffListData(static_cast<int>(buffId));
  if (!row) {
    const std::string_view name = base::EnumName(buffId);
    engine::LogError("buffdata null : {}",
                     name.empty() ? std::to_string(static_cast<int>(buffId)) : std::string(name));
    // Nothing will follow, tween or time this hint out: it goes now.
    engine::Destroy(Object());
    return;
  }
  if (engine::Camera* camera = engine::Camera::Main()) {
    const engine::Vec3 d = target.Position() - camera->Object().Position();
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The start drops by distance times PosOffset: at 50 units and 0.1 it goes from y 120 to 115,
    // and with a TweenHeight of 30 the rise then ends at 145.
    TweenPosFrom = TweenPosFrom - engine::Vec3{0, 1, 0} * (distance * PosOffset);
  }
  Object().SetParent(&parent, false);
  Object().SetLocalScale({m_MinScale, m_MinScale, m_MinScale});
  Init();
  SetTarget(&target);
  if (TextBuffHint) TextBuffHint->SetText(TextManager::GetInstance().GetText(row->m_NameId));
  if (TweenAlpha) {
    TweenAlpha->m_time = TweenDur;
    TweenAlpha->Play();
  }
  if (TweenPos) {
    TweenPos->m_time = TweenDur;
    TweenPos->From = TweenPosFrom;
    TweenPos->To = TweenPosFrom + engine::Vec3{0, TweenHeight, 0};
    TweenPos->Play();
  }
  // Duration sets the life of the hint, not TweenDur, so a tween that runs longer than Duration +
  // kLinger is cut off when the object goes.
  StartTask(DestroyLater(Duration + kLinger));
}

engine::Task BuffTopHint::DestroyLater(float seconds) {
  co_await engine::Seconds(seconds);
  engine::Destroy(Object());
}
