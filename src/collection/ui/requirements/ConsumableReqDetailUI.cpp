/*
 * Shows one item's requirement detail and points its go-to links at the campaign levels that drop
 * the item. OnCreate collects the link objects, whose number then limits how many levels
 * SetConsumable asks GotoLevels for. GotoLevels follows each level's rewards through the reward
 * and drop group tables and leaves out levels that get no link. The screen class wraps this panel
 * and hides it on closing through the revealer on the panel's own object.
 */
#include "collection/ui/requirements/ConsumableReqDetailUI.h"

#include <functional>
#include <optional>

#include "base/Parse.h"
#include "campaign/PVEManager.h"
#include "collection/model/Cards.h"
#include "collection/ui/requirements/GotoLocationPveUI.h"
#include "datatables/CampaignTables.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextLoc.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

TORV_COMPONENT(ConsumableReqDetailUI);
TORV_COMPONENT(ScreenHandler_ConsumableReqDetailUI);
TORV_SCREEN(ScreenHandler_ConsumableReqDetailUI, "MonsterManagement/ConsumableReqDetailUI");

namespace {
// Ids below this in a drop group are resources, never an item of a requirement.
constexpr int32_t kFirstItemId = 100;
// Sections numbered this or more are event levels, which no link goes to.
constexpr int64_t kFirstEventSection = 1000;
constexpr const char* kLinkName = "GotoLocationPveUI";

// Walks from the reward to its drop groups and their drops. A missing reward counts as no drop,
// while a missing group is skipped and the others are still searched.
bool Drops(int32_t rewardId, int32_t consumableId) {
  auto& tables = ConfigLib::ConfigLibInterface::Instance();
  const ConfigLib::TableRewardsData* reward = tables.GetTableRewardsData(rewardId);
  if (!reward) return false;
  for (int groupId : reward->m_DropIds) {
    const ConfigLib::TableDropGroupData* group = tables.GetTableDropGroupData(groupId);
    if (!group) continue;
    for (const ConfigLib::TableDropsData& drop : group->m_Drops)
      if (drop.m_ConsumableId >= kFirstItemId && drop.m_ConsumableId == consumableId) return true;
  }
  return false;
}

// A level id of the opening, or of an event section, gets no link.
bool Linkable(const std::string& levelId) {
  // Only these exact ids are refused here; "1_1_1" goes on to the section test.
  if (levelId == "0_0_0" || levelId == "1_1_0") return false;
  const size_t first = levelId.find('_');
  if (first == std::string::npos) return true;
  const size_t second = levelId.find('_', first + 1);
  // Takes the part between the first two underscores, or all after the first if there is no
  // second: "3_1005_2" gives "1005" and is refused, "2_5" gives "5" and is linked.
  const std::string section =
      levelId.substr(first + 1, second == std::string::npos ? second : second - first - 1);
  const std::optional<int64_t> number = base::ParseNumber<int64_t>(section);
  // A section that isn't a number can't be an event section by this rule, so its level keeps its
  // link.
  return !number || *number < kFirstEventSection;
}

void SetKey(engine::Label* label, const std::string& key) {
  if (!label) return;
  label->SetText(key);  // A label's localiser translates only a label that has words.
  if (auto* loc = label->Object().GetComponent<TextLoc>()) loc->newValue(key);
}
}  // namespace

void ConsumableReqDetailUI::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_Icon", m_Icon).Add("m_ReqName", m_ReqName).Add("m_ReqDesc", m_ReqDesc);
  fields.Add("m_GotoLocationPveUIs", m_GotoLocationPveUIs);
}

void ConsumableReqDetailUI::OnCreate() {
  // Links already assigned are kept; the search by name is only for an empty list.
  if (!m_GotoLocationPveUIs.empty()) return;
  // Held in a std::function so that the lambda can call itself. A parent is added before its
  // children, and this order decides which link gets which level.
  std::function<void(const engine::SceneObject&)> find = [&](const engine::SceneObject& object) {
    for (engine::SceneObject* child : object.Children()) {
      if (child->Name() == kLinkName) m_GotoLocationPveUIs.emplace_back(child);
      find(*child);
    }
  };
  find(Object());
}

std::vector<std::string> ConsumableReqDetailUI::GotoLevels(int32_t consumableId, const LevelDrops& drops,
                                                           size_t links) {
  std::vector<std::string> found;
  for (const auto& [levelId, rewards] : drops) {
    for (int32_t rewardId : rewards) {
      if (Drops(rewardId, consumableId)) {
        found.push_back(levelId);
        // One matching reward is enough; going on could list the same level twice.
        break;
      }
    }
  }
  std::vector<std::string> linked;
  for (const std::string& levelId : found) {
    if (linked.size() >= links) break;
    // Refused levels don't use up a link. With two links, "0_0_0", "1_2_1", "1_1003_1" and "2_4_1"
    // give "1_2_1" and "2_4_1".
    if (Linkable(levelId)) linked.push_back(levelId);
  }
  return linked;
}

void ConsumableReqDetailUI::SetConsumable(std::shared_ptr<Consumable> consumable) {
  m_Consumable = std::move(consumable);
  // A null item is stored, but the panel goes on showing what it showed before.
  if (!m_Consumable) return;
  if (m_Icon) m_Icon->SetSprite(m_Consumable->Icon());
  m_ReqNameText = m_Consumable->Name();
  m_ReqDescText = m_Consumable->Desc();
  SetKey(m_ReqName.Get(), m_ReqNameText);
  SetKey(m_ReqDesc.Get(), m_ReqDescText);
  const std::vector<std::string> levels =
      GotoLevels(m_Consumable->Id(), PVEManager::getInst()->LevelDropDic(), m_GotoLocationPveUIs.size());
  // Links and levels are paired by index. Links left over are deactivated, so none keeps the level
  // of an earlier item; an object without the link component is switched off instead.
  for (size_t i = 0; i < m_GotoLocationPveUIs.size(); ++i) {
    engine::SceneObject* object = m_GotoLocationPveUIs[i].Get();
    if (!object) continue;
    auto* link = object->GetComponent<GotoLocationPveUI>();
    if (link && i < levels.size()) {
      link->SetPveLevelId(levels[i]);
    } else if (link) {
      link->Deactivate();
    } else {
      object->SetActive(false);
    }
  }
}

void ConsumableReqDetailUI::AddScreenToCloseOnGoto(ScreenHandlerUIBase* screen) {
  auto* closing = dynamic_cast<ScreenHandlerUI5*>(screen);
  // A screen that is null or not a ScreenHandlerUI5 is ignored, since the links take only that
  // type.
  if (!closing) return;
  for (const auto& object : m_GotoLocationPveUIs)
    if (auto* link = object ? object->GetComponent<GotoLocationPveUI>() : nullptr)
      link->AddScreenHandlerToCloseOnGoto(closing);
}

void ConsumableReqDetailUI::ClearScreenToClose(engine::SceneObject* gotoLink) {
  for (const auto& object : m_GotoLocationPveUIs) {
    // The given link keeps its screens to close; passing null clears them on every link.
    if (!object || object.Get() == gotoLink) continue;
    if (auto* link = object->GetComponent<GotoLocationPveUI>()) link->ClearScreenToClose();
  }
}

void ScreenHandler_ConsumableReqDetailUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_ConsumableReqDetailUI", m_ConsumableReqDetailUI);
  fields.Action("OnClickClose", this, &ScreenHandler_ConsumableReqDetailUI::OnClickClose);
}

void ScreenHandler_ConsumableReqDetailUI::OnScreenClose(bool destroy) {
  ScreenHandlerUI5::OnScreenClose(destroy);
  // The base class closes first; without a panel or its revealer nothing more is done.
  if (!m_ConsumableReqDetailUI) return;
  if (auto* panel = m_ConsumableReqDetailUI->Object().GetComponent<CanvasGroupRevealer>()) panel->HidePanel();
}

bool ScreenHandler_ConsumableReqDetailUI::HandleDeviceBack() {
  const auto* panel = m_ConsumableReqDetailUI
                          ? m_ConsumableReqDetailUI->Object().GetComponent<CanvasGroupRevealer>()
                          : nullptr;
  // Returning false leaves the key unhandled. Without a revealer the panel counts as showing, and
  // the base class decides.
  if (panel && panel->IsHidden()) return false;
  return ScreenHandlerUI5::HandleDeviceBack();
}

void ScreenHandler_ConsumableReqDetailUI::OnClickClose() {
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_ConsumableReqDetailUI>(0);
}
