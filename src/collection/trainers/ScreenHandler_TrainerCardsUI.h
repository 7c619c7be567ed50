#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "collection/model/TrainerProgression.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class Slider;
class UIImage;
struct Sprite;
}  // namespace engine
class MonsterInfo;
class StarQualityController;
class TrainerCard;
class TrainerUICardSlot;
class TrainerUITooltip;
class TrainerValueSlot;

// The trainer cards screen: the player's trainer cards in pages of sixteen, the detail of the card in focus
// (stats, own passive, set passives, lock), locking, equipping on the slot of a monster that the detail
// screen opened it for, the sort panel, and the feeding mode that levels a card up by consuming others.
//
// Opened from the trainer building (every category, no monster), the missions' shortcut, or a trainer slot of
// the monster detail screen (that slot's type, that monster, its card preselected, the detail's tab
// callback). A feeding is sent once; its answer is applied by the card module whether the screen is still
// open or not, and reaches the screen through OnUpgradeSuccess when it is.
class ScreenHandler_TrainerCardsUI : public ScreenHandlerUI5 {
 public:
  TORV_NESTED_ENUM(TrainerCategory, int32_t, eAll = 0, eAtk = 1, eDef = 2, eHp = 3, eAgl = 4);
  using TrainerExpData = ::TrainerExpData;
  using SwitchTabCallback = std::function<void(int32_t previousCategory, int32_t category)>;

  static constexpr int32_t MAX_CARD_NUM_PERPAGE = 16;
  static constexpr float m_fLerpingSpd = 0.4f;
  static constexpr float kCloseDelay = 0.2f;

  // The screen made or found, shown, with every card of every category and no monster.
  static ScreenHandler_TrainerCardsUI* OpenAll();

  void Describe(engine::Fields& fields) override;
  CloseAction GetCloseAction() override { return CloseAction::Destroy; }
  DisableMode GetDisableMode() override { return DisableMode::SetScale; }
  void OnScreenInit() override;
  void OnScreenHide() override;
  void OnUpdate() override;
  bool HandleDeviceBack() override;

  void RefreshTrainerView(TrainerCategory category, std::shared_ptr<MonsterInfo> monster,
                          std::shared_ptr<TrainerCard> cardToSelect);
  void RefreshSelectedInfo();
  // The lock answer: the card module has flipped the card it names already; the screen redraws.
  void OnLockTrainerResponse();
  void CallBackOnSwitchTab(SwitchTabCallback callback) { m_cbOnSwitchTab = std::move(callback); }
  // The feeding answer, after the card module applied it: `feed` is what was sent.
  void OnUpgradeSuccess(const TrainerProgression::FeedResult& feed);

  // Controls.
  void onClickTCSlot(TrainerUICardSlot& slot);
  void onClickPageLeft();
  void onClickPageRight();
  void onClickLock();
  void onClickUpgrade();
  void onClickEquip();
  void onClickUnEquip();
  void onClickSort();
  void onConfirmSort();
  void switchTab(TrainerCategory category);
  void onClickTabAtk() { switchTab(TrainerCategory::eAtk); }
  void onClickTabDef() { switchTab(TrainerCategory::eDef); }
  void onClickTabHp() { switchTab(TrainerCategory::eHp); }
  void onClickTabAgl() { switchTab(TrainerCategory::eAgl); }
  void onClickClose();
  void onClickBackground();

  // Feeding.
  void switchUpgrading(bool on);
  void refreshUpgradeData();
  void onClickShowConfirmWindow();
  void onClickConfirmUpgrade();
  void onClickCloseConfirmWindow();
  void onClickCancelUpgrade();
  void updateUpgradeInfo(float deltaTime);
  void refreshUpgradeExpInfo();
  void refreshAttribute();
  engine::Color GetSliderColorByLv(int32_t level) const;

  const std::vector<TrainerUICardSlot*>& CurSlotList() const { return m_curSlotList; }
  TrainerUICardSlot* CurSelSlot() const { return m_curSelectedSlot; }
  std::vector<std::shared_ptr<TrainerCard>> SelUpgradesSlaves() const;
  const std::shared_ptr<TrainerCard>& UpgradingMonster() const { return m_upgradeMaster; }
  const std::shared_ptr<TrainerCard>& FocusTrainer() const { return m_curFocusTrainer; }
  const std::vector<std::shared_ptr<TrainerCard>>& ProcessedCardList() const { return m_processedCardList; }
  int32_t CurPageIdx() const { return m_iCurPageIdx; }
  int32_t PageCount() const;
  TrainerCategory CurCategory() const { return m_curCategory; }
  bool IsUpgrading() const { return m_bIsUpgrading; }
  const TrainerExpData& TargetExp() const { return m_tarExpData; }
  const TrainerExpData& ShownExp() const { return m_curExpData; }
  const std::vector<std::shared_ptr<TrainerCard>>& PickOrder() const { return m_selectedSlaveCardStack; }

  // Scene parts.
  engine::Ref<engine::Button> m_BtnBackground, m_BtnClose;
  engine::Ref<TrainerUICardSlot> m_CardSlotTemplate;
  engine::Ref<engine::SceneObject> m_CardGrid;
  engine::Ref<engine::SceneObject> m_PageRow;
  engine::Ref<engine::Button> m_BtnPageLeft, m_BtnPageRight;
  engine::Ref<engine::Label> m_TextPage, m_TextCount;
  engine::Ref<engine::Button> m_BtnSort;
  engine::Ref<engine::SceneObject> m_TabRow;
  std::vector<engine::Ref<engine::Button>> m_Tabs;  // attack, defence, hit points, agility
  engine::Ref<engine::SceneObject> m_AttributRoot;
  engine::Ref<engine::Label> m_TextName;
  engine::Ref<engine::UIImage> m_ImgType, m_ImgIcon;
  engine::Ref<engine::SceneObject> m_ImgEquipped;
  std::vector<engine::Ref<engine::SceneObject>> m_TypeBgImgAry, m_TypeBgFrameImgAry;
  engine::Ref<StarQualityController> m_StarController;
  engine::Ref<engine::Label> m_TextLevel;
  engine::Ref<engine::Button> m_BtnLock;
  engine::Ref<engine::UIImage> m_ImgFavBg;
  engine::Ref<engine::SceneObject> m_ImgFavLock, m_TextFav, m_TextUnFav;
  std::shared_ptr<engine::Sprite> m_SpriteLock, m_SpriteUnLock;
  engine::Ref<TrainerValueSlot> m_ValueSlotTemplate;
  engine::Ref<engine::SceneObject> m_ValueRoot;
  engine::Ref<engine::Label> m_TextPassive, m_TextSetPassive;
  engine::Color m_ColorSkilDes{0.62f, 0.62f, 0.62f, 1.0f};
  engine::Ref<engine::Button> m_BtnUpgrade, m_BtnEquip, m_BtnUnEquip;
  engine::Ref<TrainerUITooltip> m_Tooltip;
  engine::Ref<engine::SceneObject> m_ArrowClose, m_ArrowEquip, m_ArrowUpgrade, m_ArrowUpgradeConfirm,
      m_ArrowFinalConfirm, m_ArrowCard;
  // Feeding parts.
  engine::Ref<engine::SceneObject> m_BrowseLayout, m_FeedLayout, m_BasicInfo;
  engine::Ref<engine::Label> m_TextUpgradedLv;
  engine::Ref<engine::SceneObject> m_UpgradeArrow;
  engine::Ref<engine::SceneObject> m_FaithInfo;
  engine::Ref<engine::Label> m_TextFaith;
  engine::Ref<engine::SceneObject> m_ExpBarRoot;
  engine::Ref<engine::Slider> m_ExpSlider;
  engine::Ref<engine::UIImage> m_ExpBarPad, m_ExpBar;
  engine::Ref<engine::Label> m_TextNextLv;
  engine::Ref<engine::SceneObject> m_FeedTips;
  engine::Ref<engine::Label> m_TextInstruction, m_TextMaterialCount;
  engine::Ref<engine::Button> m_BtnConfirmCheck, m_BtnCancelUpgrade;
  engine::Ref<engine::SceneObject> m_ConfirmWindow;
  engine::Ref<TrainerUICardSlot> m_ConfirmSlotTemplate;
  engine::Ref<engine::SceneObject> m_ConfirmSlotRoot;
  engine::Ref<engine::Label> m_TextConfirmFaith;
  engine::Ref<engine::Button> m_BtnConfirmUpgrade, m_BtnCloseConfirm;
  engine::Ref<engine::SceneObject> m_UpgradeEft;
  float m_UpgradeEftDuration = 0.8f;
  engine::Ref<engine::Label> m_TextCurLevel;
  std::vector<engine::Color> m_ColorExpInterpolate;

 private:
  void refreshGrid(std::shared_ptr<TrainerCard> cardToSelect);
  void refreshTrainerDetail(std::shared_ptr<TrainerCard> card);
  engine::Task fillTrainerDetail(std::shared_ptr<TrainerCard> card);
  engine::Task upgradeEffect();
  TrainerUICardSlot& TakeSlot();
  TrainerValueSlot& TakeValueRow();
  void ReturnSlots();
  void ReturnValueRows();
  void OpenSortPanel();
  void ShowEquipButtons();
  void PickOrDrop(TrainerUICardSlot& slot);
  void DropMaterial(const std::shared_ptr<TrainerCard>& card);
  void ShowTopPickTooltip();
  void ClearFeeding();
  void SetButtonGrey(engine::Button* button, bool grey);
  bool TutorialFirstSlotOnly(TrainerUICardSlot& slot) const;
  // Toasts and returns true for a card that the feeding under way uses up.
  bool RefusedWhileFed(const TrainerCard& card) const;

  int32_t m_iCurPageIdx = 0;
  TrainerCategory m_curCategory = TrainerCategory::eAll;
  std::shared_ptr<MonsterInfo> m_curMonsterInfo;
  std::vector<std::shared_ptr<TrainerCard>> m_processedCardList;
  std::vector<TrainerUICardSlot*> m_curSlotList;
  std::vector<TrainerUICardSlot*> m_pageSlots;  // every slot active on the page, the placeholder too
  TrainerUICardSlot* m_curSelectedSlot = nullptr;
  std::shared_ptr<TrainerCard> m_curFocusTrainer;
  std::vector<TrainerValueSlot*> m_curAttributeList;
  bool m_bIsUpgrading = false;
  SwitchTabCallback m_cbOnSwitchTab;
  std::vector<TrainerUICardSlot*> m_tcSlotCache;
  std::vector<TrainerValueSlot*> m_valueSlotCache;
  engine::TaskId m_DetailTask;
  engine::TaskId m_EffectTask;

  std::shared_ptr<TrainerCard> m_upgradeMaster;
  std::map<int32_t, std::shared_ptr<TrainerCard>> m_dicUpgradeSlaves;
  std::vector<std::shared_ptr<TrainerCard>> m_selectedSlaveCardStack;  // the top is the last
  TrainerExpData m_baseExpData, m_curExpData, m_tarExpData;
  std::vector<engine::Color> m_expBarPadColorStack;
  std::vector<TrainerUICardSlot*> m_slaveTcSlotCache;
  std::vector<TrainerUICardSlot*> m_slaveTcSlotsShown;
};
