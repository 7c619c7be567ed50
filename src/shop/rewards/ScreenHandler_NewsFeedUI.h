#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "ui/ScreenHandlerUIBase.h"

namespace engine {
class Label;
class SceneObject;
class UIImage;
}  // namespace engine

namespace TorvProtocol {
struct NewsFeedDataNet;
}

// The city newspaper, shown once after the city has loaded on a day the server has news for the player: one
// of two page layouts, its masthead carrying the city's name and today's date, its blocks telling what
// happened in the city (a building opened, the population, a monster, a lost defence) and filled up with
// the town's small news. A tap on the page puts it away and goes on with the day's sign-in reward.
class ScreenHandler_NewsFeedUI : public ScreenHandlerUI5 {
 public:
  // News kinds that the titles and pictures treat apart.
  static constexpr int32_t kBuildingNews = 1;
  static constexpr int32_t kNumberNews = 2;
  static constexpr int32_t kMonsterNews = 20;
  static constexpr int32_t kDefenceLostNews = 24;
  static constexpr int32_t kFillerNews = 26;

  void Describe(engine::Fields& fields) override;
  void OnScreenShow() override;
  void OnScreenClose(bool destroy) override;

  // Fills block `index` of page `page` from a news item; a page without that block is left alone.
  void SetOneNews(int page, int index, const TorvProtocol::NewsFeedDataNet& item);
  // An index into the JSON list, or -1 when the text is no list or the list is empty. A filler index is one
  // the shown page has not used yet while there is one.
  int GetRandomIdx(const std::string& list, bool filler);
  // The list's entry at the index as text, or an empty text.
  static std::string GetContentAtIdx(const std::string& list, int index);
  // Shows a picture file of the save folder on the image across frames; a file that is not there or cannot be
  // read leaves the image as it is, or with a `fallback` name shows that picture of the news archive instead.
  void SetSpriteFromFile(const std::string& path, engine::Ref<engine::UIImage> image,
                         std::string fallback = {});
  // A tap on the page: the newspaper goes and the day goes on with the sign-in reward or the defence notice.
  void ClickBackground();

  // The masthead's date: the month and day, then the weekday, as "March 3 Wednesday".
  static std::string DateLine(int64_t localSeconds);
  // The page shown, or -1 before the first showing.
  int ShownPage() const { return m_ShownPage; }

  std::vector<engine::Ref<engine::SceneObject>> Pages;
  std::vector<engine::Ref<engine::Label>> Titles;
  std::vector<int> TOTAL_NEWS_NUM{3, 2};
  std::vector<int> m_OtherIdxPool;

 private:
  struct Title {
    int row = 0;  // the news row the block is told from
    int index = -1;
  };
  // The row and title a block shows: the item's own, or the filler's when the item cannot be told.
  Title PickTitle(const TorvProtocol::NewsFeedDataNet& item);
  std::string TitleText(int32_t kind, int32_t value, const std::string& key) const;
  void SetPicture(engine::SceneObject& block, int32_t kind, int row, int index);
  engine::Task LoadPicture(std::string path, engine::Ref<engine::UIImage> image, std::string fallback);
  // The picture of that name from the news picture archive on the image; false when the archive has none.
  static bool ShowArchivePicture(engine::UIImage& image, const std::string& name);

  int m_ShownPage = -1;
};
