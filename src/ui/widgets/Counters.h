#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class SceneObject;
class Slider;
struct Sprite;
class UIImage;
}  // namespace engine

// A number that counts to each new value over about a second instead of jumping, with an optional bar of
// count / maximum. Every resource counter of the game derives from it and feeds it its manager's changes.
class CountDisplayer : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;

  virtual void DoUpdate();
  virtual void UpdateDisplayText();
  // A new value: counting starts from what is shown now. `oldValue` is not needed.
  virtual void OnValueChanged(int32_t newValue, int32_t oldValue, int32_t maxValue);

  float CurrentCount() const { return m_CurrCount; }

  engine::Ref<engine::Label> m_DisplayText;
  engine::Ref<engine::Slider> m_ProgressBar;
  float COUNT_ANIM_DURATION = 1;
  float m_MaxCount = 0;
  float m_CurrCount = 0;
  float m_InitCount = 0;
  float m_FinalCount = 0;
  bool m_Incremental = false;

 protected:
  float Now() const;
};

// The counter as a countdown clock: a value is the seconds left when it was set, and the label shows what is
// left as days:hours:minutes:seconds, only the largest units that are needed.
class TimerCountDisplayer : public CountDisplayer {
 public:
  void DoUpdate() override;
  void UpdateDisplayText() override;
  void OnValueChanged(int32_t newValue, int32_t oldValue, int32_t maxValue) override;

  // "1:01:01:01", "01:02:05", "01:05", "05": once a unit shows, every smaller one does.
  static std::string Format(int32_t seconds);

  float valueChangedTimestamp = 0;
  int32_t lastDisplayedTimeRemaining = 0;
};

// A row of stars for a rating, or for three won/lost flags; a single star shows its count beside it.
class StarQualityController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  virtual void SetStarCount(int count);
  // Three digit flags, one a star ("010"); an empty text hides every star.
  void SetStarCount(const std::string& flags);
  void SetStar(int digit, int index);
  void SetStarNotHaveDisableStar(int starCount, int mMaxStarCount);

  std::shared_ptr<engine::Sprite> m_OnSprite;
  std::shared_ptr<engine::Sprite> m_OffSprite;
  std::vector<engine::Ref<engine::UIImage>> m_StarImages;
  std::vector<engine::Ref<engine::UIImage>> m_StarImagesBG;
  engine::Ref<engine::Label> m_StarCount;
  bool m_DisableStarWhenOff = false;
  int32_t maxStarCount = 5;

 protected:
  void ShowBackground(size_t i, bool shown);
};

// The star row that also marks where the next star would come.
class StarQualityPreviewController : public StarQualityController {
 public:
  void Describe(engine::Fields& fields) override;
  void SetStarCount(int count) override;

  engine::Ref<engine::SceneObject> goNextStarEffect;
};

// Marks an object as a sample for its screen; it does nothing.
class SampleInfo : public engine::Component {};
