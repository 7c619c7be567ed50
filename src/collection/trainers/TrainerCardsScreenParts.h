#pragma once

// What the trainer cards screen's files share: the tutorial steps it answers to, and small look-ups and
// show/hide helpers over its scene parts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/tutorial/TutorialManager.h"
#include "collection/detail/DetailCommon.h"
#include "collection/detail/MonsterDetailController.h"
#include "collection/detail/MonsterDetailUI.h"
#include "collection/model/TrainerCard.h"
#include "collection/trainers/ScreenHandler_TrainerCardsUI.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "protocol/records/CardRecords.h"
#include "ui/MenuManager.h"

namespace trainercards {

using Category = ScreenHandler_TrainerCardsUI::TrainerCategory;
using monsterdetail::Toast;

constexpr int32_t kTutorialFirstSlotStep = 310;
constexpr int32_t kTutorialEquipStep = 315;
constexpr int32_t kTutorialFirstSlotSubStep = 3152;
constexpr int32_t kTrainerScreenClosed = 3;
constexpr int32_t kMaxStars = 5;

inline const std::string& Words(std::string_view key) {
  return TextManager::GetInstance().GetText(key);
}

inline void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void ShowLabel(const engine::Ref<engine::Label>& label, bool shown) {
  if (label) label->Object().SetActive(shown);
}

inline int32_t Step() {
  return TutorialManager::Instance()->CurStep();
}

inline int32_t SubStep() {
  return TutorialManager::Instance()->CurSubStep();
}

inline int32_t MaxMaterials() {
  return ConfigLib::ConfigLibInterface::Instance().GetPropertyData().TrainerUpgradeMaxSlaveCard;
}

inline bool IsLocked(const TrainerCard& card) {
  return card.ServerData() && card.ServerData()->Lock == 1;
}

// The monster detail screen's trainer choice, while that screen is open.
inline MonsterDetailController* DetailController() {
  auto* detail = MenuManagerTorv::Instance()->FindMenu<MonsterDetailUI>();
  if (!detail || !detail->UIEnabled()) return nullptr;
  return detail->m_MonsterDetailController.Get();
}

// A pooled piece: the last one returned, or else a copy of the template under the parent.
template <class T>
T& TakeFrom(std::vector<T*>& cache, const engine::Ref<T>& templ, engine::SceneObject* parent) {
  if (!cache.empty()) {
    T* taken = cache.back();
    cache.pop_back();
    return *taken;
  }
  return *engine::Clone(templ->Object(), parent).template GetComponent<T>();
}

}  // namespace trainercards
