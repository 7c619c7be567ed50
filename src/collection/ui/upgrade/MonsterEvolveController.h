#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
namespace ConfigLib {
struct TableConsumablesData;
}
class CanvasGroupRevealer;
class ConsumableReqsController;
class MonsterInfo;
class StarQualityController;
class UpgradeStatRowsController;

// One way to pay for an evolution or an awakening: the item's button picture, held against needed, and its
// star count. An option may ask for more than one item (an evolution also asks for faith): the slot shows
// the first and checks every one.
class MonsterAwakeBtnSlot : public engine::Component {
 public:
  // Item id and count, as the option lists them.
  using Records = std::vector<std::pair<int32_t, int32_t>>;

  void Describe(engine::Fields& fields) override;

  // Fills the slot from the option `strContainerName` and its list of records.
  void RefreshSlot(const std::string& strContainerName, const base::Json& dataContainer, bool bCanEvo);
  // Whether the player holds every record of the option now.
  bool CheckIsEnoughItem() const;
  // Takes the option's first item from the inventory.
  void RemoveCards();
  void CloseAll() {}
  const Records& AllRecords() const { return m_Records; }

  engine::Ref<engine::UIImage> m_Icon;
  engine::Ref<engine::Label> m_Count;
  engine::Ref<engine::Label> m_StarCount;
  engine::Ref<engine::Label> m_StorageCount;
  const ConfigLib::TableConsumablesData* ConsumablesData = nullptr;
  int32_t m_StorageCountValue = 0;
  int32_t needValue = 0;
  std::string m_configID;
  engine::Ref<engine::UIImage> m_Bg;
  engine::Color disableColor{150 / 255.0f, 150 / 255.0f, 150 / 255.0f, 1};

 private:
  Records m_Records;
};

// Evolves one monster by a star: the stats at the next star, and one button for each way to pay once the
// monster has the level the evolution table asks. The star rises and the option is paid on the record at
// once, and the effect screen plays; the answer brings the server's totals.
class MonsterEvolveController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  void SetMonsterInfo(std::shared_ptr<MonsterInfo> monInfo, bool isOpen);
  void OnClickItemEvolve(MonsterAwakeBtnSlot* slot);
  void OnEvolveMonster(bool success, const std::string& msg);
  void OnCloseBtnClicked();
  void SetCloseBtnVisible(bool bVisible);
  static bool CheckMaxStar(const MonsterInfo& RegisteredMonInfo);
  void ShowConfirmBtn();
  void CloseCommonSuccessfulUI();
  void OnClickUnladSuccessfulUI() {}
  void Request_EvolveMonster();

  engine::Ref<ConsumableReqsController> m_GeneCardReqsController;
  engine::Ref<UpgradeStatRowsController> m_UpgradeStatRows;
  engine::Ref<CanvasGroupRevealer> m_UpgradePreviewUI;
  engine::Ref<CanvasGroupRevealer> m_NetworkSpinner;
  engine::Ref<CanvasGroupRevealer> m_UpgradeResponseUI;
  engine::Ref<CanvasGroupRevealer> m_StatsUI;
  engine::Ref<StarQualityController> m_StarQualityController;
  engine::Ref<engine::Button> m_ConfirmBtn;
  engine::Ref<engine::Label> m_TextTips;
  std::shared_ptr<MonsterInfo> m_RegisteredMonInfo;
  engine::Ref<engine::SceneObject> m_EvoBtnRoot;
  engine::Ref<engine::SceneObject> m_EvoBtnTemplate;
  engine::Ref<engine::SceneObject> m_BtnClose;
  engine::Ref<engine::SceneObject> m_EvolutionEffect;
  engine::Ref<MonsterAwakeBtnSlot> m_PendingData;
  engine::Ref<CanvasGroupRevealer> m_MonsterEvolvePanel;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;

 private:
  void ConfirmEvolve();
  // The level the next star asks; 0 without a row.
  int32_t NeedLevel() const;
};

// The evolve screen; closing keeps it for the next monster. The back key closes the whole monster family
// when the management screen holds it.
class MonsterEvolveUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  CloseAction GetCloseAction() override { return CloseAction::Disable; }
  bool HandleDeviceBack() override;

  engine::Ref<CanvasGroupRevealer> m_EvolvePanel;
  engine::Ref<MonsterEvolveController> m_EvolveController;
};
