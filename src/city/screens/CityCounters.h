#pragma once

#include <cstdint>

#include "base/Event.h"
#include "ui/widgets/Counters.h"

class CityStatsManager;

// A counter of one city figure. On creation it subscribes to the figure's change event and sets the figure
// to itself, which raises the event, so that it starts from the value held now.
class CityStatCountDisplayer : public CountDisplayer {
 public:
  using ChangedEvent = base::Event<int32_t, int32_t, int32_t>;

  void OnCreate() override;
  void OnDestroy() override;

 protected:
  virtual ChangedEvent& Changed(CityStatsManager& stats) = 0;
  virtual void Reannounce(CityStatsManager& stats) = 0;
};

// Happiness as "N %"; the bar is not touched.
class HappinessCountDisplayer : public CityStatCountDisplayer {
 public:
  void UpdateDisplayText() override;

 protected:
  ChangedEvent& Changed(CityStatsManager& stats) override;
  void Reannounce(CityStatsManager& stats) override;
};

class PopulationCountDisplayer : public CityStatCountDisplayer {
 protected:
  ChangedEvent& Changed(CityStatsManager& stats) override;
  void Reannounce(CityStatsManager& stats) override;
};

// Reputation; a negative value shows as 0.
class ReputationCountDisplayer : public CityStatCountDisplayer {
 public:
  void OnValueChanged(int32_t newValue, int32_t oldValue, int32_t maxValue) override;

 protected:
  ChangedEvent& Changed(CityStatsManager& stats) override;
  void Reannounce(CityStatsManager& stats) override;
};

// Idle builders out of all builders, "1/2": white while one is idle, grey when none is.
class ConstructionCountDisplayer : public CityStatCountDisplayer {
 public:
  void UpdateDisplayText() override;

 protected:
  ChangedEvent& Changed(CityStatsManager& stats) override;
  void Reannounce(CityStatsManager& stats) override;
};

// Set while the bottom build menu shows a build list; the main screen then keeps its bottom panels hidden.
class ResourcePanelDetector {
 public:
  static inline bool IsActive = false;
};
