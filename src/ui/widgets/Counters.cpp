/*
 * Number, countdown and star displays for the interface. For counters, OnValueChanged sets a
 * target and OnFrame moves the shown count towards it, redrawing the label and bar on the way. The
 * countdown overrides the same virtual steps and subtracts the time passed since its value was
 * set. The star rows have no per-frame work: each call applies its rating to sprites, active flags
 * and backgrounds at once, and the preview variant also places a marker on the next star.
 */
#include "ui/widgets/Counters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Format.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/DebugUtils.h"

TORV_COMPONENT(CountDisplayer);
TORV_COMPONENT(TimerCountDisplayer);
TORV_COMPONENT(StarQualityController);
TORV_COMPONENT(StarQualityPreviewController);
TORV_COMPONENT(SampleInfo);

namespace {

// The smallest step a counter takes in a frame, so that a small change still finishes.
constexpr float kMinStep = 0.5f;
constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerMinute = 60;

// A float count as a whole number, cut toward zero and kept inside 32 bits.
int64_t Whole(float value) {
  // NaN and infinity have no whole value, and converting them to an integer would be undefined.
  if (!std::isfinite(value)) return 0;
  // The upper bound is the largest float below 2^31; the 32-bit maximum itself would round up to
  // 2^31 as a float. The cast drops the fraction, so 12.9 shows as 12.
  return static_cast<int64_t>(std::clamp(value, -2147483648.0f, 2147483520.0f));
}

}  // namespace

// --- CountDisplayer ----------------------------------------------------------------------------------------

void CountDisplayer::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_DisplayText", m_DisplayText).Add("m_ProgressBar", m_ProgressBar);
  fields.Add("COUNT_ANIM_DURATION", COUNT_ANIM_DURATION).Add("m_MaxCount", m_MaxCount);
  fields.Add("m_CurrCount", m_CurrCount).Add("m_FinalCount", m_FinalCount);
}

void CountDisplayer::OnCreate() {
  // A missing label is only reported. Drawing tests for it each time, so the counter keeps running
  // and can still move its bar.
  if (!m_DisplayText) {
    DebugUtils::Error("DisplayText not set for count displayer in object named " + Object().Name() +
                      ". Please fix in editor.");
  }
}

float CountDisplayer::Now() const {
  // Unscaled time keeps clocks running at real speed when the game's time scale changes.
  // Timestamps and elapsed times must both come from here to be comparable.
  return GetTime().UnscaledNow();
}

void CountDisplayer::OnFrame() {
  // The first frame jumps straight to the target, so a screen doesn't open with its number
  // counting up from zero. Later frames animate.
  if (!m_Incremental) {
    m_CurrCount = m_FinalCount;
    UpdateDisplayText();
    m_Incremental = true;
    return;
  }
  DoUpdate();
}

void CountDisplayer::OnValueChanged(int32_t newValue, int32_t oldValue, int32_t maxValue) {
  (void)oldValue;
  m_MaxCount = static_cast<float>(maxValue);
  m_FinalCount = static_cast<float>(newValue);
  // Counting restarts from the value on show, even in the middle of an earlier count, and this
  // start also sets the speed of the new one.
  m_InitCount = m_CurrCount;
  // Drawn at once because a new maximum changes the bar even when the count stays the same.
  UpdateDisplayText();
}

// Moves at a constant speed that covers the whole distance in COUNT_ANIM_DURATION seconds. From 0
// to 100 in one second, a frame of 0.02 seconds adds 2. From 0 to 10 it would add 0.2, which is
// raised to 0.5, so small changes finish early.
void CountDisplayer::DoUpdate() {
  if (m_CurrCount == m_FinalCount) return;
  // A duration of zero or less counts as one second, which keeps the division valid.
  float duration = COUNT_ANIM_DURATION > 0 ? COUNT_ANIM_DURATION : 1;
  float step = (m_FinalCount - m_InitCount) / duration * GetTime().UnscaledDeltaTime();
  if (m_FinalCount > m_CurrCount) {
    step = std::max(step, kMinStep);
    // Clamping to the target makes the count land on it exactly, and the equality test above
    // relies on that to stop.
    m_CurrCount = std::clamp(m_CurrCount + step, 0.0f, m_FinalCount);
  } else {
    step = std::min(step, -kMinStep);
    m_CurrCount = std::clamp(m_CurrCount + step, m_FinalCount, std::numeric_limits<float>::max());
  }
  UpdateDisplayText();
}

void CountDisplayer::UpdateDisplayText() {
  if (m_DisplayText) m_DisplayText->SetText(std::to_string(Whole(m_CurrCount)));
  // The bar uses the uncut count and so moves smoothly between whole numbers: 7.5 of 10 gives 0.75
  // while the label reads 7. Without a positive maximum it is left alone.
  if (m_ProgressBar && m_MaxCount > 0) m_ProgressBar->SetValue(m_CurrCount / m_MaxCount);
}

// --- TimerCountDisplayer -----------------------------------------------------------------------------------

void TimerCountDisplayer::OnValueChanged(int32_t newValue, int32_t oldValue, int32_t maxValue) {
  CountDisplayer::OnValueChanged(newValue, oldValue, maxValue);
  // Marks the moment from which the elapsed seconds are subtracted.
  valueChangedTimestamp = Now();
}

void TimerCountDisplayer::DoUpdate() {
  CountDisplayer::DoUpdate();
  // The base step returns without drawing once the count has reached its target, but the clock
  // still has to tick, so it is redrawn every frame.
  UpdateDisplayText();
}

// Expects zero or more seconds, which its caller here ensures by clamping. For 93784, d is 1, h is
// 26 - 24 = 2, m is 1563 - 1560 = 3 and r is 4, giving "1:02:03:04". Days are not padded, and
// seconds appear even when zero.
std::string TimerCountDisplayer::Format(int32_t s) {
  int32_t d = s / kSecondsPerDay;
  int32_t h = s / kSecondsPerHour - 24 * d;
  int32_t m = s / kSecondsPerMinute - 60 * (s / kSecondsPerHour);
  int32_t r = s - 60 * (s / kSecondsPerMinute);
  // Once a larger unit shows, every smaller one shows too: an hour and five seconds is "01:00:05".
  std::string text;
  bool shown = false;
  if (s >= kSecondsPerDay) {
    text += std::to_string(d) + ":";
    shown = true;
  }
  if (shown || h > 0) {
    text += base::Format("{0:00}:", h);
    shown = true;
  }
  if (shown || m > 0) text += base::Format("{0:00}:", m);
  text += base::Format("{0:00}", r);
  return text;
}

void TimerCountDisplayer::UpdateDisplayText() {
  float elapsed = Now() - valueChangedTimestamp;
  if (m_CurrCount < elapsed && lastDisplayedTimeRemaining == 0) return;
  // A value of 90 set 25.4 seconds ago leaves 64.6, cut to 64 and shown as "01:04". The clamp
  // below holds an overdue clock at zero.
  int64_t left = Whole(m_CurrCount - elapsed);
  auto s = static_cast<int32_t>(std::clamp<int64_t>(left, 0, 2147483647));
  // The label is rewritten only when the whole second changes. An empty label is filled
  // regardless, since the remembered value starts at zero and could match by chance.
  if (s == lastDisplayedTimeRemaining && m_DisplayText && !m_DisplayText->Text().empty()) return;
  if (m_DisplayText) m_DisplayText->SetText(Format(s));
  lastDisplayedTimeRemaining = s;
}

// --- StarQualityController ---------------------------------------------------------------------------------

void StarQualityController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_OnSprite", m_OnSprite).Add("m_OffSprite", m_OffSprite).Add("m_StarImages", m_StarImages);
  fields.Add("m_StarImagesBG", m_StarImagesBG).Add("m_StarCount", m_StarCount);
  fields.Add("m_DisableStarWhenOff", m_DisableStarWhenOff).Add("maxStarCount", maxStarCount);
}

// The background list may be shorter than the star list or have gaps; such places are skipped.
void StarQualityController::ShowBackground(size_t i, bool shown) {
  if (i < m_StarImagesBG.size() && m_StarImagesBG[i]) m_StarImagesBG[i]->Object().SetActive(shown);
}

// A negative count hides the stars, and a single image stands for the whole rating with the number
// beside it. Otherwise, with five images, a maximum of 4 and a count of 2, the first two are lit,
// the next two are off and the fifth is hidden.
void StarQualityController::SetStarCount(int count) {
  if (count < 0) {
    for (auto& star : m_StarImages)
      if (star) star->Object().SetActive(false);
    return;
  }
  if (m_StarImages.size() == 1) {
    if (m_StarImages[0]) m_StarImages[0]->SetSprite(m_OnSprite);
    if (m_StarCount) m_StarCount->SetText(std::to_string(count));
    return;
  }
  for (size_t i = 0; i < m_StarImages.size(); ++i) {
    engine::UIImage* star = m_StarImages[i].Get();
    if (!star) continue;
    if (static_cast<int>(i) >= maxStarCount) {
      star->Object().SetActive(false);
      ShowBackground(i, false);
    } else if (static_cast<int>(i) < count) {
      star->SetSprite(m_OnSprite);
      // An earlier, lower count may have switched this star off.
      if (m_DisableStarWhenOff) star->Object().SetActive(true);
      ShowBackground(i, true);
    } else {
      if (m_DisableStarWhenOff) {
        star->Object().SetActive(false);
      } else {
        star->SetSprite(m_OffSprite);
      }
      ShowBackground(i, false);
    }
  }
}

// Reads at most the first three characters, so "010" lights only the middle star. A character that
// isn't a digit throws, and stars set before it keep their new sprites.
void StarQualityController::SetStarCount(const std::string& flags) {
  if (flags.empty()) {
    for (auto& star : m_StarImages)
      if (star) star->Object().SetActive(false);
    return;
  }
  for (int i = 0; i < 3 && i < static_cast<int>(flags.size()); ++i) {
    char c = flags[static_cast<size_t>(i)];
    if (c < '0' || c > '9') throw std::invalid_argument("star flags are digits: " + flags);
    SetStar(c - '0', i);
  }
}

void StarQualityController::SetStar(int digit, int index) {
  // Flags beyond the end of the row are ignored.
  if (index < 0 || index >= static_cast<int>(m_StarImages.size())) return;
  if (engine::UIImage* star = m_StarImages[static_cast<size_t>(index)].Get())
    star->SetSprite(digit != 0 ? m_OnSprite : m_OffSprite);
}

// Switches objects on and off without touching sprites. Stars at or past mMaxStarCount keep their
// state.
void StarQualityController::SetStarNotHaveDisableStar(int starCount, int mMaxStarCount) {
  for (int i = 0; i < mMaxStarCount && i < static_cast<int>(m_StarImages.size()); ++i) {
    if (engine::UIImage* star = m_StarImages[static_cast<size_t>(i)].Get())
      star->Object().SetActive(i < starCount);
  }
}

// --- StarQualityPreviewController --------------------------------------------------------------------------

void StarQualityPreviewController::Describe(engine::Fields& fields) {
  StarQualityController::Describe(fields);
  fields.Add("goNextStarEffect", goNextStarEffect);
}

// Unlike the base version, unlit stars within the maximum take the off sprite whatever
// m_DisableStarWhenOff says, and a negative count or a single image has no special case.
void StarQualityPreviewController::SetStarCount(int count) {
  for (size_t i = 0; i < m_StarImages.size(); ++i) {
    engine::UIImage* star = m_StarImages[i].Get();
    if (!star) continue;
    if (static_cast<int>(i) >= maxStarCount) {
      star->Object().SetActive(false);
      ShowBackground(i, false);
    } else if (static_cast<int>(i) < count) {
      star->SetSprite(m_OnSprite);
      ShowBackground(i, true);
    } else {
      star->SetSprite(m_OffSprite);
      ShowBackground(i, false);
    }
  }
  DebugUtils::Log(base::Format("starcount = {0},maxStarCount = {1}", count, maxStarCount));
  if (!goNextStarEffect) return;
  // Indexes start at zero, so the count is itself the index of the next star: with 2 lit, the
  // third. The range tests must come before the element is read. A full row has no next star, and
  // the marker is hidden.
  bool next = count >= 0 && count < maxStarCount && count < static_cast<int>(m_StarImages.size()) &&
              m_StarImages[static_cast<size_t>(count)];
  goNextStarEffect->SetActive(next);
  // Local positions are copied, so marker and star line up when they share the same parent space.
  if (next)
    goNextStarEffect->SetLocalPosition(m_StarImages[static_cast<size_t>(count)]->Object().LocalPosition());
}
