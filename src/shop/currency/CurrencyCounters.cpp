/*
 * Shows the player's currencies as counters on top of CurrencyManager. Gold, faith, diamonds and
 * medals wait for change events, keys both listen and poll each frame, and stamina only polls.
 * Keys and stamina also have a countdown face that a toggle fades in over the amount. Drawing that
 * countdown is more than display: asking the manager for the time left also books the refills that
 * have fallen due.
 */
#include "shop/currency/CurrencyCounters.h"

#include "base/Format.h"
#include "datatables/ConfigLibInterface.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "foundation/GameTime.h"

TORV_COMPONENT(GoldCountDisplayer);
TORV_COMPONENT(FaithCountDisplayer);
TORV_COMPONENT(DiamondsCountDisplayer);
TORV_COMPONENT(MedalCountDisplayer);
TORV_COMPONENT(KeysCountDisplayer);
TORV_COMPONENT(SuppliesCountDisplayer);

namespace {

constexpr float kTimerFade = 0.3f;

// The timer face starts hidden, with an empty countdown.
void HideTimer(bool& timerSwitch, const engine::Ref<engine::Label>& time,
               const engine::Ref<engine::CanvasGroup>& face, const engine::Ref<engine::Label>& amount) {
  timerSwitch = false;
  if (time) time->SetText("");
  if (face) face->SetAlpha(0);
  if (amount) amount->SetColor(amount->GetColor().WithAlpha(1));
}

// The amount fades out as the face fades in: the face's pill is not wholly opaque, and the two texts would
// show through each other.
void ToggleTimer(bool& timerSwitch, const engine::Ref<engine::CanvasGroup>& face,
                 const engine::Ref<engine::Label>& amount) {
  float target = timerSwitch ? 0.0f : 1.0f;
  timerSwitch = !timerSwitch;
  if (face) engine::FadeTo(*face, target, kTimerFade);
  if (face && amount) engine::FadeTo(*amount, 1.0f - target, kTimerFade);
}

// Whether the face shows at all: also while it fades.
bool TimerShows(const engine::Ref<engine::CanvasGroup>& face) {
  return face && face->Alpha() != 0;
}

}  // namespace

// --- the four running counters
// ------------------------------------------------------------------------------

void CurrencyCountDisplayer::OnCreate() {
  CountDisplayer::OnCreate();
  CurrencyManager& currencies = *CurrencyManager::Instance();
  // Listening has to start before Reannounce: the setter raises its event even for an unchanged
  // value, and that event brings the first amount. In the other order the counter would miss it.
  // The event reaches the currency's other listeners too.
  Changed(currencies).Add(this, &CurrencyCountDisplayer::OnValueChanged);
  Reannounce(currencies);
}

void CurrencyCountDisplayer::OnDestroy() {
  // The manager lives for the whole run, so a listener left behind would outlast this counter.
  Changed(*CurrencyManager::Instance()).RemoveAll(this);
}

// In each of the four classes, Changed and Reannounce must name the same currency, or the counter
// would not hear its own first announcement.
CurrencyManager::ChangedEvent& GoldCountDisplayer::Changed(CurrencyManager& c) {
  return c.OnGoldChanged;
}
void GoldCountDisplayer::Reannounce(CurrencyManager& c) {
  c.SetGold(c.Gold());
}
CurrencyManager::ChangedEvent& FaithCountDisplayer::Changed(CurrencyManager& c) {
  return c.OnFaithChanged;
}
void FaithCountDisplayer::Reannounce(CurrencyManager& c) {
  c.SetFaith(c.Faith());
}
CurrencyManager::ChangedEvent& DiamondsCountDisplayer::Changed(CurrencyManager& c) {
  return c.OnDiamondsChanged;
}
void DiamondsCountDisplayer::Reannounce(CurrencyManager& c) {
  c.SetDiamonds(c.Diamonds());
}
CurrencyManager::ChangedEvent& MedalCountDisplayer::Changed(CurrencyManager& c) {
  return c.OnMedalsChanged;
}
void MedalCountDisplayer::Reannounce(CurrencyManager& c) {
  c.SetMedals(c.Medals());
}

// --- keys
// ------------------------------------------------------------------------------------------------------

void KeysCountDisplayer::Describe(engine::Fields& fields) {
  CountDisplayer::Describe(fields);
  fields.Add("m_CanvasGroup", m_CanvasGroup).Add("m_time", m_time).Add("m_bTimerSwitch", m_bTimerSwitch);
  fields.Action("ToggleDisplayerTimer", this, &KeysCountDisplayer::ToggleDisplayerTimer);
}

void KeysCountDisplayer::OnCreate() {
  CountDisplayer::OnCreate();
  CurrencyManager::Instance()->OnKeysChanged.Add(this, &KeysCountDisplayer::OnValueChanged);
  // No announcement is needed here, because DoUpdate reads the amount from the manager on each
  // frame.
  HideTimer(m_bTimerSwitch, m_time, m_CanvasGroup, m_DisplayText);
}

void KeysCountDisplayer::OnDestroy() {
  CurrencyManager::Instance()->OnKeysChanged.RemoveAll(this);
}

void KeysCountDisplayer::OnFrame() {
  DoUpdate();
}

void KeysCountDisplayer::OnValueChanged(int32_t neoValue, int32_t, int32_t maxValue) {
  // The manager stores a new amount only after its listeners have run, so Keys() still gives the
  // old one here; the arguments have to be kept for the text.
  m_EventKeys = neoValue;
  m_EventLimit = maxValue;
  UpdateDisplayText();
}

void KeysCountDisplayer::UpdateDisplayText() {
  if (m_DisplayText) m_DisplayText->SetText(base::Format(" {0}/{1}", m_EventKeys, m_EventLimit));
}

void KeysCountDisplayer::DoUpdate() {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  int32_t limit = currencies.GetKeyMaxCount();
  if (m_DisplayText) m_DisplayText->SetText(base::Format("{0}/{1}", currencies.Keys(), limit));
  if (!TimerShows(m_CanvasGroup) || !m_time) return;
  // At the limit the countdown stands at 0 and no refill is asked for. Below it, the call may add
  // keys; the change event then rewrites the amount through OnValueChanged, after the text set
  // above.
  int32_t left = currencies.Keys() < limit ? GetNextKeyLeftTime() : 0;
  m_time->SetText(GameTime::SecondToString2(left));
}

int32_t KeysCountDisplayer::GetNextKeyLeftTime() {
  return CurrencyManager::Instance()->GetNextKeyLeftTime();
}

void KeysCountDisplayer::ToggleDisplayerTimer() {
  ToggleTimer(m_bTimerSwitch, m_CanvasGroup, m_DisplayText);
}

// --- stamina
// ------------------------------------------------------------------------------------------------------

void SuppliesCountDisplayer::Describe(engine::Fields& fields) {
  CountDisplayer::Describe(fields);
  fields.Add("m_CanvasGroup", m_CanvasGroup).Add("m_time", m_time).Add("m_bTimerSwitch", m_bTimerSwitch);
  fields.Action("ToggleDisplayerTimer", this, &SuppliesCountDisplayer::ToggleDisplayerTimer);
  fields.Action("OnClickShow", this, &SuppliesCountDisplayer::OnClickShow);
  fields.Action("OnClickHide", this, &SuppliesCountDisplayer::OnClickHide);
}

void SuppliesCountDisplayer::OnCreate() {
  CountDisplayer::OnCreate();
  HideTimer(m_bTimerSwitch, m_time, m_CanvasGroup, m_DisplayText);
}

void SuppliesCountDisplayer::OnFrame() {
  // The first frame writes the amount and empties the progress bar, then returns, so from here the
  // countdown and its refill start with the second frame at the earliest.
  if (!m_FirstFrameDone) {
    m_FirstFrameDone = true;
    CurrencyManager& currencies = *CurrencyManager::Instance();
    if (m_DisplayText)
      m_DisplayText->SetText(
          base::Format("{0}/{1}", currencies.CurStaminaInfo().Points(), currencies.StaminaLimit()));
    if (m_ProgressBar) m_ProgressBar->SetValue(0);
    return;
  }
  DoUpdate();
}

void SuppliesCountDisplayer::DoUpdate() {
  CurrencyManager& currencies = *CurrencyManager::Instance();
  int32_t limit = currencies.StaminaLimit();
  // The text already shown is left as it is.
  if (limit <= 0) return;  // the player's level has no stamina row
  int32_t points = currencies.CurStaminaInfo().Points();
  if (m_DisplayText) m_DisplayText->SetText(base::Format("{0}/{1}", points, limit));
  if (!TimerShows(m_CanvasGroup) || !m_time) return;
  // As with keys, asking for the time performs the refill. No event follows for stamina, so points
  // added here appear in the amount on the next frame.
  int32_t left = points < limit ? currencies.GetNextStaminaLeftTime() : 0;
  m_time->SetText(GameTime::SecondToString2(left));
}

void SuppliesCountDisplayer::ToggleDisplayerTimer() {
  ToggleTimer(m_bTimerSwitch, m_CanvasGroup, m_DisplayText);
}
