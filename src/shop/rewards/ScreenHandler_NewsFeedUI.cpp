/*
 * Lays out a town newspaper on a randomly chosen page. OnScreenShow fills the page's blocks first
 * with the news items from CityStatsManager and then with filler news, and adds the masthead and
 * date. For each block SetOneNews lets PickTitle choose a table row and an index, and that one
 * pair then selects both the title and the picture. m_OtherIdxPool remembers the filler titles
 * used so far, so it is emptied at each showing. Pictures come from a saved battle snapshot or
 * from the SpriteNewsFeed bundle, which is unloaded on close.
 */
#include "shop/rewards/ScreenHandler_NewsFeedUI.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "app/archives/SovoAssetBundle.h"
#include "app/archives/SovoAssetBundleManager.h"
#include "app/archives/SovoAssetBundleType.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Strings.h"
#include "campaign/logs/DefenseReportUI.h"
#include "city/scene/CityStatsManager.h"
#include "collection/model/MonsterInfo.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "datatables/ConfigLibInterface.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/GameTime.h"
#include "foundation/RandomMath.h"
#include "input/SnapShotCamControler.h"
#include "net/accounts/AccountManager.h"
#include "protocol/records/ProgressRecords.h"
#include "shop/ShopCells.h"
#include "shop/rewards/SignInManager.h"
#include "ui/MenuManager.h"
#include "ui/UIText.h"

TORV_COMPONENT(ScreenHandler_NewsFeedUI);
TORV_SCREEN(ScreenHandler_NewsFeedUI, "NewsFeedUI");

namespace {

constexpr int kMastheadText = 776;
// Block names count from 1, so index 0 is looked up as "Part01" and index 2 as "Part03".
constexpr const char* kBlockPrefix = "Part0";

const TextManager& Texts() {
  return TextManager::GetInstance();
}

}  // namespace

void ScreenHandler_NewsFeedUI::Describe(engine::Fields& fields) {
  ScreenHandlerUI5::Describe(fields);
  fields.Add("Pages", Pages).Add("Titles", Titles).Add("TOTAL_NEWS_NUM", TOTAL_NEWS_NUM);
  fields.Action("ClickBackground", this, &ScreenHandler_NewsFeedUI::ClickBackground);
}

void ScreenHandler_NewsFeedUI::OnScreenShow() {
  // The pool covers one showing; left over from the last one, it would make free filler titles
  // count as used.
  m_OtherIdxPool.clear();
  // The page drawn indexes both lists, so the shorter one sets the limit: 4 pages with 3 block
  // counts leave pages 0 to 2 to draw from. The code relies on Int leaving out its upper bound.
  const int pageCount = static_cast<int>(std::min(Pages.size(), TOTAL_NEWS_NUM.size()));
  if (pageCount == 0) return;
  const int page = SovoRandom::instance().Int(0, pageCount);
  m_ShownPage = page;
  const int blocks = TOTAL_NEWS_NUM.at(size_t(page));
  // Runs over all of Pages, not just the first pageCount, so that a page which cannot be drawn is
  // hidden too.
  for (int p = 0; p < static_cast<int>(Pages.size()); ++p)
    if (Pages[size_t(p)]) Pages[size_t(p)]->SetActive(p == page);
  // Titles may be shorter than Pages; such a page keeps its masthead as it is. Otherwise the
  // player's city name is put into the text.
  if (size_t(page) < Titles.size())
    ShowText(Titles[size_t(page)].Get(), base::Format(Texts().GetText(kMastheadText),
                                                      AccountManager::instance().AccountInfo().mCityName()));
  const std::vector<TorvProtocol::NewsFeedDataNet>& items = CityStatsManager::getInst()->GetNewsFeedDatas();
  // There may be more items than blocks. SetOneNews drops an item for which the page has no block.
  for (size_t i = 0; i < items.size(); ++i)
    SetOneNews(page, static_cast<int>(i), items[i]);
  TorvProtocol::NewsFeedDataNet filler;
  filler.Id = kFillerNews;
  // Starts at the first block without an item. With 2 items and 5 blocks, indexes 2 to 4 get
  // filler, which are Part03 to Part05; with 5 items or more the loop does not run.
  for (int i = static_cast<int>(items.size()); i < blocks; ++i)
    SetOneNews(page, i, filler);
  if (!Pages[size_t(page)]) return;
  if (engine::SceneObject* time = Pages[size_t(page)]->Find("time"))
    if (auto* label = time->GetComponent<engine::Label>())
      ShowText(label, DateLine(GameTime::GetLocalSecTime()));
}

void ScreenHandler_NewsFeedUI::SetOneNews(int page, int index, const TorvProtocol::NewsFeedDataNet& item) {
  if (page < 0 || size_t(page) >= Pages.size() || !Pages[size_t(page)]) return;
  engine::SceneObject* block = Pages[size_t(page)]->Find(kBlockPrefix + std::to_string(index + 1));
  // Leaving before PickTitle means that a block the page lacks uses up no filler title.
  if (!block) return;
  const Title title = PickTitle(item);
  const ConfigLib::NewsFeedData* row = ConfigLib::ConfigLibInterface::Instance().GetNewsFeedData(title.row);
  if (engine::SceneObject* text = block->Find("Title")) {
    // A missing row or an index of -1 gives an empty key, which blanks the label. The item's value
    // goes into the text only when the title comes from the item's own row; if filler has taken
    // its place, 0 is passed, since the value belongs to other news.
    const std::string key = row ? GetContentAtIdx(row->Titles, title.index) : "";
    ShowText(text->GetComponent<engine::Label>(),
             key.empty() ? "" : TitleText(title.row, title.row == item.Id ? item.Value : 0, key));
  }
  // Uses the row that was picked, not the item's id, so a block that fell back to filler also gets
  // the filler's picture.
  SetPicture(*block, title.row, title.row, title.index);
}

// Returns a row id with an index into that row's titles. An index of -1 means that not even the
// filler row offers a title; SetOneNews then shows no text.
ScreenHandler_NewsFeedUI::Title ScreenHandler_NewsFeedUI::PickTitle(
    const TorvProtocol::NewsFeedDataNet& item) {
  ConfigLib::ConfigLibInterface& tables = ConfigLib::ConfigLibInterface::Instance();
  if (item.Id != kFillerNews) {
    const ConfigLib::NewsFeedData* row = tables.GetNewsFeedData(item.Id);
    const bool told = row && (item.Id != kMonsterNews ||
                              MonsterInfoLibrary::instance().GetMyMonsterInfoById(item.Value) != nullptr);
    // An item that cannot be told (no row, no title, a monster the player no longer has) gives its block to
    // the town's small news.
    if (told) {
      // Passing false keeps this draw out of m_OtherIdxPool. The pool holds indexes into the
      // filler row's titles, and an index from another row would block an unrelated title.
      const int index = GetRandomIdx(row->Titles, false);
      if (index >= 0) return {item.Id, index};
    }
  }
  const ConfigLib::NewsFeedData* filler = tables.GetNewsFeedData(kFillerNews);
  return {kFillerNews, filler ? GetRandomIdx(filler->Titles, true) : -1};
}

// The kind decides what value means: an id to look up for buildings and monsters, a number to
// print as it is for kNumberNews. A failed lookup puts in an empty name. Other kinds return the
// text without formatting it.
std::string ScreenHandler_NewsFeedUI::TitleText(int32_t kind, int32_t value, const std::string& key) const {
  const std::string& text = Texts().GetText(key);
  switch (kind) {
    case kBuildingNews: {
      const ConfigLib::BuildingCommonData* building =
          ConfigLib::ConfigLibInterface::Instance().GetTableBuildingsData(value);
      return base::Format(text, building ? Texts().GetText(building->NameTag) : std::string());
    }
    case kNumberNews:
      return base::Format(text, value);
    case kMonsterNews: {
      std::shared_ptr<MonsterInfo> monster = MonsterInfoLibrary::instance().GetMyMonsterInfoById(value);
      return base::Format(text, monster ? monster->Nickname() : std::string());
    }
    default:
      return text;
  }
}

// The kind decides which battle snapshot is wanted, while rowId finds the table row. SetOneNews
// passes the same id for both.
void ScreenHandler_NewsFeedUI::SetPicture(engine::SceneObject& block, int32_t kind, int rowId, int index) {
  engine::SceneObject* pic = block.Find("Pic");
  if (!pic) return;
  auto* image = pic->GetComponent<engine::UIImage>();
  const ConfigLib::NewsFeedData* row = ConfigLib::ConfigLibInterface::Instance().GetNewsFeedData(rowId);
  if (!image || !row) return;
  // Titles and Pictures run in parallel: title index 2 goes with the third picture. If the picture
  // list is shorter, the name is empty.
  const std::string name = GetContentAtIdx(row->Pictures, index);
  // A PicType other than 0 asks for a snapshot file. kDefenceLostNews takes the OffenseLose
  // picture and any other kind the OffenseWin one, with the row's own picture name passed along as
  // the fallback.
  if (row->PicType != 0) {
    // The battle's own picture when the player has one; else the row's drawing, not an empty frame.
    const eSnapType snap = kind == kDefenceLostNews ? eSnapType::OffenseLose : eSnapType::OffenseWin;
    SetSpriteFromFile(SnapShotCamControler::PicturePath(snap), engine::Ref<engine::UIImage>(image), name);
    return;
  }
  // No name means the row has no picture at this index, so the image stays as it is and nothing is
  // logged.
  if (name.empty()) return;
  if (!ShowArchivePicture(*image, name))
    engine::LogError("No picture {} in the news picture archive (SpriteNewsFeed)", name);
}

// Returns false and leaves the image unchanged when the bundle yields no sprite; the callers do
// the logging.
bool ScreenHandler_NewsFeedUI::ShowArchivePicture(engine::UIImage& image, const std::string& name) {
  std::shared_ptr<engine::Sprite> sprite =
      SovoAssetBundleManager::Instance().GetBundle(SovoAssetBundleType::SpriteNewsFeed).LoadSpriteJpg(name);
  if (!sprite) return false;
  image.SetSprite(std::move(sprite));
  return true;
}

// Returns -1 when the list cannot be read or has no entries, which callers must test for. With
// filler set, the index returned is also entered in the pool, unless all are used already.
int ScreenHandler_NewsFeedUI::GetRandomIdx(const std::string& list, bool filler) {
  std::optional<std::vector<std::string>> entries = shopcells::TextList(list);
  if (!entries || entries->empty()) return -1;
  const int count = static_cast<int>(entries->size());
  const int drawn = SovoRandom::instance().Int(0, count);
  if (!filler) return drawn;
  // One draw, then the next title along that the page has not used: drawing again until a free one came up
  // would never end once every title is used, or with the random numbers switched off. With none free the
  // drawn one serves twice.
  for (int step = 0; step < count; ++step) {
    // The remainder wraps the search round to the start. With 5 titles, a draw of 3 and a pool of
    // 3 and 4, the steps try 3, 4 and then 0, which is free and is taken.
    const int index = (drawn + step) % count;
    if (std::find(m_OtherIdxPool.begin(), m_OtherIdxPool.end(), index) != m_OtherIdxPool.end()) continue;
    m_OtherIdxPool.push_back(index);
    return index;
  }
  return drawn;
}

// Splits the list with the same function as GetRandomIdx, so an index drawn there is in range here
// for the same list. Anything else, including -1, gives an empty string.
std::string ScreenHandler_NewsFeedUI::GetContentAtIdx(const std::string& list, int index) {
  std::optional<std::vector<std::string>> entries = shopcells::TextList(list);
  if (!entries || index < 0 || size_t(index) >= entries->size()) return "";
  return (*entries)[size_t(index)];
}

void ScreenHandler_NewsFeedUI::SetSpriteFromFile(const std::string& path, engine::Ref<engine::UIImage> image,
                                                 std::string fallback) {
  // Returns at once; the picture appears later, when the task has run.
  StartTask(LoadPicture(path, std::move(image), std::move(fallback)));
}

// The parameters are values, not references, because the caller's strings may be gone when the
// coroutine resumes on the next frame.
engine::Task ScreenHandler_NewsFeedUI::LoadPicture(std::string path, engine::Ref<engine::UIImage> image,
                                                   std::string fallback) {
  // The file is read here, from the save folder, not through the web client, which fetches only http and
  // https addresses.
  co_await engine::NextFrame();
  // Tested after the wait and not before, because the image may have gone away during that frame.
  if (!image) co_return;
  // Three failures lead to the fallback below: no readable file, bytes that give no sprite, and an
  // exception while decoding. Only the exception is logged as a warning.
  if (std::optional<std::string> bytes = base::ReadFile(path)) {
    try {
      std::shared_ptr<engine::Sprite> sprite = engine::SpriteLibrary::FromBytes(path, *bytes);
      if (sprite) {
        image->SetSprite(std::move(sprite));
        co_return;
      }
    } catch (const std::exception& error) {
      engine::LogWarning("The battle picture {} cannot be shown: {}", path, error.what());
    }
  }
  // With an empty fallback the image keeps what it shows and no error is logged.
  if (!fallback.empty() && !ShowArchivePicture(*image, fallback))
    engine::LogError("No picture {} in the news picture archive (SpriteNewsFeed)", fallback);
}

void ScreenHandler_NewsFeedUI::OnScreenClose(bool destroy) {
  (void)destroy;
  // ShowArchivePicture loads from this bundle, so it is released when the page closes, whether or
  // not the screen object is destroyed.
  SovoAssetBundleManager::Instance().UnloadAssetBundle(SovoAssetBundleType::SpriteNewsFeed, true);
}

void ScreenHandler_NewsFeedUI::ClickBackground() {
  MenuManagerTorv::Instance()->CloseMenu<ScreenHandler_NewsFeedUI>();
  // Exactly one follow-up runs once the page is closed: the sign-in reward if it is waiting to be
  // shown, otherwise the defense notice.
  if (SignInManager::getInst()->bNeedShowMonthDaySign) {
    SignInManager::getInst()->AutoGetSignInReward();
  } else {
    DefenseReportUI::GetDefenseNotice();
  }
}

std::string ScreenHandler_NewsFeedUI::DateLine(int64_t localSeconds) {
  static constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
  // Sunday comes first because tm_wday counts from Sunday as 0; tm_mon likewise counts from
  // January as 0, so both index their tables directly.
  static constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};
  const auto when = static_cast<std::time_t>(localSeconds);
  std::tm parts{};
  // The seconds are already shifted to local time, so they are split as if they were UTC;
  // localtime_r would apply the time zone a second time. An input of 0 is Thursday, 1 January
  // 1970, and gives "January 1 Thursday".
  gmtime_r(&when, &parts);
  return base::Format("{0} {1} ", kMonths.at(size_t(parts.tm_mon)), parts.tm_mday) +
         kWeekdays.at(size_t(parts.tm_wday));
}
