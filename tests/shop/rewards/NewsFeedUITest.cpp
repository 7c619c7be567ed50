// The city newspaper, made from the shipped layout over the shipped news table and texts: what each kind of
// news item says, the town's small news that fills the page (never the same title twice while there are
// others, and never a draw without end), items the page has no block for, and the battle picture read from
// the save folder.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../platform/TempFolder.h"
#include "base/Files.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenFixture.h"
#include "collection/model/MonsterInfoLibrary.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "foundation/ClientUtils.h"
#include "foundation/RandomMath.h"
#include "net/accounts/AccountManager.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/records/MonsterRecords.h"
#include "protocol/records/ProgressRecords.h"
#include "shop/rewards/ScreenHandler_NewsFeedUI.h"
#include "shop/rewards/SignInManager.h"
#include "support/battle/PackedTexts.h"
#include "ui/MenuManager.h"

namespace {

using TorvProtocol::NewsFeedDataNet;

NewsFeedDataNet Item(int32_t id, int32_t value) {
  NewsFeedDataNet item;
  item.Id = id;
  item.Value = value;
  return item;
}

class NewsFeedScreen : public buildingtest::ScreenFixture {
 protected:
  NewsFeedScreen() {
    engine::ServiceSet set = engine::Services::Installed();
    set.data = &m_Data;
    UseEnglishTexts(set);
    AccountManager::instance().AccountInfo().SetCityName(TorvProtocol::Text("Harbourside"));
    TorvProtocol::MonsterData monster;
    monster.Id = 1;
    monster.Level = 5;
    monster.Star = 1;
    MonsterInfoLibrary::instance().LoadMyDataFromServer({monster});
    // With the random numbers off every draw is the lowest: page 0 and each list's first title.
    SovoRandom::instance().random(false);
  }
  ~NewsFeedScreen() override {
    SovoRandom::instance().random(true);
    MenuManagerTorv::Instance()->Destroy();
    CityStatsManager::getInst()->ParseNewsFeed(1, {});
    CityStatsManager::getInst()->ShowNewsFeed = false;
    MonsterInfoLibrary::instance().SetMyMonsters(std::nullopt);
    m_WithTexts.reset();
  }

  ScreenHandler_NewsFeedUI& Show(const std::vector<NewsFeedDataNet>& items) {
    CityStatsManager::getInst()->ParseNewsFeed(1, items);
    auto* screen = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_NewsFeedUI>(true);
    if (!screen) throw std::runtime_error("the newspaper did not open");
    screen->ShowScreen();
    Advance(100);
    return *screen;
  }

  static std::string Text(ScreenHandler_NewsFeedUI& screen, const std::string& path) {
    engine::SceneObject* object = screen.Object().Find("Sheet/" + path);
    auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
    return label ? label->Text() : "(none)";
  }
  static std::vector<std::string> Headlines(ScreenHandler_NewsFeedUI& screen, int page, int blocks) {
    std::vector<std::string> lines;
    for (int i = 1; i <= blocks; ++i)
      lines.push_back(Text(screen, "Page" + std::to_string(page) + "/Part0" + std::to_string(i) + "/Title"));
    return lines;
  }
  static engine::UIImage* Picture(ScreenHandler_NewsFeedUI& screen, const std::string& block) {
    engine::SceneObject* object = screen.Object().Find("Sheet/Page0/" + block + "/Pic");
    return object ? object->GetComponent<engine::UIImage>() : nullptr;
  }

  TempFolder m_Folder;
  engine::DataFolder m_Data{m_Folder.Path()};
};

TEST_F(NewsFeedScreen, EachKindTellsItsOwnNewsUnderTheTownsMasthead) {
  ScreenHandler_NewsFeedUI& screen = Show({Item(1, 3), Item(2, 695), Item(20, 1)});
  EXPECT_EQ(screen.ShownPage(), 0);
  EXPECT_EQ(Text(screen, "Page0/Masthead"), "The Harbourside Times");
  EXPECT_EQ(Headlines(screen, 0, 3), (std::vector<std::string>{"Ribbon cut: the new Factory opens its doors",
                                                               "695 citizens now call the town home",
                                                               "Puddlepup steals the show at the harbour"}));
  EXPECT_FALSE(screen.Object().Find("Sheet/Page1")->ActiveSelf()) << "only the drawn page shows";
}

TEST_F(NewsFeedScreen, WhatCannotBeToldAndTheEmptyBlocksGetTheTownsSmallNewsEachTitleOnce) {
  // An id without a row and a monster the player no longer has give their blocks to the small news; the
  // last block is filler too. With the draws all at the lowest the titles still differ.
  ScreenHandler_NewsFeedUI& screen = Show({Item(99, 0), Item(20, 7)});
  EXPECT_EQ(Headlines(screen, 0, 3),
            (std::vector<std::string>{"Baker wins the great pie contest", "Rain expected over the harbour",
                                      "Gull steals ice cream, again"}));
  // Showing again starts a new page: the same titles are free again.
  screen.OnScreenShow();
  EXPECT_EQ(Headlines(screen, 0, 1), std::vector<std::string>{"Baker wins the great pie contest"});
}

TEST_F(NewsFeedScreen, ItemsBeyondThePagesBlocksAreSkipped) {
  ScreenHandler_NewsFeedUI& screen = Show({});
  screen.SetOneNews(1, 0, Item(2, 10));
  screen.SetOneNews(1, 1, Item(2, 20));
  screen.SetOneNews(1, 2, Item(2, 30));
  screen.SetOneNews(1, 3, Item(2, 40));
  screen.SetOneNews(5, 0, Item(2, 50));
  EXPECT_EQ(Headlines(screen, 1, 2), (std::vector<std::string>{"10 citizens now call the town home",
                                                               "20 citizens now call the town home"}));
}

TEST_F(NewsFeedScreen, TitleIndicesComeOnlyFromAListAndFillerReusesOneWhenAllAreUsed) {
  ScreenHandler_NewsFeedUI& screen = Show({Item(2, 1), Item(2, 2), Item(2, 3)});
  struct Case {
    const char* list;
    int index;
  };
  for (const Case& c : {Case{"not json", -1}, Case{"{\"a\": 1}", -1}, Case{"[]", -1}, Case{"[\"x\"]", 0}})
    EXPECT_EQ(screen.GetRandomIdx(c.list, false), c.index) << c.list;
  screen.m_OtherIdxPool.clear();
  const std::string two = "[\"a\", \"b\"]";
  EXPECT_EQ(screen.GetRandomIdx(two, true), 0);
  EXPECT_EQ(screen.GetRandomIdx(two, true), 1);
  EXPECT_EQ(screen.GetRandomIdx(two, true), 0) << "every title used: one serves again";
  EXPECT_EQ(ScreenHandler_NewsFeedUI::GetContentAtIdx(two, 1), "b");
  EXPECT_EQ(ScreenHandler_NewsFeedUI::GetContentAtIdx(two, 2), "");
  EXPECT_EQ(ScreenHandler_NewsFeedUI::GetContentAtIdx("[1]", 0), "");
}

TEST_F(NewsFeedScreen, ALostDefenceShowsTheLostBattlesPictureFromTheSaveFolderOrElseTheRaidDrawing) {
  // This fixture has no news picture archive: a look-up there says which picture it was asked for.
  engine::LogCapture log;
  auto askedForTheDrawing = [&log] {
    return log.Count(engine::LogLevel::eError, "No picture news_raid in the news picture archive");
  };
  const std::string file = Utils::SAVE_PATH() + "/OffenseLose";
  ScreenHandler_NewsFeedUI& screen = Show({Item(24, 0)});
  EXPECT_EQ(Headlines(screen, 0, 1), std::vector<std::string>{"Raiders slip past the town's defenders"});
  engine::UIImage* image = Picture(screen, "Part01");
  ASSERT_NE(image, nullptr);
  // A player who never lost a battle of their own has no battle picture: the row's drawing stands in, not
  // the empty frame.
  EXPECT_EQ(askedForTheDrawing(), 1);

  base::WriteFileAtomic(file,
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"4\" "
                        "viewBox=\"0 0 8 4\"><rect width=\"8\" height=\"4\" fill=\"#ff0000\"/></svg>");
  screen.OnScreenShow();
  Advance(100);
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->name, file) << "the battle's own picture";
  EXPECT_EQ(askedForTheDrawing(), 1) << "no drawing while the battle's picture shows";

  base::WriteFileAtomic(file, "not a picture");
  screen.OnScreenShow();
  Advance(100);
  EXPECT_EQ(askedForTheDrawing(), 2) << "a file that cannot be read is no picture: the drawing stands in";
}

TEST_F(NewsFeedScreen, TheDateLineIsMonthDayAndWeekday) {
  struct Case {
    int64_t seconds;
    const char* line;
  };
  for (const Case& c : {Case{1804032000, "March 3 Wednesday"}, Case{1801526399, "February 1 Monday"},
                        Case{0, "January 1 Thursday"}})
    EXPECT_EQ(ScreenHandler_NewsFeedUI::DateLine(c.seconds), c.line) << c.seconds;
}

TEST_F(NewsFeedScreen, TheBackgroundTapPutsThePaperAwayAndAsksForTheDefenceNoticeWithNoSignInDue) {
  Show({});
  NetworkEngine::instance().ResetForTests();
  SignInManager::getInst()->bNeedShowMonthDaySign = false;
  MenuManagerTorv::Instance()->FindMenu<ScreenHandler_NewsFeedUI>()->ClickBackground();
  Advance(1000);
  EXPECT_EQ(MenuManagerTorv::Instance()->FindMenu<ScreenHandler_NewsFeedUI>(), nullptr);
  ASSERT_EQ(NetworkEngine::instance().TorvRequests().size(), 1u);
  EXPECT_EQ(NetworkEngine::instance().TorvRequests().back()->CmdId, 210012);
  NetworkEngine::instance().ResetForTests();
}

}  // namespace
