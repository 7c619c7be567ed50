#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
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
class CanvasGroupRevealer;
class ConsumableReqsController;
class ConsumableReqUI;
class ItemSlotBase;
class MonsterInfo;
class ScrollList;
class UpgradeStatRowsController;

// Raises one monster by one or more levels: the player steps the target level, sees the stats before and
// after, what the levels passed ask in items and faith or in diamonds, and pays one way or the other. The
// level rises on the record at once; the answers bring the success panel's words and the server's totals.
class MonsterUpgradeController : public engine::Component {
 public:
  // One stat that the step raises, for the success screen's plus-values.
  struct UpgradeAddValue {
    int32_t m_ValueType = 0;
    std::string m_ValueName;
    float value = 0;
    bool isPre = false;
  };

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;

  // Fills the whole screen for the monster and the wished target level.
  void SetMonsterInfo(std::shared_ptr<MonsterInfo> monInfo, int32_t nextLevel, bool isOpen);

  void OnNextLevel();
  void OnPrevLevel();
  void Request_UpgradeMonster();
  void OnClickDiamond();
  void OnClickCostDiamondUpgrade();
  void OnUpgradeMonsterDomButtonClick();
  void OnCloseBtnClicked();
  void OpenConfirmCanvas();
  void CloseConfirmCanvas();
  void SetCloseBtnVisible(bool bVisible);
  void HideRequirementsNotMetText() {}
  void OnClickConfirm();
  void OnUpgradeMonster(bool success, const std::string& msg);
  void OnDiamondUpgradeMonster();
  void ShowSuccessSetPanel();

  engine::Ref<CanvasGroupRevealer> m_MainCanvas;
  engine::Ref<ConsumableReqsController> m_AttrCardReqsController;
  engine::Ref<UpgradeStatRowsController> m_UpgradeStatRows;
  engine::Ref<CanvasGroupRevealer> m_UpgradePreviewUI;
  engine::Ref<CanvasGroupRevealer> m_NetworkSpinner;
  engine::Ref<CanvasGroupRevealer> m_UpgradeResponseUI;
  engine::Ref<CanvasGroupRevealer> m_StatsUI;
  engine::Ref<engine::Label> m_SelectedLevel;
  engine::Ref<engine::Button> m_NextLevelBtn;
  engine::Ref<engine::Button> m_PrevLevelBtn;
  engine::Ref<engine::Button> m_ConfirmBtn;
  engine::Ref<engine::Button> m_DiamlondBtn;
  engine::Ref<engine::Label> m_RequirementsNotMetText;
  engine::Ref<engine::Button> m_MonsterDormBtn;
  engine::Ref<engine::Label> m_MonsterDormText;
  engine::Ref<engine::Label> FaithNeededText;
  int32_t FaithNeeded = 0;
  int32_t FaithNeeded_Diamond = 0;
  engine::Ref<engine::SceneObject> ConfirmBtnGray;
  engine::Ref<engine::Label> m_ResponseMessage;
  engine::Ref<engine::Label> m_ResponseTitle;
  engine::Ref<engine::Button> m_BuyBtn;
  engine::Ref<ItemSlotBase> diamondItemSlot;
  engine::Ref<ScrollList> m_ConsumableList;
  engine::Ref<engine::SceneObject> TutorArrowAdd;
  engine::Ref<engine::SceneObject> TutorArrowCfm;
  engine::Ref<engine::SceneObject> TutorArrowClose;
  std::shared_ptr<MonsterInfo> m_RegisteredMonInfo;
  int32_t m_NumLevelsToUpgrade = 1;
  int32_t m_PreviewLevel = 0;
  bool m_RequirementsMet = false;
  base::OrderedMap<int32_t, int32_t> m_UpgradeReq;
  engine::Ref<engine::SceneObject> m_BtnClose;
  int32_t upgradeCostDiamond = 0;
  int32_t curMonsterLv = 0;
  std::string upgradeCostItems;
  engine::Ref<engine::UIImage> m_ImgDaimondUpgrade;
  engine::Color m_DisableColor{0.55f, 0.55f, 0.55f, 1};
  std::vector<UpgradeAddValue> m_AddValueList;
  engine::Ref<engine::CanvasGroup> m_ConfirmCanvas;

 private:
  void FillStats();
  void FillRequirements();
  void OnListEntryClicked(ConsumableReqUI& entry);
  // Hides the choosing panels, shows the spinner and raises the level on the record.
  void StartWaiting();
  int32_t DormCap() const;
  std::string AnalyticsLabel() const;

  // The items of the item upgrade last sent, taken from the inventory once, by its answer.
  std::optional<base::OrderedMap<int32_t, int32_t>> m_SentItems;
};

// The upgrade screen; closing keeps it for the next monster. The back key closes the whole monster family
// when the management screen holds it.
class MonsterUpgradeUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  CloseAction GetCloseAction() override { return CloseAction::Disable; }
  bool HandleDeviceBack() override;

  engine::Ref<CanvasGroupRevealer> m_UpgradePanel;
  engine::Ref<MonsterUpgradeController> m_UpgradeController;
};
