/*
 * Holds the sort panel's choices, turns button clicks into changes of them and applies them to
 * lists that callers hand in. OnCreate loads the device file, wires the buttons and paints them; a
 * click changes a choice in memory and repaints through RefreshUI, while writing waits for the
 * Sort button. There are two sets of star filters, and the tab held by ItemUIManager decides which
 * one the buttons show and change. A filter of 0 shows its star and 1 or more hides it, so a
 * zeroed set hides nothing. ItemSortUI is the screen around the panel.
 */
#include "collection/items/ItemSortController.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "base/Files.h"
#include "base/Strings.h"
#include "collection/items/ItemSortsFile.h"
#include "collection/items/ItemUIManager.h"
#include "collection/model/Cards.h"
#include "collection/model/TrainerInfo.h"
#include "collection/ui/StarSelectSlot.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/DebugUtils.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

// The file format declares these sizes separately. If they drifted apart, Load and Save would drop
// or misplace filters, so a mismatch stops the build.
static_assert(ItemSortController::kFilterCount == itemsorts::kFilterCount &&
              ItemSortController::kFileSize == itemsorts::kFileSize);

TORV_COMPONENT(ItemSortController);
TORV_COMPONENT(ItemSortUI);
TORV_SCREEN(ItemSortUI, "Items/ItemSortUI");

engine::Ref<ItemSortController> ItemSortController::m_instance;

namespace {

// The trainer tab's filters start at star 4, the card tabs' at star 1; the trainer tab has five.
constexpr int32_t kFirstTrainerFilterStar = 4;
constexpr int32_t kFirstCardFilterStar = 1;
// Index of the sixth filter, which the trainer tab leaves out: there entries 0 to 4 stand for
// stars 4 to 8.
constexpr size_t kUnusedTrainerFilter = 5;

bool OnTrainerTab() {
  return ItemUIManager::getInst()->IsInTC();
}

// Descending is the ascending result turned round as a whole, so missing entries end up last and
// equal keys appear in reverse. Stars 3a, 1, 3b give 1, 3a, 3b ascending and 3b, 3a, 1 descending.
template <class Less>
void SortThenTurn(auto& list, Less less, bool descending) {
  std::stable_sort(list.begin(), list.end(), less);
  if (descending) std::reverse(list.begin(), list.end());
}

}  // namespace

void ItemSortController::Describe(engine::Fields& fields) {
  Component::Describe(fields);
  fields.Add("m_BtnStar1", m_BtnStar1).Add("m_BtnStar2", m_BtnStar2).Add("m_BtnStar3", m_BtnStar3);
  fields.Add("m_BtnStar4", m_BtnStar4).Add("m_BtnStar5", m_BtnStar5).Add("m_BtnStar6", m_BtnStar6);
  fields.Add("m_BtnStar", m_BtnStar).Add("m_BtnName", m_BtnName).Add("m_BtnArrival", m_BtnArrival);
  fields.Add("m_BtnDescending", m_BtnDescending).Add("m_BtnAscending", m_BtnAscending);
  fields.Add("m_BtnSort", m_BtnSort).Add("m_BtnClose", m_BtnClose);
  fields.Add("m_SelectedButtonImg", m_SelectedButtonImg).Add("m_UnSelectedButtonImg", m_UnSelectedButtonImg);
  fields.Add("StarSelectGroup", StarSelectGroup).Add("m_StarSelectSlot", m_StarSelectSlot);
  fields.Add("m_SortsFileName", m_SortsFileName);
}

// Buttons the layout lacks stay in the array as null, so that index i still means star filter i.
std::array<engine::Button*, ItemSortController::kFilterCount> ItemSortController::StarButtons() const {
  return {m_BtnStar1.Get(), m_BtnStar2.Get(), m_BtnStar3.Get(),
          m_BtnStar4.Get(), m_BtnStar5.Get(), m_BtnStar6.Get()};
}

void ItemSortController::Rebind(engine::Button* button, std::function<void()> call) {
  if (!button) return;
  // Only the panel's own listener is replaced, so the button keeps its click sound.
  button->OnClick.RemoveAll(this);
  // Since the old listener was removed first, binding a button twice still leaves one call per
  // click.
  button->OnClick.Add(this, [call = std::move(call)] { call(); });
}

// The panel created last becomes the shared instance. Load runs before the closing RefreshUI, so
// the buttons are first painted with the stored choices.
void ItemSortController::OnCreate() {
  m_instance = engine::Ref<ItemSortController>(this);
  Load();
  m_SortTCShowHide.assign(kFilterCount, 0);
  for (engine::Button* button : StarButtons()) {
    if (!button) continue;
    // The handler captures the scene object purely as an identity: the click methods compare its
    // address with their buttons and never read through it.
    engine::SceneObject* object = &button->Object();
    Rebind(button, [this, object] { onShowOrHideButtonsClicked(object); });
  }
  for (engine::Button* button : {m_BtnStar.Get(), m_BtnName.Get(), m_BtnArrival.Get()}) {
    if (!button) continue;
    engine::SceneObject* object = &button->Object();
    Rebind(button, [this, object] { onSortByButtonClicked(object); });
  }
  for (engine::Button* button : {m_BtnDescending.Get(), m_BtnAscending.Get()}) {
    if (!button) continue;
    engine::SceneObject* object = &button->Object();
    Rebind(button, [this, object] { onSortWayButtonClicked(object); });
  }
  Rebind(m_BtnClose.Get(), [this] { onBtnClosed(); });
  Rebind(m_BtnSort.Get(), [this] { Sort(); });
  RefreshUI();
}

void ItemSortController::OnDestroy() {
  // An older panel that is destroyed after a newer one has registered must not clear the newer
  // one's entry.
  if (m_instance.Get() == this) m_instance = {};
}

// Never returns null. The fallback is made at the first need and is not stored in m_instance, so a
// panel created later takes over; listeners added to the fallback are not carried across to it.
ItemSortController* ItemSortController::instance() {
  if (m_instance) return m_instance.Get();
  static ItemSortController* defaults = new ItemSortController();  // never destroyed
  return defaults;
}

std::string ItemSortController::FilePath() const {
  // The file name brings its own leading slash, so the folder is joined without one: "/tmp/a"
  // gives "/tmp/a/myItemsorts".
  return (m_SaveFolder.empty() ? Utils::SAVE_PATH() : m_SaveFolder) + m_SortsFileName;
}

// --- the device file
// -----------------------------------------------------------------------------------------

void ItemSortController::Load() {
  const std::string path = FilePath();
  DebugUtils::Log("Loading sort from " + path);
  // Cleared before any early return, so a missing, unreadable or empty file leaves all card stars
  // shown. The direction and key keep their current values in those cases.
  m_SortICAndSCShowHide.assign(kFilterCount, 0);
  // With an error_code the lookup reports failure as "no file" instead of throwing, and a device
  // without the file ends here silently.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  const std::optional<std::string> bytes = base::ReadFile(path);
  if (!bytes) {
    DebugUtils::Error("cannot read " + path);
    return;
  }
  if (bytes->empty()) return;
  // What a short file holds is taken; the filters it lacks stay shown.
  const itemsorts::Contents contents = itemsorts::Read(*bytes);
  // Numbers outside the enums are passed over and the current choice stays. An absent field fails
  // as well: an empty optional equals no number and orders below all of them, so neither test lets
  // it reach the dereference.
  if (contents.way == 0 || contents.way == 1) m_SrotWay = static_cast<eItemSortWay>(*contents.way);
  if (contents.by >= 0 && contents.by <= 3) m_SrotBy = static_cast<eItemSortBy>(*contents.by);
  for (size_t i = 0; i < contents.filters.size() && i < kFilterCount; ++i)
    m_SortICAndSCShowHide[i] = contents.filters[i];
  // A 12-byte file, for instance, has yielded the direction, the key and one filter by now, and is
  // still reported as short.
  if (!contents.complete)
    DebugUtils::Error(path + " ends after " + std::to_string(bytes->size()) + " of its 32 bytes");
}

// Stores the card tabs' filters whatever tab is open. A FileError is logged and goes no further,
// so a failed write leaves the choices in memory untouched.
void ItemSortController::Save() {
  const std::string bytes = itemsorts::Write(static_cast<int32_t>(m_SrotWay), static_cast<int32_t>(m_SrotBy),
                                             m_SortICAndSCShowHide);
  try {
    base::WriteFileAtomic(FilePath(), bytes);
  } catch (const base::FileError& error) {
    DebugUtils::Error(error.what());
  }
}

// --- the panel's buttons
// -------------------------------------------------------------------------------------

std::vector<int32_t>& ItemSortController::CurrentFilters() {
  return OnTrainerTab() ? m_SortTCShowHide : m_SortICAndSCShowHide;
}
const std::vector<int32_t>& ItemSortController::CurrentFilters() const {
  return OnTrainerTab() ? m_SortTCShowHide : m_SortICAndSCShowHide;
}

void ItemSortController::Look(engine::Button* button, bool selected) const {
  if (!button) return;
  if (auto* image = button->Object().GetComponent<engine::UIImage>())
    image->SetSprite(selected ? m_SelectedButtonImg : m_UnSelectedButtonImg);
}

// Repaints from the stored choices alone, so the click handlers change the state first and call
// this last.
void ItemSortController::RefreshUI() {
  const bool trainers = OnTrainerTab();
  const std::vector<int32_t>& filters = CurrentFilters();
  const auto buttons = StarButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    // The sixth button has no filter on this tab; its sprite stays as it was.
    if (trainers && i == kUnusedTrainerFilter) continue;
    Look(buttons[i], i >= filters.size() || filters[i] < 1);  // selected: cards of that star show
  }
  Look(m_BtnStar.Get(), m_SrotBy == eItemSortBy::eSortBy_Star);
  Look(m_BtnName.Get(), m_SrotBy == eItemSortBy::eSortBy_Name);
  // One button serves two keys, arrival on the trainer tab and number on the card tabs, so either
  // key marks it as selected.
  Look(m_BtnArrival.Get(),
       m_SrotBy == eItemSortBy::eSortBy_Arrvial || m_SrotBy == eItemSortBy::eSortBy_Number);
  const bool ascending = m_SrotWay == eItemSortWay::eSortWay_Ascending;
  Look(m_BtnAscending.Get(), ascending);
  Look(m_BtnDescending.Get(), !ascending);
}

// The label follows the tab in the same way as the key that onSortByButtonClicked assigns to this
// button; the two choices have to agree.
void ItemSortController::RefreshSortButton() {
  if (!m_BtnArrival) return;
  if (auto* label = ClientUtils::FindInChild<engine::Label>(&m_BtnArrival->Object(), "Label"))
    label->SetText(OnTrainerTab() ? "Arrvial" : "Amount");
}

// Slot i is painted from filter i, so the list must begin with the star of the open tab's first
// filter. With 4, 5, 6, 7, 8 on the trainer tab, slot 0 shows star 4 and reads filter 0.
void ItemSortController::RefreshStarButton(const std::vector<int32_t>& StarBtn) {
  if (!StarSelectGroup) return;
  ClientUtils::ClearTransformChidren(StarSelectGroup.Get(), false);
  const std::vector<int32_t>& filters = CurrentFilters();
  for (size_t i = 0; i < StarBtn.size(); ++i) {
    auto* slot = ClientUtils::GetSlot<StarSelectSlot>(StarSelectGroup.Get(), m_StarSelectSlot.Get(),
                                                      static_cast<int>(i));
    if (!slot) break;
    slot->SetData(StarBtn[i]);
    if (i < filters.size()) SetStarBtnSelected(slot->Button(), i);
  }
}

// Follows the rule of RefreshUI: selected means the star is shown, and an entry beyond the stored
// filters counts as shown.
void ItemSortController::SetStarBtnSelected(engine::Button* button, size_t entry) {
  if (OnTrainerTab() && entry == kUnusedTrainerFilter) return;
  const std::vector<int32_t>& filters = CurrentFilters();
  Look(button, entry >= filters.size() || filters[entry] < 1);
}

// Flips one filter of the open tab: 0 becomes 1, and any other value, such as a 7 read from the
// file, becomes 0. A negative entry turns into a huge index in the cast and is refused with the
// other out-of-range ones.
void ItemSortController::SetShowHideState(eItemSortShowHide entry) {
  const auto at = static_cast<size_t>(entry);
  if (at >= kFilterCount || (OnTrainerTab() && at == kUnusedTrainerFilter)) return;
  std::vector<int32_t>& filters = CurrentFilters();
  // The vectors are public and may have been shortened; padding with 0 makes the index valid and
  // leaves the added stars shown.
  if (filters.size() < kFilterCount) filters.resize(kFilterCount, 0);
  filters[at] = filters[at] != 0 ? 0 : 1;
}

void ItemSortController::onShowOrHideButtonsClicked(engine::SceneObject* button) {
  const auto buttons = StarButtons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] && &buttons[i]->Object() == button) {
      // The button's place in the array is its filter number, so the order in StarButtons must
      // match eItemSortShowHide.
      SetShowHideState(static_cast<eItemSortShowHide>(i));
      break;
    }
  }
  RefreshUI();
}

void ItemSortController::onSortByButtonClicked(engine::SceneObject* button) {
  if (m_BtnStar && button == &m_BtnStar->Object()) {
    m_SrotBy = eItemSortBy::eSortBy_Star;
  } else if (m_BtnName && button == &m_BtnName->Object()) {
    m_SrotBy = eItemSortBy::eSortBy_Name;
  } else if (m_BtnArrival && button == &m_BtnArrival->Object()) {
    // Both tabs share m_SrotBy. Arrvial carried over to a card list, or Number to a trainer list,
    // falls to the default branch of that Sort, which compares nothing.
    m_SrotBy = OnTrainerTab() ? eItemSortBy::eSortBy_Arrvial : eItemSortBy::eSortBy_Number;
  }
  RefreshUI();
}

void ItemSortController::onSortWayButtonClicked(engine::SceneObject* button) {
  if (m_BtnDescending && button == &m_BtnDescending->Object()) {
    m_SrotWay = eItemSortWay::eSortWay_Descending;
  } else if (m_BtnAscending && button == &m_BtnAscending->Object()) {
    m_SrotWay = eItemSortWay::eSortWay_Ascending;
  }
  RefreshUI();
}

// Listeners are called first and already find the new choices in memory. The list overloads below
// share the name but touch neither the panel nor the file.
void ItemSortController::Sort() {
  OnSortClicked.Raise();
  if (ItemSortUI* screen = ItemSortUI::Find(); screen && screen->m_PopPanel) screen->m_PopPanel->HidePanel();
  Save();
}

void ItemSortController::onBtnClosed() {
  OnCloseClicked.Raise();
  if (ItemSortUI* screen = ItemSortUI::Find(); screen && screen->m_PopPanel) screen->m_PopPanel->HidePanel();
}

// --- sorting and filtering
// -----------------------------------------------------------------------------------

int ItemSortController::CompareStar(int32_t a, int32_t b) {
  // Compared rather than subtracted, because the difference of two 32-bit values can overflow.
  return a < b ? -1 : (a > b ? 1 : 0);
}

int ItemSortController::CompareNumber(int32_t a, int32_t b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The second comparison gives names that differ only in case a fixed order: "abc" and "ABC" fold
// to the same text, then "ABC" comes first because 'A' (65) is below 'a' (97).
int ItemSortController::CompareName(const std::string& a, const std::string& b) {
  const std::string lowerA = base::ToLowerAscii(a), lowerB = base::ToLowerAscii(b);
  if (const int folded = lowerA.compare(lowerB); folded != 0) return folded < 0 ? -1 : 1;
  const int exact = a.compare(b);
  return exact < 0 ? -1 : (exact > 0 ? 1 : 0);
}

int ItemSortController::compare(const ICardBase* a, const ICardBase* b) {
  if (!a && !b) return 0;
  if (!a) return -1;
  if (!b) return 1;
  return 0;
}

// Takes the key from the shared instance, not from a parameter, and ignores the direction: the
// result is always the ascending one. For a key other than star or name, trainers compare equal.
int ItemSortController::compare(const TrainerInfo& a, const TrainerInfo& b) {
  switch (instance()->ItemSortBy()) {
    case eItemSortBy::eSortBy_Star:
      return CompareStar(a.Quality(), b.Quality());
    case eItemSortBy::eSortBy_Name:
      return CompareName(a.Name(), b.Name());
    default:
      return 0;
  }
}

// Reorders its own copy of the pointers and returns it, so the result must be used; the trainer
// overload changes the caller's vector instead.
std::vector<std::shared_ptr<ICardBase>> ItemSortController::Sort(
    std::vector<std::shared_ptr<ICardBase>> list) const {
  const TextManager& texts = TextManager::GetInstance();
  // A missing entry orders before every card, whatever the key.
  auto by = [](auto key) {
    return [key](const std::shared_ptr<ICardBase>& a, const std::shared_ptr<ICardBase>& b) {
      // Two missing entries compare equal, since b must be present for a true result. That keeps
      // the strict weak ordering std::stable_sort requires.
      if (!a || !b) return !a && b;
      return key(*a, *b) < 0;
    };
  };
  const bool descending = m_SrotWay == eItemSortWay::eSortWay_Descending;
  switch (m_SrotBy) {
    case eItemSortBy::eSortBy_Number:
      SortThenTurn(list,
                   by([](const ICardBase& a, const ICardBase& b) { return CompareNumber(a.Num(), b.Num()); }),
                   descending);
      break;
    // Card names are text keys, so the looked-up texts are compared; sorting the keys themselves
    // would not give the order the player reads.
    case eItemSortBy::eSortBy_Name:
      SortThenTurn(list, by([&texts](const ICardBase& a, const ICardBase& b) {
                     return CompareName(texts.GetText(a.Name()), texts.GetText(b.Name()));
                   }),
                   descending);
      break;
    case eItemSortBy::eSortBy_Star:
      SortThenTurn(list,
                   by([](const ICardBase& a, const ICardBase& b) { return CompareStar(a.Star(), b.Star()); }),
                   descending);
      break;
    default:
      // No comparison takes place here, so descending simply turns the incoming order: 1, 2, 3
      // becomes 3, 2, 1.
      if (descending) std::reverse(list.begin(), list.end());
      break;
  }
  return list;
}

// Works in place. Trainer names are compared as they are, without a text lookup.
void ItemSortController::Sort(std::vector<std::shared_ptr<TrainerInfo>>& cells) const {
  auto by = [](auto key) {
    return [key](const std::shared_ptr<TrainerInfo>& a, const std::shared_ptr<TrainerInfo>& b) {
      if (!a || !b) return !a && b;
      return key(*a, *b) < 0;
    };
  };
  const bool descending = m_SrotWay == eItemSortWay::eSortWay_Descending;
  switch (m_SrotBy) {
    case eItemSortBy::eSortBy_Star:
      SortThenTurn(cells, by([](const TrainerInfo& a, const TrainerInfo& b) {
                     return CompareStar(a.Quality(), b.Quality());
                   }),
                   descending);
      break;
    case eItemSortBy::eSortBy_Name:
      SortThenTurn(cells, by([](const TrainerInfo& a, const TrainerInfo& b) {
                     return CompareName(a.Name(), b.Name());
                   }),
                   descending);
      break;
    default:
      if (descending) std::reverse(cells.begin(), cells.end());
      break;
  }
}

// Filter i hides the star `first` + i: filter 2 hides star 6 on the trainer tab and star 3 on the
// card tabs. A star that no filter stands for is shown.
bool ItemSortController::canBeShowned(const ICardBase& card) const {
  const bool trainers = OnTrainerTab();
  const std::vector<int32_t>& filters = CurrentFilters();
  const int32_t first = trainers ? kFirstTrainerFilterStar : kFirstCardFilterStar;
  for (size_t i = 0; i < filters.size() && i < kFilterCount; ++i) {
    if (filters[i] < 1 || card.Star() != first + static_cast<int32_t>(i)) continue;
    if (trainers && i == 0) DebugUtils::Error(std::to_string(filters[i]) + "-" + std::to_string(card.Star()));
    return false;
  }
  return true;
}

// Reads the card filters directly rather than through CurrentFilters, so the open tab plays no
// part. Entry i hides quality 1 + i, and a quality above 6 is shown.
bool ItemSortController::canBeShowned(const TrainerInfo& trainerInfo) const {
  for (size_t i = 0; i < m_SortICAndSCShowHide.size() && i < kFilterCount; ++i) {
    if (m_SortICAndSCShowHide[i] >= 1 &&
        trainerInfo.Quality() == kFirstCardFilterStar + static_cast<int32_t>(i))
      return false;
  }
  return true;
}

// --- the screen
// ----------------------------------------------------------------------------------------------

void ItemSortUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("m_PopPanel", m_PopPanel).Add("m_ItemSortController", m_ItemSortController);
}

// A controller named by the layout wins; otherwise the one on the screen's own object is taken.
void ItemSortUI::OnScreenInit() {
  if (!m_ItemSortController)
    m_ItemSortController = engine::Ref<ItemSortController>(Object().GetComponent<ItemSortController>());
}

// Null while the registry holds no such screen, so callers test the result before using it.
ItemSortUI* ItemSortUI::Find() {
  return MenuManagerTorv::Instance()->FindMenu<ItemSortUI>();
}

bool ItemSortUI::IsLoaded() {
  return Find() != nullptr;
}

// Load and UnLoad record their own calls in bDestroyed, whereas IsLoaded asks the registry.
void ItemSortUI::Load() {
  if (auto* screen = MenuManagerTorv::Instance()->CreateMenu<ItemSortUI>(true)) screen->ShowScreen();
  bDestroyed = false;
}

void ItemSortUI::UnLoad() {
  MenuManagerTorv::Instance()->CloseMenu<ItemSortUI>(0);
  bDestroyed = true;
}
