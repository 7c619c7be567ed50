#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collection/model/TrainerSortLogic.h"
#include "engine/graphics/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class Label;
class SceneObject;
class UIImage;
struct Sprite;
}  // namespace engine
namespace TorvProtocol {
struct TrainerCardInfoStat;
}
class StarQualityController;
class TrainerCard;

// How a trainer stat's number reads: type 5 (critical rate) with two decimals, every other with one, both
// with thousands grouped.
std::string TrainerStatNumber(int32_t type, float value);

// The trainer card tile of the trainer grid: level, picture, stars, lock and equipped marks and the
// background of its type; the selected, picked-as-material and disabled looks. Bound to no card it is the
// placeholder that stands for the cards the sort settings hide.
class TrainerUICardSlot : public engine::Component {
 public:
  using DeleOnClickTCSlot = std::function<void(TrainerUICardSlot&)>;

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  // With no card only the placeholder shows and the card bound before stays bound.
  void RefreshSlot(const std::shared_ptr<TrainerCard>& card);
  void OnClickSlot();
  void OnClickMoreHidden();

  const std::shared_ptr<TrainerCard>& BoundTCInfo() const { return m_tcInfo; }
  bool IsDisabled() const { return m_bDisabled; }
  void SetIsDisabled(bool disabled);
  void SetIsSelected(bool selected);
  void SetIsSelectedForUpgrading(bool selected);
  void SetCallBackOnClick(DeleOnClickTCSlot callback) { m_OnClickTCSlot = std::move(callback); }
  void SetCallBackOnClickMoreHidden(std::function<void()> callback) {
    m_OnClickMoreHidden = std::move(callback);
  }

  engine::Ref<engine::SceneObject> m_InfoRoot;
  engine::Ref<engine::SceneObject> m_MoreHiddenRoot;
  engine::Ref<engine::Label> m_TextLv;
  engine::Ref<engine::UIImage> m_ImgIcon;
  engine::Ref<engine::SceneObject> m_ImgLock;
  engine::Ref<engine::SceneObject> m_ImgEquiped;
  engine::Ref<StarQualityController> m_StarController;
  engine::Ref<engine::SceneObject> m_SelectedBorder;
  engine::Ref<engine::SceneObject> m_SelectedUpgradingFrame;
  engine::Ref<engine::SceneObject> m_DisableRoot;
  std::vector<engine::Ref<engine::SceneObject>> m_TypeBgImgAry;
  std::vector<engine::Ref<engine::SceneObject>> m_TypeBgFrameImgAry;

 private:
  DeleOnClickTCSlot m_OnClickTCSlot;
  std::function<void()> m_OnClickMoreHidden;
  std::shared_ptr<TrainerCard> m_tcInfo;
  bool m_bDisabled = false;
};

// Shows the four type pictures of a tile, tooltip or detail with only the one of index type - 1, when that
// index lies within them.
void ShowTrainerTypeImages(const std::vector<engine::Ref<engine::SceneObject>>& backgrounds,
                           const std::vector<engine::Ref<engine::SceneObject>>& frames, int32_t type);

// One stat row: the stat's name, its value with the growth per level, the value after a feeding, and a
// short effect when the feeding lands.
class TrainerValueSlot : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void RefreshSlot(const TorvProtocol::TrainerCardInfoStat& stat, bool bMaxLv);
  void RefreshByLv(int32_t curLv, int32_t targetLv);
  void SetDetailValueData(const TorvProtocol::TrainerCardInfoStat& info, const TrainerCard& card,
                          bool bWithPlusSign);
  static float GetValue(const TorvProtocol::TrainerCardInfoStat& info, int32_t level);
  void SetIsUpgrading(bool upgrading);
  void SetUpgradeEftActive(bool active);
  void ShowUpgradeEft();

  engine::Ref<engine::Label> m_ValueName;
  engine::Ref<engine::Label> m_previousValue;
  engine::Ref<engine::Label> m_afterVAlue;
  engine::Ref<engine::SceneObject> m_textBracket;
  engine::Ref<engine::SceneObject> m_upgradeEft;
  float m_EftDuration = 0.6f;

 private:
  engine::Task HideEftLater(float seconds);

  struct KeptStat {
    int32_t T = 0;
    float V = 0;
    float G = 0;
  } m_tcInfoStat;
};

// The trainer card's detail bubble: name, type, picture, marks, stars, one row per stat, its own passive
// skill and its two set bonuses.
class TrainerUITooltip : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;

  void ToggleShowTooltip(const std::shared_ptr<TrainerCard>& card);
  void HideTooltip();
  void OnClickClose() { HideTooltip(); }
  const std::shared_ptr<TrainerCard>& Shown() const { return m_Shown; }

  engine::Ref<engine::Label> m_TextTrainerName;
  engine::Ref<engine::UIImage> m_ImgTrainerType;
  engine::Ref<engine::SceneObject> m_ImgTrainerLock;
  engine::Ref<engine::UIImage> m_ImgTrainerIcon;
  engine::Ref<engine::SceneObject> m_ImgTrainerEquippedIcon;
  std::vector<engine::Ref<engine::SceneObject>> m_TypeBgImgAry;
  std::vector<engine::Ref<engine::SceneObject>> m_TypeBgFrameImgAry;
  engine::Ref<StarQualityController> m_TrainerStarControl;
  engine::Ref<engine::Label> m_TextHp;
  engine::Ref<engine::Label> m_TextAtk;
  engine::Ref<engine::Label> m_TextDef;
  engine::Ref<engine::Label> m_TextBonusPassiveDes;
  engine::Ref<engine::Label> m_TextSuitBonusDes;
  engine::Color m_ColorSkilDes{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Ref<engine::Button> m_btnClose;
  engine::Ref<TrainerValueSlot> m_ValueSlotTemplate;

 private:
  std::shared_ptr<TrainerCard> m_Shown;
};

// The passive line of a trainer card as the detail and the tooltip show it: white with its description at
// the card's last level, otherwise in the inactive colour with the level that unlocks it.
std::string TrainerPassiveText(const TrainerCard& card, const engine::Color& inactive, bool& unlocked);
// The two set bonus lines; `count` cards of the trainer together light the first from 2, the second from 4.
std::string TrainerSetPassiveText(const TrainerCard& card, int32_t count);
// The same two lines without their colours.
std::string TrainerSetPassiveLines(const TrainerCard& card);

// The trainer sort panel: toggles over the type and star filters, the sort key and the direction that
// TrainerSortLogic holds; confirm saves them and tells the owner, close keeps them for the run unsaved.
class TrainerSortUI : public ScreenHandlerUI5 {
 public:
  using SortEventHandler = std::function<void()>;
  using CloseEventHandler = std::function<void()>;

  void Describe(engine::Fields& fields) override;
  void OnScreenShow() override;

  void RegFun(SortEventHandler onSort, CloseEventHandler onClose);
  void SetTypeBtnsEnable(bool bEnable);
  void Init();
  void RefreshUI();
  void Sort();
  void CloseButtonClicked();
  void onShowOrHideButtonsClicked(eTrainerSortShowHide filter);
  void onSortByButtonClicked(eTrainerSortBy key);
  void onSortWayButtonClicked(engine::Button& btn);
  void AddShowHideListener(engine::Button& btn, eTrainerSortShowHide meSortShowHide);
  void AddSortListener(engine::Button& btn, eTrainerSortBy meSortBy);
  void AddSortWayListener(engine::Button& btn);

  engine::Ref<engine::Button> m_BtnN, m_BtnR, m_BtnSR, m_BtnSSR;
  engine::Ref<engine::Button> m_BtnStar1, m_BtnStar2, m_BtnStar3, m_BtnStar4, m_BtnStar5;
  engine::Ref<engine::Button> m_BtnArrival, m_BtnLevel, m_BtnType, m_BtnStar, m_BtnFavorite, m_BtnName;
  engine::Ref<engine::Button> m_BtnDescending, m_BtnAscending;
  engine::Ref<engine::Button> m_BtnSort, m_BtnClose;
  std::shared_ptr<engine::Sprite> m_SelectedButtonImg;
  std::shared_ptr<engine::Sprite> m_UnSelectedButtonImg;
  bool m_bTypeBtnEnable = true;
  bool bInit = false;
  const std::string m_SortsFileName = "/myTrainerSorts";

 private:
  void SetLook(engine::Button* btn, bool selected);

  std::map<eTrainerSortShowHide, engine::Button*> m_SortShowHideDic;
  std::map<eTrainerSortBy, engine::Button*> m_BtnDic;
  SortEventHandler OnSortClicked;
  CloseEventHandler OnCloseClicked;
};
