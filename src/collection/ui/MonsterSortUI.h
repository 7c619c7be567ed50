#pragma once

#include <functional>
#include <memory>

#include "base/OrderedMap.h"
#include "collection/model/MonsterSortLogic.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/templates/Fields.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class SceneObject;
struct Sprite;
}  // namespace engine
class CanvasGroupRevealer;

// The toggles of the monster sort panel: which rarities, star counts and classes the lists hide, the
// criterion they sort by and the direction. Every press writes straight into the player's sort settings;
// the sort button tells the panel's owner to re-sort and then saves them. The panel sorts nothing itself.
class MonsterSlotsSortController : public engine::Component {
 public:
  using SortEventHandler = std::function<void()>;
  using CloseEventHandler = std::function<void()>;

  void Describe(engine::Fields& fields) override;

  // Binds every control (replacing earlier bindings) and redraws.
  void Init();
  // Redraws every toggle from the sort settings.
  void RefreshUI();
  void Sort();
  void CloseButtonClicked();
  void onShowOrHideButtonsClicked(engine::SceneObject* btn);
  void onSortByButtonClicked(engine::SceneObject* btn);
  void onSortWayButtonClicked(engine::SceneObject* btn);
  void AddShowHideListener(engine::Button* btn, eMonsterSortShowHide meSortShowHide);
  void AddSortListener(engine::Button* btn, eMonsterSortBy meSortBy);
  void AddSortWayListener(engine::Button* btn);

  engine::Ref<engine::Button> m_BtnN, m_BtnR, m_BtnSR, m_BtnSSR;
  engine::Ref<engine::Button> m_BtnStar4, m_BtnStar5, m_BtnStar6, m_BtnStar7, m_BtnStar8;
  engine::Ref<engine::Button> m_BtnAttacker, m_BtnRanger, m_BtnMage, m_BtnSupport, m_BtnTank, m_BtnRaider;
  engine::Ref<engine::Button> m_BtnLevel, m_BtnStar, m_BtnAwaken, m_BtnClass, m_BtnATK, m_BtnPDef, m_BtnCri;
  engine::Ref<engine::Button> m_BtnArrival, m_BtnRarity, m_BtnElement, m_BtnHP, m_BtnSPD, m_BtnAGL, m_BtnCRD;
  engine::Ref<engine::Button> m_BtnSort;
  engine::Ref<engine::Button> m_BtnDescending, m_BtnAscending;
  std::shared_ptr<engine::Sprite> m_SelectedButtonImg;
  std::shared_ptr<engine::Sprite> m_UnSelectedButtonImg;
  engine::Ref<engine::Button> m_BtnClose;
  SortEventHandler OnSortClicked;
  CloseEventHandler OnCloseClicked;
  base::OrderedMap<eMonsterSortShowHide, engine::Ref<engine::Button>> m_SortShowHideDic;
  base::OrderedMap<eMonsterSortBy, engine::Ref<engine::Button>> m_BtnDic;

 private:
  // Makes the call the panel's one listener on the button.
  void Rebind(engine::Button* btn, std::function<void()> call);
  void Look(engine::Button* btn, bool selected) const;
};

// The screen of the monster sort panel. Its owners (the monster detail screen, the battle preparation
// list, the home-defence editor) register their own sort and close handlers each time they open it; only
// the last one registered hears the panel.
class MonsterSortUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;

  void RegFun(MonsterSlotsSortController::SortEventHandler sort,
              MonsterSlotsSortController::CloseEventHandler close);
  void ClearFun();
  void RefreshUI();

  engine::Ref<CanvasGroupRevealer> m_PopPanel;
  engine::Ref<MonsterSlotsSortController> m_MonsterSortUIController;
};
