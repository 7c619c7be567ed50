/*
 * Plays the notice of newly unlocked trainers as one timed sequence. RefreshUI sets the waiting
 * look and starts the Reveal task, which sorts the rules, builds a row for each, asks PlanReveal
 * for the start times and inserts the fades, bounces and count steps into m_Seq at those times.
 * The parts must be at alpha 0 beforehand, which OnScreenInit sees to for the fixed groups and
 * Reveal for the rows. The confirm button and the device's back key both leave through
 * onClickConfirm.
 */
#include "collection/unlock/TrainerUnlockUI.h"

#include <algorithm>
#include <cmath>

#include "app/caches/AssetCaches.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/scene/CityStatsManager.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/graphics/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/UIUtility.h"
#include "ui/ButtonComponents.h"
#include "ui/MenuManager.h"
#include "ui/widgets/Counters.h"

TORV_COMPONENT(TrainerUnlockUI);
TORV_COMPONENT(ScrollListItemTrainerUnlockSlot);
TORV_SCREEN(TrainerUnlockUI, "Common/TrainerUnlockUI");

namespace {

// Almost clear, so the town stays visible behind the mask until Reveal darkens it.
constexpr engine::Color kMaskWaiting{1, 1, 1, 0.01f};
constexpr engine::Color kMaskShown{0, 0, 0, 0.6f};
constexpr float kPressed = 0.9f;
constexpr float kSwollen = 1.2f;
constexpr int kTrainerStars = 5;

// Makes a group fully shown at a moment of the sequence.
void ShowAt(engine::Sequence& sequence, engine::CanvasGroup* group, float at) {
  // A fade of zero length works as a switch: the group jumps to full alpha at that time, and any
  // visible motion comes from PopIn.
  if (group) sequence.Insert(at, engine::FadeTo(*group, 1, 0));
}

}  // namespace

// --- a trainer's row
// -----------------------------------------------------------------------------------------

void ScrollListItemTrainerUnlockSlot::Describe(engine::Fields& fields) {
  ScrollListItem::Describe(fields);
  fields.Add("m_textMiniPop", m_textMiniPop).Add("m_imgIcon", m_imgIcon);
  fields.Add("m_starController", m_starController).Add("m_lockRoot", m_lockRoot);
}

void ScrollListItemTrainerUnlockSlot::RefreshSlot(int32_t trainerId, int32_t miniPop, bool unlocked) {
  // An id without a table row leaves the picture and stars as they were; the population text and
  // the lock are still set.
  if (const ConfigLib::TableServerTrainerCardData* row =
          ConfigLib::ConfigLibInterface::Instance().GetTableServerTrainerCard(trainerId)) {
    if (m_imgIcon)
      m_imgIcon->SetSprite(
          UIUtility::Sprite(row->Image, static_cast<int>(SovoAssetBundleType::SpriteTrainer)));
    if (m_starController) m_starController->SetStarNotHaveDisableStar(row->Star, kTrainerStars);
  }
  if (m_textMiniPop) m_textMiniPop->SetText(std::to_string(miniPop) + "+");
  if (m_lockRoot) m_lockRoot->SetActive(!unlocked);
}

// --- the notice
// ----------------------------------------------------------------------------------------------

void TrainerUnlockUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("Mask", Mask).Add("Window", Window);
  fields.Add("m_Title", m_Title).Add("m_Population", m_Population).Add("m_TrainerTitle", m_TrainerTitle);
  fields.Add("m_TrainerContent", m_TrainerContent).Add("m_Bottom", m_Bottom);
  fields.Add("m_BtnConfirm", m_BtnConfirm).Add("m_TrainerSlotTemplate", m_TrainerSlotTemplate);
  fields.Add("m_UnlockedTrainerRoot", m_UnlockedTrainerRoot).Add("m_TextPopNum", m_TextPopNum);
  fields.Add("m_fTrainerAppearInterval", m_fTrainerAppearInterval)
      .Add("m_fObjShakeDuration", m_fObjShakeDuration);
  fields.Add("m_fPopTextTweenDuration", m_fPopTextTweenDuration)
      .Add("m_listStepInterval", m_listStepInterval);
  fields.Add("Sound", Sound);
  fields.Action("onClickConfirm", this, &TrainerUnlockUI::onClickConfirm);
}

void TrainerUnlockUI::OnScreenInit() {
  if (m_BtnConfirm) {
    if (auto* button = m_BtnConfirm->GetComponent<engine::Button>()) {
      // Removing first keeps the handler registered once if the screen is initialised again, so
      // one press does not confirm twice.
      button->OnClick.Remove(this, &TrainerUnlockUI::onClickConfirm);
      button->OnClick.Add(this, &TrainerUnlockUI::onClickConfirm);
    }
  }
  m_Seq = engine::MakeSequence();
  // Hidden through alpha rather than SetActive, because ShowAt brings each group back by its
  // alpha.
  for (engine::CanvasGroup* group :
       {m_Title.Get(), m_Population.Get(), m_TrainerTitle.Get(), m_TrainerContent.Get(), m_Bottom.Get()}) {
    if (group) group->SetAlpha(0);
  }
  if (m_TrainerSlotTemplate) m_TrainerSlotTemplate->SetActive(false);
}

bool TrainerUnlockUI::sortTrainerUnlock(const ConfigLib::TrainerUnlockInfo& a,
                                        const ConfigLib::TrainerUnlockInfo& b) {
  // Equal rules compare false in both directions, as std::stable_sort requires. Reveal also takes
  // its count nodes from this order, so a change here alters the numbers the population counter
  // passes through.
  if (a.PopLv != b.PopLv) return a.PopLv < b.PopLv;
  if (a.PopMin != b.PopMin) return a.PopMin < b.PopMin;
  return a.UnlockTrainerId < b.UnlockTrainerId;
}

float TrainerUnlockUI::Step(size_t index) const {
  // A template that names fewer pauses has no pause there.
  return index < m_listStepInterval.size() ? m_listStepInterval[index] : 0.0f;
}

// Walks one running time t through the reveal and notes where each part begins. With two rules,
// the default durations and no pauses, the population shows at 0.4, three count steps of about
// 1.67 start at 0.4, 2.07 and 3.73, the trainer title and content show at 5.4, the rows at 5.4 and
// 6.3, and the bottom at 7.2.
TrainerUnlockUI::Timeline TrainerUnlockUI::PlanReveal(size_t ruleCount) const {
  Timeline plan;
  float t = m_fObjShakeDuration;  // the title's bounce
  t += Step(0);
  plan.populationIn = t;
  t += Step(1);
  // The nodes are the current population, each rule's threshold and the target.
  const size_t steps = ruleCount + 1;
  // The whole count lasts m_fPopTextTweenDuration however many rules there are, so more thresholds
  // mean shorter steps. The added 1 keeps the divisor above zero.
  plan.countStep = m_fPopTextTweenDuration / static_cast<float>(steps);
  for (size_t i = 0; i < steps; ++i) {
    plan.countStarts.push_back(t);
    t += plan.countStep;
  }
  t += Step(2);
  plan.trainerTitleIn = t;
  t += Step(3);
  plan.trainerContentIn = t;
  for (size_t i = 0; i < ruleCount; ++i) {
    plan.rowsIn.push_back(t);
    t += m_fObjShakeDuration + m_fTrainerAppearInterval;
  }
  t += Step(4);
  plan.bottomIn = t;
  return plan;
}

void TrainerUnlockUI::RefreshUI(std::vector<ConfigLib::TrainerUnlockInfo> rules, int32_t current,
                                int32_t target, bool needWait) {
  if (rules.empty()) return;
  if (Mask) Mask->SetColor(kMaskWaiting);
  if (Window) Window->SetActive(false);
  // The task takes the rules by value, so they live in its own frame and outlast this call while
  // it waits.
  StartTask(Reveal(std::move(rules), current, target, needWait));
}

// Grows the object from 0.9 to 1.2 in the first half of m_fObjShakeDuration and brings it to 1 in
// the second: with 0.4, two halves of 0.2 seconds. Needs m_Seq to exist already.
void TrainerUnlockUI::PopIn(engine::SceneObject& object, float at) {
  const float half = m_fObjShakeDuration / 2;
  auto swell = engine::ScaleTo(object, kSwollen, half);
  swell->SetFrom(engine::Vec3{kPressed, kPressed, kPressed}, false);
  auto settle = engine::ScaleTo(object, 1, half);
  settle->SetFrom(engine::Vec3{kSwollen, kSwollen, kSwollen}, false);
  m_Seq->Insert(at, swell);
  m_Seq->Insert(at + half, settle);
}

engine::Task TrainerUnlockUI::Reveal(std::vector<ConfigLib::TrainerUnlockInfo> rules, int32_t current,
                                     int32_t target, bool needWait) {
  if (needWait) co_await engine::Seconds(kWaitSeconds);
  if (Sound) Sound->PlaySoundDelay();
  if (Mask) Mask->SetColor(kMaskShown);
  if (Window) Window->SetActive(true);

  // Must come before both the rows and the count nodes are made, since each follows the order of
  // the rules.
  std::stable_sort(rules.begin(), rules.end(), sortTrainerUnlock);
  std::vector<engine::Ref<ScrollListItemTrainerUnlockSlot>> rows;
  for (const ConfigLib::TrainerUnlockInfo& rule : rules) {
    engine::SceneObject* made =
        ClientUtils::AddChild(m_UnlockedTrainerRoot.Get(), m_TrainerSlotTemplate.Get());
    if (!made) break;
    made->SetActive(true);
    made->SetLocalScale({1, 1, 1});
    made->SetLocalPosition({0, 0, 0});
    // The row is active but invisible until its time in the plan.
    if (auto* fade = made->GetComponent<engine::CanvasGroup>()) fade->SetAlpha(0);
    auto* row = made->GetComponent<ScrollListItemTrainerUnlockSlot>();
    if (!row) continue;
    row->RefreshSlot(rule.UnlockTrainerId, rule.PopMin, true);
    rows.emplace_back(row);
    m_listTrainers.emplace_back(row);
  }

  // Stops the earlier sequence before its replacement is made, so the two do not drive the same
  // objects together.
  if (m_Seq) m_Seq->Kill();
  m_Seq = engine::MakeSequence();
  // Planned from the number of rules, not rows. Rows can be fewer but not more, so rowsIn.at(i)
  // stays in range below.
  const Timeline plan = PlanReveal(rules.size());
  ShowAt(*m_Seq, m_Title.Get(), 0);
  if (m_Title) PopIn(m_Title->Object(), 0);
  ShowAt(*m_Seq, m_Population.Get(), plan.populationIn);

  if (m_TextPopNum) {
    m_TextPopNum->SetText(std::to_string(current));
    // A count from 100 to 160 with thresholds 120 and 150 has the nodes 100, 120, 150 and 160.
    // That makes three steps, one more than the rules, which matches the length of countStarts.
    std::vector<int32_t> nodes{current};
    for (const ConfigLib::TrainerUnlockInfo& rule : rules)
      nodes.push_back(rule.PopMin);
    nodes.push_back(target);
    // The setter captures this reference instead of the screen and tests it at each update.
    engine::Ref<engine::Label> number = m_TextPopNum;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
      const float start = plan.countStarts.at(i);
      auto count = engine::TweenTo<float>(
          [] { return 0.0f; },  // each step starts from its own node
          [number](float value) {
            // Rounded so that the values between two nodes show as whole numbers.
            if (number) number->SetText(std::to_string(static_cast<int64_t>(std::lround(value))));
          },
          static_cast<float>(nodes[i + 1]), plan.countStep / 2);
      count->SetFrom(static_cast<float>(nodes[i]), false);
      count->SetTarget(engine::Ref<engine::Trackable>(number.Get()));
      m_Seq->Insert(start, count);
      // The bounce at the threshold reached, over the step's second half.
      const float bounceAt = start + plan.countStep / 2;
      // Swelling and settling get a quarter of the step each. In a step of 2 seconds the number
      // counts for 1, swells for 0.5 and settles for 0.5, ending as the next step starts.
      const float quarter = plan.countStep / 4;
      auto swell = engine::ScaleTo(number->Object(), kSwollen, quarter);
      swell->SetFrom(engine::Vec3{kPressed, kPressed, kPressed}, false);
      auto settle = engine::ScaleTo(number->Object(), 1, quarter);
      settle->SetFrom(engine::Vec3{kSwollen, kSwollen, kSwollen}, false);
      m_Seq->Insert(bounceAt, swell);
      m_Seq->Insert(bounceAt + quarter, settle);
    }
  }

  ShowAt(*m_Seq, m_TrainerTitle.Get(), plan.trainerTitleIn);
  ShowAt(*m_Seq, m_TrainerContent.Get(), plan.trainerContentIn);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    ShowAt(*m_Seq, rows[i]->Object().GetComponent<engine::CanvasGroup>(), plan.rowsIn.at(i));
    PopIn(rows[i]->Object(), plan.rowsIn.at(i));
  }
  ShowAt(*m_Seq, m_Bottom.Get(), plan.bottomIn);
}

void TrainerUnlockUI::onClickConfirm() {
  // A uid of 0 stands for no building, so the lookup is skipped and the notice just closes.
  const int32_t uid = CityStatsManager::getInst()->CurUpBuilding;
  if (BuildingHandler* building = uid ? BuildingHandlerManager::instance().GetHandler(uid) : nullptr)
    building->TriggerTutor();
  MenuManagerTorv::Instance()->CloseMenu<TrainerUnlockUI>(0);
}

bool TrainerUnlockUI::HandleDeviceBack() {
  // Goes through the button's handler so that the back key also triggers the building's tutor
  // before closing.
  onClickConfirm();
  return true;
}
