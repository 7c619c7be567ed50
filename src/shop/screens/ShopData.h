#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "protocol/records/CardRecords.h"
#include "protocol/records/MonsterRecords.h"
#include "protocol/records/ResourceRecords.h"
#include "protocol/records/ShopRecords.h"
#include "shop/crates/ShopResultListData.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Animator;
class Fields;
class Button;
class Camera;
class Canvas;
struct PointerEventData;
class Label;
class RenderTexture;
class RectTransform;
class SceneObject;
class ScrollRect;
struct Sprite;
class UIImage;
}  // namespace engine
class MultitabPanel;
class UI_Event;
class ScrollList;
class ShopMSG;
class SovoAILibOstraAgent;
class DisplayEffectCtrl;
class DrawResultUICtrl;
class GachaAniCtrl;
class ShopPurchaseTcConfirm;
class ShopPurchaseTcResult;
struct GachaData;

// The shop: one screen with a strip of departments (monster crates, trainer recruits, treasure, medal goods,
// shields), one horizontal list a department, the monster showcase beside the crates and the crate
// presentation over it all. It reads the shop's state (ShopManager) and the tables, keeps its rows current
// each frame and is kept between openings, so rows loaded once stay loaded. Other screens open it and jump
// to a tab or a row with SetJumpPos.
//
// The screen's parts live in four files: the screen, its tabs and jumps (ShopData.cpp), the showcase
// (ShopDataShowcase.cpp), the purchases of every department (ShopDataPurchases.cpp) and the crate
// presentation (ShopDataCrates.cpp).
class ShopData : public ScreenHandlerUI5 {
 public:
  TORV_NESTED_ENUM(eShopTab, int32_t, eMonster = 0, eCard = 1, eTreasure = 2, eMedal = 3, eShield = 4,
                   eNone = 5);
  TORV_NESTED_ENUM(eShopState, int32_t, Idle = 0, WaitDataReady = 1, ShowEntry = 2, SwitchToDisplay = 3,
                   ShowMonster = 4, ShowEffect = 5, ShowCard = 6, Result = 7);
  TORV_NESTED_ENUM(eShopDisplayState, int32_t, None = 0, Appear = 1, ShowOff = 2, Disappear = 3);

  // The rows a jump asks for, by the resource they sell (SetJumpPos's type).
  static constexpr int32_t kJumpDiamonds = 61;
  static constexpr int32_t kJumpGold = 62;
  static constexpr int32_t kJumpFaith = 63;
  static constexpr int32_t kJumpStamina = 65;
  static constexpr int32_t kJumpKeys = 67;

  static constexpr int kTabCount = 5;
  static constexpr int kListTabCount = 4;
  static constexpr int kDisplayDotCount = 8;
  // Seconds a featured monster is on show before the next one.
  static constexpr float kShowOffSeconds = 4.0f;
  static constexpr const char* kDisplayEffectName = "fx_Store display";

  struct MonsterCrateData {
    int32_t id = 0;
  };
  struct RuneChestsData {
    int32_t id = 0;
    void Describe(engine::Fields& fields);
  };
  // One treasure row: a store pack (isIAP) or a refill of a resource toward a share of its storage.
  struct TreasureData {
    std::string itemTitle;
    std::string itemLogo;
    std::string itemDescription;
    bool isIAP = false;
    std::string itemProductId;
    std::string itemPriceString;
    float itemPrice = 0;
    int32_t itemAmount = 0;
    int32_t itemTargetPer = 0;
    int32_t itemSubType = 0;
    int32_t itemBuyChancesLeft = 0;
    int64_t itemEndTime = 0;
  };
  struct ShieldsData {
    int32_t itemId = 0;
    std::string itemTitle;
    std::string itemLogo;
    int32_t itemDaysCount = 0;
    std::string itemDescription;
    int32_t itemPrice = 0;
    int32_t itemCooldownDays = 0;
    void Describe(engine::Fields& fields);
  };
  struct ResourceData {
    std::string itemTitle;
    std::string itemLogo;
    std::string itemDescription;
    int32_t itemPrice = 0;
    int32_t itemType = 0;
    int32_t itemTargetPer = 0;
    int32_t itemAmount = 0;
    void Describe(engine::Fields& fields);
  };

  ShopData();
  ~ShopData() override;

  void Describe(engine::Fields& fields) override;
  CloseAction GetCloseAction() override { return CloseAction::Disable; }
  DisableMode GetDisableMode() override { return DisableMode::SetCanvasEnable; }
  void OnScreenInit() override;
  void OnScreenShow() override;
  void OnScreenHide() override;
  void OnUpdate() override;
  // Refused while a crate is being opened; otherwise the same closing as the close button.
  bool HandleDeviceBack() override;

  // --- tabs, lists and jumps ---
  void SetJumpPos(eShopTab tab, int32_t type);
  // The strip's choice, with the card tab's checks (a working rune lab, a due free refresh).
  void OnClickTab(int32_t tab);
  void ClickTab(eShopTab tab);
  void RefreshList(eShopTab tab);
  void RefreshTcPage(bool clearAll);
  void RefreshTCFinished();
  void RefreshMedalShop();
  void RefreshMedalShopFinished();
  void RefreshTreasureList(bool clearAll);
  void RefreshTcButton();
  void OnClickBuyGold();
  void OnClickBuyFaith();
  void OnClickBuyDiamond();
  void OnOpenCrateOpeningRules();
  void OnOpenCardPacksRules();
  void OnClickCloseButton();
  // The treasure rows from the store's packs and the refill table, rebuilt from empty.
  void LoadTreasureData();
  void LoadMonsterData();
  // Shows tab `tab` on the strip without choosing it.
  void ShowStripTab(eShopTab tab);
  eShopState State() const { return m_State; }
  // The list of a tab, null without a layout for it.
  ScrollList* ListOf(eShopTab tab) const;
  // Puts the shop above the screen of that sorting order, below the message boxes (from 50).
  void SetSortingOrder(int32_t order);
  static constexpr int32_t kHighestSortingOrder = 45;

  // --- the showcase ---
  void InitModelCamera();
  void InitMonsterModel();
  void InitCardModel();
  void SetMonseterDisplayTier(int32_t tier);
  void SetDisplayState(eShopDisplayState state);
  eShopDisplayState DisplayState() const { return m_CurDisplayState; }
  void ModelUpdate();
  void DestroyDisplayModel();
  void DestroyDisplayCard();
  void DestroyRenderTex();
  void DestroyDisplayEffect();
  void SetDisplayMonsterInfo(int32_t id);
  int32_t DisplayIdx() const { return m_DisplayIdx; }

  // --- purchases (ShopDataPurchases.cpp) ---
  void OnPurchaseMonsterCrate(int32_t id);
  void OnPurchaseRuneChest(int32_t id);
  void OnPurchaseTrainerCard(int32_t index);
  void OnPurchaseTreasure(int32_t index);
  void OnPurchaseByMedal(int32_t index);
  void OnPurchaseShield(int32_t index);
  void OnPurchaseResource(int32_t index);
  void OnClickRefreshTc();
  void DoRefreshTc();
  // Asks for a new recruit list; 0 diamonds is the free refresh.
  void RequestTcList(int32_t diamonds);
  // The yes of a crate's price box, and the presentation's do-again.
  void OnDoItAgain();
  // Whether the player holds the crate's price: diamonds, or the stock of its cost item.
  static bool IsAffordable(const GachaData& crate);
  void DoBuyDiamond();
  void DoResExchange();
  void DoBuyShield();
  // The replies' finishing steps: they show what the reply brought, which its handler has already added.
  void ParseBuyTCResult(const TorvProtocol::TrainerCardInfo* card);
  void FinishResExchange();
  void MedalBuyFinished(int32_t status, const std::vector<TorvProtocol::GeneralCardData>& cards);
  void ParseShieldResult(int32_t status, int64_t cooldown);

  // --- the crate presentation (ShopDataCrates.cpp) ---
  // Stores the state and runs its enter action; a tap's skip flag is seen by that action and cleared after.
  void SetState(eShopState state);
  // The timers of the presentation's states, each frame.
  void UpdatePresentation();
  // Takes down every object of the presentation; the screen is hiding.
  void DestroyPresentation();
  // Starts the background load of the portal scene; the screen is showing.
  void PreloadUniverse();
  // Creates the loaded portal scene, hidden, once its load has finished.
  void CheckPortalLoaded();
  void DropPendingLoads();
  // The crate reply's items become the rows to play; a refusal, a crate without a record and a crate that
  // gave nothing end the wait with an error box instead.
  void ParseCrateResult(int32_t status,
                        const std::optional<std::vector<TorvProtocol::GeneralCardData>>& gCards,
                        const std::optional<std::vector<TorvProtocol::MonsterToCardData>>& mCards,
                        const std::optional<std::vector<TorvProtocol::TrainerCardData>>& tCards,
                        const std::optional<std::vector<TorvProtocol::MonsterData>>& monsters,
                        const std::optional<TorvProtocol::CrateData>& cData);
  // Puts back what the opening in flight spent here (a free opening, its diamonds or its items): the server
  // refused it and charged nothing. False when it spent nothing.
  bool GiveBackOpening();
  // A tap on the presentation: ends the portal early, or skips to the next step of the result on show.
  void OnClickSkip();
  void SkipAll();
  void ClickConfirm();
  void ClickDoAgain();
  bool IsLastOne() const;
  // Fills a result card by its children's names; without a row it is hidden.
  static void SetOneResult(engine::SceneObject* obj, const ShopResultListData* row);
  // The card frame of a result: "card_01" to "card_04", with "back" for the card's back; null for a kind
  // without one.
  static std::shared_ptr<engine::Sprite> GetFrame(eShopResultType resultType, int32_t cardType,
                                                  int32_t rarity, bool back);
  // The big-card step, for the screen resources: the row on show as a card before the camera, its
  // animation's end, a tap on it, a monster animation's end and the portal's background.
  void ShowNextCard();
  void OnCardAnimationEnd();
  void ClickBigCard();
  void CallbackMonsterComplete();
  void HidePortalBackGround();

  // --- fields ---
  engine::Ref<ShopPurchaseTcConfirm> BuyTCConfirmBox;
  engine::Ref<ShopPurchaseTcResult> BuyTCResultBox;
  eShopTab TabType = eShopTab::eNone;
  int32_t SelItemId = 0;
  std::vector<MonsterCrateData> avliableMonsterCrates;
  std::vector<RuneChestsData> avliableRuneChests;
  std::vector<TreasureData> avliableTreasure;
  std::vector<ResourceData> avliableResource;
  std::vector<ShieldsData> avliableShields;
  std::array<bool, kListTabCount> m_DataInitialized{};
  int32_t m_RefreshTcPrice = 0;
  bool m_InRefreshTc = false;
  bool IsRefreshMedalShop = false;
  eShopState m_State = eShopState::Idle;
  std::vector<int32_t> m_AllMonsterDisplayList;
  std::vector<int32_t> m_AllCardDisplayList;
  std::vector<int32_t> m_DisplayList;
  engine::Vec3 FIXED_POS;
  engine::Ref<engine::Canvas> ShopUICanvas;

  // The showcase's state.
  eShopDisplayState m_CurDisplayState = eShopDisplayState::None;
  int32_t m_DisplayIdx = 0;
  engine::Ref<SovoAILibOstraAgent> m_DisplayAgent;
  float m_DisplayTimer = 0;
  bool m_DisplayTransitionFlag = false;
  engine::Ref<engine::SceneObject> m_DisplayEffect;
  engine::Ref<engine::Camera> m_DisplayCam;
  std::shared_ptr<engine::RenderTexture> m_RenderTex;
  engine::Ref<engine::SceneObject> m_DisplayCardCtrl;

  // The crate presentation's state.
  // What the opening in flight spent locally, for a refusal to give back.
  struct OpeningSpend {
    bool Free = false;
    int32_t CostId = 0;
    int32_t Price = 0;
  };
  std::optional<OpeningSpend> m_OpeningSpend;
  std::vector<ShopResultListData> m_ResultListDatas;
  int32_t m_ResultsNum = 0;
  int32_t m_ResultIndex = -1;
  bool m_NewMonster = false;
  bool m_IsSkip = false;
  bool m_ServerDataReady = false;
  float m_Timer = 0;
  bool m_StartTimer = false;
  float m_EntryDuration = 10;
  bool m_PortalLoadPending = false;
  engine::Ref<engine::SceneObject> m_EntryUniverse;
  engine::Ref<engine::Camera> m_3DCam;
  engine::Ref<DisplayEffectCtrl> m_DrawDisplayEfcCtrl;
  engine::Ref<SovoAILibOstraAgent> m_MonsterAgent;
  engine::Ref<DrawResultUICtrl> m_DrawResultUICtrl;
  std::shared_ptr<engine::RenderTexture> m_PresentationTex;
  std::vector<TorvProtocol::GeneralCardData> m_GeneralCards;
  std::vector<TorvProtocol::MonsterToCardData> m_MonGeneralCards;
  std::vector<TorvProtocol::TrainerCardData> m_TrainerCards;
  std::vector<TorvProtocol::MonsterData> m_Monsters;
  // The big card of the screen resources' card step.
  engine::Ref<engine::SceneObject> m_CardModel;
  engine::Ref<GachaAniCtrl> m_CardCtrl;
  engine::Ref<engine::Animator> m_AniCard;
  bool m_StartShowCard = false;
  bool m_AnimationEnd = false;
  bool m_CardEffectShowed = false;

  // Controls of the layout.
  engine::Ref<engine::Button> m_BtnClose;
  engine::Ref<MultitabPanel> m_TabStrip;
  std::vector<engine::Ref<engine::RectTransform>> m_Tabs;
  // The departments' panels, by tab; the strip shows the chosen one.
  std::vector<engine::Ref<engine::SceneObject>> m_TabPanels;
  std::vector<engine::Ref<ScrollList>> m_Lists;
  // Two arrows a list tab: 2 x tab points left (more to the left), 2 x tab + 1 right.
  std::vector<engine::Ref<engine::SceneObject>> m_NavArrows;
  engine::Ref<engine::Button> m_BtnRefreshTc;
  engine::Ref<engine::Label> m_TxtRefreshTcPrice;
  engine::Ref<engine::Label> m_TxtRefreshTcTime;
  engine::Ref<engine::SceneObject> m_SuppliesGauge;
  engine::Ref<engine::SceneObject> m_FaithGauge;
  engine::Ref<engine::SceneObject> m_ClickBg;
  engine::Ref<engine::SceneObject> m_CloseTutorialArrow;
  engine::Ref<engine::SceneObject> m_TabTutorialArrow;
  engine::Ref<engine::SceneObject> m_ShowcasePanel;
  // The shop's own boxes (the rules).
  engine::Ref<ShopMSG> m_Messages;
  engine::Ref<engine::UIImage> RImgMonsterModel;
  engine::Ref<engine::UIImage> RImgCardModel;
  std::vector<engine::Ref<engine::SceneObject>> MonsterDisplayDots;
  std::vector<engine::Ref<engine::SceneObject>> MonsterDisplayTiers;
  engine::Ref<engine::Label> TxtMonName;
  engine::Ref<engine::UIImage> ImgMonType;
  engine::Ref<engine::UIImage> ImgSkill1Icon;
  engine::Ref<engine::Label> TxtSkill1Name;
  engine::Ref<engine::UIImage> ImgSkill2Icon;
  engine::Ref<engine::Label> TxtSkill2Name;

 private:
  // A refill of gold, faith, stamina or keys for diamonds, spent and granted here at once.
  void Exchange(int32_t resource, int32_t amount, int32_t price, const std::string& icon);
  struct Refill {
    int32_t resource = 0;
    int32_t amount = 0;
    std::string icon;
  };
  Refill m_LastExchange;  // what the refill in flight brings, for its finishing box

  void LoadTabData(eShopTab tab);
  void UpdateNavArrows();
  void UpdateTutorialGate();
  void UpdateRecruitCountdown();
  void ScrollListTo(eShopTab tab, float rows, bool fromStart, bool withSpacing);
  void RedrawRows(eShopTab tab);
  void OnTabEvent(engine::PointerEventData& data, UI_Event& hub);
  void ParseDisplayIds();
  void CreateRenderTex();
  void EnterDisplayState();
  void EnterState(eShopState state);
  bool OnLastRow() const;
  const ShopResultListData* RowOnShow() const;
  void FailOpening();
  void ShowEntry();
  void ViewThrough(engine::Camera* camera);
  void ShowDisplayUniverse(const ShopResultListData& row);
  void ShowMonsterModel();
  void HideMonsterModel();
  void ShowResultUI(int32_t mode);
  void LightDots();
  void WidenUiCamera();
  void RestoreUiCamera();

  // The UI camera's own clip planes while the shop has widened them.
  std::optional<engine::Vec2> m_UiClip;
};
