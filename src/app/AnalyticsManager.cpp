/*
 * Sends analytics events by funnelling the helpers into the SetEvent that takes a dictionary,
 * which hands it to the installed service. Alternating lists are checked and paired first, and
 * resource movements are turned into signed text by Flow. With no service installed an event is
 * dropped, not queued.
 */
#include "app/AnalyticsManager.h"

#include "engine/services/Services.h"

namespace {

// Looked up on each call rather than kept, so a service installed later is picked up; null when
// there is none.
engine::Analytics* Service() {
  return engine::Services::Installed().analytics;
}

}  // namespace

AnalyticsManager& AnalyticsManager::Instance() {
  // Built on the first call and shared from then on; C++ makes that first construction
  // thread-safe.
  static AnalyticsManager manager;
  return manager;
}

void AnalyticsManager::SetUserId(std::string_view uid) {
  if (engine::Analytics* analytics = Service()) analytics->SetUserId(uid);
}

void AnalyticsManager::SetValue(std::string_view name, int64_t value) {
  // The header's template would match a Dictionary equally well; on such a tie C++ prefers the
  // plain overload, which sends the pairs directly.
  SetEvent(name, Dictionary{{"value", value}});
}

void AnalyticsManager::SetValue(std::string_view name, std::string_view value) {
  SetEvent(name, Dictionary{{"value", std::string(value)}});
}

void AnalyticsManager::SetEvent(std::string_view name, const Dictionary& dictionary) {
  if (engine::Analytics* analytics = Service()) analytics->SendEvent(name, dictionary);
}

void AnalyticsManager::SetEventFromList(std::string_view name,
                                        const std::vector<engine::AnalyticsValue>& values) {
  if (values.size() % 2 != 0) return;
  Dictionary dictionary;
  for (size_t i = 0; i < values.size(); i += 2) {
    const auto* key = std::get_if<std::string>(&values[i]);
    // Returning here drops the whole event even when earlier pairs were good, so no partial event
    // goes out.
    if (!key) return;
    dictionary.emplace_back(*key, values[i + 1]);
  }
  SetEvent(name, dictionary);
}

void AnalyticsManager::SetTutorial(int32_t step, int32_t subStep) {
  SetEvent(Tutorial, "CurStep", step, "CurSubstep", subStep);
}

void AnalyticsManager::Flow(std::string_view name, bool gain, int64_t amount, std::string_view type,
                            std::string_view sku) {
  if (amount == 0) return;
  // Negating as unsigned also covers the lowest int64_t, whose absolute value,
  // 9223372036854775808, does not fit int64_t.
  uint64_t magnitude = amount < 0 ? uint64_t(0) - uint64_t(amount) : uint64_t(amount);
  // The sign follows gain and not the amount: a cost of 50 and a cost of -50 both give "-50".
  std::string value = (gain ? "+" : "-") + std::to_string(magnitude);
  SetEvent(name, "value", value, "type", type, "sku", sku);
}

void AnalyticsManager::Diamond_Cost(int64_t amount, std::string_view type, std::string_view sku) {
  Flow(Cost_Diamond, false, amount, type, sku);
}
void AnalyticsManager::Diamond_Gain(int64_t amount, std::string_view type, std::string_view sku) {
  Flow(Gain_Diamond, true, amount, type, sku);
}
void AnalyticsManager::Gold_Cost(int64_t amount, std::string_view type, std::string_view sku) {
  Flow(Cost_Gold, false, amount, type, sku);
}
void AnalyticsManager::Gold_Gain(int64_t amount, std::string_view type, std::string_view sku) {
  Flow(Gain_Gold, true, amount, type, sku);
}
void AnalyticsManager::Faith_Cost(int64_t amount, std::string_view type, std::string_view sku) {
  Flow(Cost_Faith, false, amount, type, sku);
}
void AnalyticsManager::Faith_Gain(int64_t amount, std::string_view type, std::string_view sku) {
  Flow(Gain_Faith, true, amount, type, sku);
}
void AnalyticsManager::Medal_Cost(int64_t amount, std::string_view type, std::string_view sku) {
  Flow(Cost_Medal, false, amount, type, sku);
}
void AnalyticsManager::Medal_Gain(int64_t amount, std::string_view type, std::string_view sku) {
  Flow(Gain_Medal, true, amount, type, sku);
}
void AnalyticsManager::Stamina_Gain(int64_t amount, std::string_view type, std::string_view sku) {
  Flow(Gain_Stamina, true, amount, type, sku);
}
void AnalyticsManager::Key_Gain(int64_t amount, std::string_view type, std::string_view sku) {
  Flow(Gain_Key, true, amount, type, sku);
}
