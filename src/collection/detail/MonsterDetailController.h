#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class ScrollRect;
class SceneObject;
class UIImage;
struct PointerEventData;
struct Sprite;
}  // namespace engine
class CanvasGroupRevealer;
class MonsterDetailAttrubuteSlot;
class MonsterDetailSkillUI;
class MonsterDetailTrainerUIController;
class MonsterInfo;
class MonsterNameUI;
class MonsterSlotBase;
class MultitabPanel;
class StarQualityController;
class TrainerCard;
class UI_Event;
class UpdateGridContent;

// The page of one owned monster beside a grid of all of them: header (splash, name, level, stars, rarity,
// class and element), four tabs (upgrade: stat rows and skills; trainer: four trainer-card slots and set
// bonuses; evolve: the monster now and with one more star, one button per evolve option; story), the 3D
// preview in a screen of its own and a full-art view. From here the player opens the upgrade and evolve
// screens, evolves with an option, and equips, swaps and removes trainer cards through the trainer cards
// screen, which calls back into `OnTrainerChooseClicked` and `UnequiptedTrainer`.
//
// The page's local changes (stars, items paid, trainer slots, equipped flags) are made before a command is
// sent; the answers only refill the page.
class MonsterDetailController : public engine::Component {
 public:
  TORV_NESTED_ENUM(eMonsterDetailTab, int32_t, Upgrade, Trainer, Evolve, Story);

  // One evolve option as its button stores it: the first record's item, how many it takes and how many
  // were held at the fill, and every record of the option (faith is one of them), which are checked
  // against the player's stock when the button is pressed and paid by the evolve.
  struct EvolveData {
    std::string OptionName;
    int32_t CostId = 0;
    int32_t CostNum = 0;
    int32_t TotalNum = 0;
    std::vector<std::pair<int32_t, int32_t>> Costs;
  };

  static constexpr int32_t kTrainerSlots = 4;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- what other screens call ---
  // An empty list keeps the previous one.
  void SetMonsterList(std::vector<std::shared_ptr<MonsterInfo>> monsters);
  void SetMonsterInfo(const std::shared_ptr<MonsterInfo>& monster);
  void RefreshMonsterInfo();
  void SelectMonsterItem(MonsterSlotBase* slot);
  // Opens the trainer cards screen on the cards that fit slot 0..3.
  void ShowTrainerPanelForTrainerIdx(int32_t slot);
  // The trainer cards screen's equip: puts the card into the slot being edited, asking first when another
  // monster holds it.
  void OnTrainerChooseClicked(const std::shared_ptr<TrainerCard>& card);
  // Takes the card (or, without one, the card chosen last) from the monster that holds it.
  void UnequiptedTrainer(const std::shared_ptr<TrainerCard>& card = nullptr);
  void SetStatsContentPanellVisible(bool visible);
  void SetClassContentPanelVisible(bool visible);
  void ShowUI(CanvasGroupRevealer* revealer);

  // --- handlers ---
  void OnSortBtnClicked();
  void OnClickTab(engine::PointerEventData& data, UI_Event& ev);
  void ShowUpgradePanel();
  void OnClickEvolve(engine::PointerEventData& data, UI_Event& ev);
  void ShowEvolvePanel();
  void ShowAwakenPanel() {}
  void On3DButtonClicked();
  void OnClickSplash();
  void OnClickBG(CanvasGroupRevealer* revealer);
  void OnClickMonsterTypeIcon();
  void OnClickMonsterElementIcon();
  void OnClickMonsterPopupBg();
  void OnClickCloseSuccessful();
  void OnMonsterInfoChanged(bool success, const std::string& message);

  const std::shared_ptr<MonsterInfo>& CurrentMonster() const;
  const std::vector<std::shared_ptr<MonsterInfo>>& MonsterInfos() const { return m_MonsterInfos; }
  int32_t CurrTrainerIdx() const { return m_CurrTrainerIdx; }
  eMonsterDetailTab CurTab() const { return m_CurTab; }
  bool SplashMode() const { return m_SplashMode; }
  const EvolveData& CurEvolveData() const { return m_CurEvolveData; }

  // --- set in the layout ---
  engine::Ref<engine::SceneObject> BasicInfoPanel;
  engine::Ref<engine::SceneObject> FullInfoPanel;
  engine::Ref<engine::UIImage> ImgSplash;
  engine::Ref<CanvasGroupRevealer> MonsterListRevealer;
  engine::Ref<UpdateGridContent> GridContentMonster;
  engine::Ref<engine::RectTransform> m_SlotGroup;
  engine::Ref<MonsterSlotBase> m_MonsterSlotBase;
  engine::Ref<engine::ScrollRect> m_MonstersScrollRect;
  engine::Ref<engine::Button> BtnSort;
  engine::Ref<MonsterNameUI> MonsterName;
  engine::Ref<engine::Label> TxtMonsterLevel;
  engine::Ref<StarQualityController> MonsterStars;
  engine::Ref<engine::UIImage> ImgMonsterTier;
  std::vector<std::shared_ptr<engine::Sprite>> Sprites_Rarity;
  engine::Ref<engine::UIImage> ImgMonsterType;
  engine::Ref<engine::UIImage> ImgMonsterElement;
  engine::Ref<engine::RectTransform> MonsterPopupInfo;
  engine::Ref<engine::Label> TxtMonsterPopupInfo;
  engine::Ref<MultitabPanel> AllTabs;
  engine::Ref<engine::RectTransform> MonsterAttrParent;
  engine::Ref<MonsterDetailAttrubuteSlot> MonsterAttrSlot;
  engine::Ref<MonsterDetailSkillUI> SlotActiveSkill;
  engine::Ref<MonsterDetailSkillUI> SlotPassiveSkill;
  engine::Ref<engine::Button> BtnUpgrade;
  engine::Ref<MonsterDetailTrainerUIController> TrainerUICtrlr;
  engine::Ref<MonsterSlotBase> MonBeforeEvolve;
  engine::Ref<MonsterSlotBase> MonAfterEvolve;
  engine::Ref<engine::Label> TxtEvolveTip;
  std::vector<engine::Ref<engine::Button>> BtnEvolve;
  engine::Ref<engine::Label> TxtStory;
  engine::Ref<engine::SceneObject> TutorFrame;
  engine::Ref<engine::SceneObject> TutorArrowUpgrade;
  engine::Ref<engine::SceneObject> TutorArrowTcTab;
  // The page's parts that describe one monster besides its two panels, hidden while the player owns none.
  std::vector<engine::Ref<engine::SceneObject>> m_MonsterParts;

 private:
  void ShowMonsterParts(bool anyOwned);
  engine::Task PopulateMonstersPanel();
  void StartPopulating(CanvasGroupRevealer& revealer);
  void OnClosePanel(CanvasGroupRevealer& revealer);
  void HideSubmenus(CanvasGroupRevealer& revealer);
  void OnMonsterClicked(MonsterSlotBase& slot);
  void OnSortFinished();
  void OnSortCloseClick();
  void FillHeader(const MonsterInfo& monster);
  void SetAttbibute(const std::shared_ptr<MonsterInfo>& monster);
  void FillSkills(const MonsterInfo& monster);
  void FillTrainerSlots(const std::shared_ptr<MonsterInfo>& monster);
  void FillEvolveTab(const std::shared_ptr<MonsterInfo>& monster);
  void DoEvolve();
  void AskToReassign();
  void DoAssignTrainer();
  void onClickSwitchTrainerTab(int32_t previousCategory, int32_t category);
  void ShowPopup(engine::Vec2 offset, int32_t textId);
  void TutorialHooks();

  engine::Ref<CanvasGroupRevealer> m_Revealer;
  std::vector<std::shared_ptr<MonsterInfo>> m_MonsterInfos;
  int32_t m_CurrMonsterIdx = 0;
  engine::Ref<MonsterSlotBase> m_SelectedMonsterItem;
  eMonsterDetailTab m_CurTab = eMonsterDetailTab::Upgrade;
  int32_t m_CurrTrainerIdx = 0;
  std::shared_ptr<TrainerCard> m_SelectedTrainer;
  std::shared_ptr<MonsterInfo> m_SelectedTrainerAssignedMonster;
  EvolveData m_CurEvolveData;
  bool m_SplashMode = false;
  engine::Vec2 m_MonsterPopupInfoInitPos{0, 0};
  std::vector<engine::Ref<UI_Event>> m_TabEvents;
  engine::TaskId m_Populating;
};
