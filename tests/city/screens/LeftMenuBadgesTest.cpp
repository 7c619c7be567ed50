// The side menu: its tab badges (the unread mail and the pending alliance requests, counted in the town
// only) and the notices page.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/modes/Bootstrap.h"
#include "city/scene/CityStatsManager.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/leftmenu/ScreenHandler_LeftMenuUI.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/TempFolder.h"
#include "shop/mail/SysMailManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

namespace {

class LeftMenuBadges : public buildingtest::ScreenFixture {
 protected:
  LeftMenuBadges() {
    // The mailboxes keep their read marks in the save folder.
    engine::ServiceSet set = engine::Services::Installed();
    set.data = &m_Data;
    m_WithData.emplace(set);
  }
  ~LeftMenuBadges() override { Bootstrap::sCurrentMode = eGameMode::Building; }

  static void Unread(int count) {
    std::vector<TorvProtocol::MailData> mails(count);
    for (int i = 0; i < count; ++i)
      mails[i].Id = i + 1;
    SysMailManager::Instance()->ParseDataFromServer(mails);
  }

  TempFolder m_Folder;
  engine::DataFolder m_Data{m_Folder.Path()};
  std::optional<engine::ScopedServices> m_WithData;
};

TEST_F(LeftMenuBadges, TheTownShowsTheCountsAndAVisitLeavesThemAsTheyWere) {
  auto* menu = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_LeftMenuUI>(true);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->SysMailTabNotif && menu->TxtSysMailTabNotifNum && menu->ChatTabNotif);
  m_Scene.Frame(0);
  EXPECT_FALSE(menu->SysMailTabNotif->ActiveSelf());
  EXPECT_FALSE(menu->ChatTabNotif->ActiveSelf());

  Unread(100);
  CityStatsManager::getInst()->SetRequestAboutAllianceNum(1);
  Bootstrap::sCurrentMode = eGameMode::Visit;
  m_Scene.Frame(0);
  EXPECT_FALSE(menu->SysMailTabNotif->ActiveSelf()) << "not counted while visiting";
  EXPECT_FALSE(menu->ChatTabNotif->ActiveSelf());

  Bootstrap::sCurrentMode = eGameMode::Building;
  m_Scene.Frame(0);
  EXPECT_TRUE(menu->SysMailTabNotif->ActiveSelf());
  EXPECT_EQ(menu->TxtSysMailTabNotifNum->Text(), "99+");
  EXPECT_TRUE(menu->ChatTabNotif->ActiveSelf());

  menu->ClickAllianceTab();
  m_Scene.Frame(0);
  EXPECT_FALSE(menu->ChatTabNotif->ActiveSelf()) << "the alliance tab clears the requests";
}

// The notices page has nothing of its own, but showing it reveals its panel and hiding it hides it again.
TEST_F(LeftMenuBadges, TheNoticesPageShowsItsPanel) {
  auto* page = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_LeftMenuNotificationUI>(true);
  ASSERT_TRUE(page && page->m_Panel);
  page->ShowScreen(true);
  m_Scene.Frame(0);
  EXPECT_TRUE(page->m_Panel->IsShown());
  page->HideScreen(true);
  m_Scene.Frame(0);
  EXPECT_TRUE(page->m_Panel->IsHidden());
}

}  // namespace
