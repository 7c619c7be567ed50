/*
 * Connects counter widgets to the figures kept by CityStatsManager. The base class does the
 * subscribing and unsubscribing, while each subclass names its event in Changed and its setter in
 * Reannounce; the two have to concern the same figure, or the counter would not get its starting
 * value.
 */
#include "city/screens/CityCounters.h"

#include <cmath>

#include "base/Format.h"
#include "city/scene/CityStatsManager.h"
#include "engine/graphics/Color.h"
#include "engine/ui/Label.h"

TORV_COMPONENT(HappinessCountDisplayer);
TORV_COMPONENT(PopulationCountDisplayer);
TORV_COMPONENT(ReputationCountDisplayer);
TORV_COMPONENT(ConstructionCountDisplayer);

namespace {

constexpr engine::Color kBuildersIdle{1, 1, 1, 1};
constexpr engine::Color kBuildersBusy{0.6f, 0.6f, 0.6f, 1};

// The cast cuts off the fraction, so 12.9 prints as "12". NaN and infinity become 0 first, because
// converting them to an integer is undefined.
std::string Whole(float value) {
  return base::Format("{0}", static_cast<int64_t>(std::isfinite(value) ? value : 0));
}

}  // namespace

void CityStatCountDisplayer::OnCreate() {
  CountDisplayer::OnCreate();
  CityStatsManager& stats = *CityStatsManager::getInst();
  // Subscribed before Reannounce, or the counter would miss the event that carries its first
  // value. The call through the member pointer is virtual, so ReputationCountDisplayer's override
  // receives it.
  Changed(stats).Add(this, &CityStatCountDisplayer::OnValueChanged);
  Reannounce(stats);
}

void CityStatCountDisplayer::OnDestroy() {
  // Without this the event would still refer to the counter after its end.
  Changed(*CityStatsManager::getInst()).RemoveAll(this);
}

void HappinessCountDisplayer::UpdateDisplayText() {
  if (m_DisplayText) m_DisplayText->SetText(Whole(m_CurrCount) + " %");
}
CityStatCountDisplayer::ChangedEvent& HappinessCountDisplayer::Changed(CityStatsManager& s) {
  return s.OnHappinessChanged;
}
void HappinessCountDisplayer::Reannounce(CityStatsManager& s) {
  s.SetHappiness(s.Happiness());
}

CityStatCountDisplayer::ChangedEvent& PopulationCountDisplayer::Changed(CityStatsManager& s) {
  return s.OnPopulationChanged;
}
void PopulationCountDisplayer::Reannounce(CityStatsManager& s) {
  s.SetPopulation(s.Population());
}

void ReputationCountDisplayer::OnValueChanged(int32_t newValue, int32_t oldValue, int32_t maxValue) {
  // Only the new value is raised to 0; the old one and the maximum pass unchanged.
  CountDisplayer::OnValueChanged(newValue < 0 ? 0 : newValue, oldValue, maxValue);
}
CityStatCountDisplayer::ChangedEvent& ReputationCountDisplayer::Changed(CityStatsManager& s) {
  return s.OnReputationChanged;
}
void ReputationCountDisplayer::Reannounce(CityStatsManager& s) {
  s.SetReputation(s.Reputation());
}

void ConstructionCountDisplayer::UpdateDisplayText() {
  if (!m_DisplayText) return;
  m_DisplayText->SetText(Whole(m_CurrCount) + "/" + Whole(m_MaxCount));
  // The limit agrees with the cut in Whole: a count of 0.6 would print "0" and be grey.
  m_DisplayText->SetColor(m_CurrCount >= 1 ? kBuildersIdle : kBuildersBusy);
}
CityStatCountDisplayer::ChangedEvent& ConstructionCountDisplayer::Changed(CityStatsManager& s) {
  return s.OnConstructionChanged;
}
void ConstructionCountDisplayer::Reannounce(CityStatsManager& s) {
  s.SetConstructionIdle(s.ConstructionIdle());
}
