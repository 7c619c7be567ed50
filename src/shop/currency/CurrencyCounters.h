#pragma once

#include "engine/scene/Ref.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/widgets/Counters.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

class CurrencyManager;

// A counter that follows one currency's change events and runs its number toward each new value. On
// creation it writes the currency to itself, which re-announces it, so the counter starts from the amount and
// limit held now.
class CurrencyCountDisplayer : public CountDisplayer {
 public:
  void OnCreate() override;
  void OnDestroy() override;

 protected:
  virtual CurrencyManager::ChangedEvent& Changed(CurrencyManager& currencies) = 0;
  virtual void Reannounce(CurrencyManager& currencies) = 0;
};

class GoldCountDisplayer : public CurrencyCountDisplayer {
 protected:
  CurrencyManager::ChangedEvent& Changed(CurrencyManager& currencies) override;
  void Reannounce(CurrencyManager& currencies) override;
};

class FaithCountDisplayer : public CurrencyCountDisplayer {
 protected:
  CurrencyManager::ChangedEvent& Changed(CurrencyManager& currencies) override;
  void Reannounce(CurrencyManager& currencies) override;
};

class DiamondsCountDisplayer : public CurrencyCountDisplayer {
 protected:
  CurrencyManager::ChangedEvent& Changed(CurrencyManager& currencies) override;
  void Reannounce(CurrencyManager& currencies) override;
};

class MedalCountDisplayer : public CurrencyCountDisplayer {
 protected:
  CurrencyManager::ChangedEvent& Changed(CurrencyManager& currencies) override;
  void Reannounce(CurrencyManager& currencies) override;
};

// Keys as "keys/limit", written every frame, with a timer face that counts down to the next key. While the
// face shows and keys are below their limit, the counter also adds the keys of the refill periods passed.
class KeysCountDisplayer : public CountDisplayer {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void DoUpdate() override;
  void OnValueChanged(int32_t neoValue, int32_t oldValue, int32_t maxValue) override;
  void UpdateDisplayText() override;

  // Fades the timer face in when it was off, out when it was on.
  void ToggleDisplayerTimer();
  // Adds the keys of the whole refill periods passed and returns the seconds to the next key.
  int32_t GetNextKeyLeftTime();

  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::Label> m_time;
  bool m_bTimerSwitch = false;

 private:
  int32_t m_EventKeys = 0;
  int32_t m_EventLimit = 0;
};

// The stamina points, which the screens present as supplies, as "points/maximum" with a countdown face to
// the next point; it polls the stamina record rather than listening. While the face shows and points are
// below the level's maximum, it performs the stamina refill.
class SuppliesCountDisplayer : public CountDisplayer {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFrame() override;
  void DoUpdate() override;

  void ToggleDisplayerTimer();
  void OnClickShow() {}
  void OnClickHide() {}

  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::Label> m_time;
  bool m_bTimerSwitch = false;

 private:
  bool m_FirstFrameDone = false;
};
