#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Button;
class SceneObject;
struct Sprite;
}  // namespace engine
class CanvasGroupRevealer;
class ICardBase;
class StarSelectSlot;
class TrainerInfo;

TORV_ENUM(eItemSortWay, int32_t, eSortWay_Ascending = 0, eSortWay_Descending = 1);
TORV_ENUM(eItemSortBy, int32_t, eSortBy_Star = 0, eSortBy_Name = 1, eSortBy_Arrvial = 2, eSortBy_Number = 3);
TORV_ENUM(eItemSortShowHide, int32_t, eSortShowHide_Star1 = 0, eSortShowHide_Star2 = 1,
          eSortShowHide_Star3 = 2, eSortShowHide_Star4 = 3, eSortShowHide_Star5 = 4, eSortShowHide_Star6 = 5,
          eSortShowHide_Count = 6);

// The item sort panel's choices: star filters, a sort key and a direction, kept in the device file
// "/myItemsorts" (eight little-endian 32-bit integers: direction, key, the six star filters of the card
// tabs). The trainer tab's filters are never stored. The panel sorts and filters lists handed to it; the
// items screen's own list does not follow it.
class ItemSortController : public engine::Component {
 public:
  using SortEventHandler = base::Event<>;
  using SortCloseHandler = base::Event<>;
  static constexpr size_t kFilterCount = static_cast<size_t>(eItemSortShowHide::eSortShowHide_Count);
  static constexpr size_t kFileSize = 8 * sizeof(int32_t);

  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  void Load();
  void Save();
  void RefreshUI();
  void RefreshStarButton(const std::vector<int32_t>& StarBtn);
  void RefreshSortButton();
  void onShowOrHideButtonsClicked(engine::SceneObject* button);
  void onSortByButtonClicked(engine::SceneObject* button);
  void onSortWayButtonClicked(engine::SceneObject* button);
  void SetShowHideState(eItemSortShowHide entry);
  void SetStarBtnSelected(engine::Button* button, size_t entry);
  // The Sort button: tells the listeners, hides the panel and saves.
  void Sort();
  // The Close button: tells the listeners and hides the panel; the changes stay unsaved in memory.
  void onBtnClosed();

  // Sorts cards by the key (count, name or star; arrival keeps their order), ascending, then reversed
  // when descending. Equal keys keep their order.
  std::vector<std::shared_ptr<ICardBase>> Sort(std::vector<std::shared_ptr<ICardBase>> list) const;
  // A trainer grid's cells: by quality or name; other keys keep the order; descending reverses.
  void Sort(std::vector<std::shared_ptr<TrainerInfo>>& cells) const;
  bool canBeShowned(const ICardBase& card) const;
  bool canBeShowned(const TrainerInfo& trainerInfo) const;
  // Missing entries first; any two present cards compare equal.
  static int compare(const ICardBase* a, const ICardBase* b);
  static int compare(const TrainerInfo& a, const TrainerInfo& b);
  static int CompareStar(int32_t a, int32_t b);
  // The shown names, letters compared without case, then byte by byte.
  static int CompareName(const std::string& a, const std::string& b);
  static int CompareNumber(int32_t a, int32_t b);

  eItemSortBy ItemSortBy() const { return m_SrotBy; }
  // The panel that woke last, or a panel of default settings kept for callers when none has.
  static ItemSortController* instance();
  void SetStarBtn(int index) { (void)index; }
  // The device file's path: the save folder (a test's own, when set) and the file's name.
  std::string FilePath() const;

  eItemSortWay m_SrotWay = eItemSortWay::eSortWay_Descending;
  eItemSortBy m_SrotBy = eItemSortBy::eSortBy_Star;
  std::vector<int32_t> m_SortICAndSCShowHide = std::vector<int32_t>(kFilterCount, 0);
  std::vector<int32_t> m_SortTCShowHide = std::vector<int32_t>(kFilterCount, 0);
  std::string m_SortsFileName = "/myItemsorts";
  std::string m_SaveFolder;
  SortEventHandler OnSortClicked;
  SortCloseHandler OnCloseClicked;

  engine::Ref<engine::Button> m_BtnStar1, m_BtnStar2, m_BtnStar3, m_BtnStar4, m_BtnStar5, m_BtnStar6;
  engine::Ref<engine::Button> m_BtnStar, m_BtnName, m_BtnArrival;
  engine::Ref<engine::Button> m_BtnDescending, m_BtnAscending, m_BtnSort, m_BtnClose;
  std::shared_ptr<engine::Sprite> m_SelectedButtonImg;
  std::shared_ptr<engine::Sprite> m_UnSelectedButtonImg;
  engine::Ref<engine::SceneObject> StarSelectGroup;
  engine::Ref<engine::SceneObject> m_StarSelectSlot;

  static engine::Ref<ItemSortController> m_instance;

 private:
  std::array<engine::Button*, kFilterCount> StarButtons() const;
  void Look(engine::Button* button, bool selected) const;
  void Rebind(engine::Button* button, std::function<void()> call);
  // The filters the open tab works with.
  std::vector<int32_t>& CurrentFilters();
  const std::vector<int32_t>& CurrentFilters() const;
};

// The item sort panel's screen.
class ItemSortUI : public ScreenHandlerUI5 {
 public:
  void Describe(engine::Fields& fields) override;
  void OnScreenInit() override;

  static bool IsLoaded();
  static ItemSortUI* Find();
  // Makes and shows the panel through the screen registry.
  static void Load();
  static void UnLoad();
  void RefreshUI() {}

  engine::Ref<CanvasGroupRevealer> m_PopPanel;
  engine::Ref<ItemSortController> m_ItemSortController;
  static inline bool bDestroyed = true;
};
