#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/screens/ScreenFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/FriendCommands.h"
#include "social/friends/FriendsManager.h"
#include "social/friends/FriendsUI.h"
#include "support/QueuedRequests.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"

namespace {

using TorvProtocol::R_AcceptRequest;
using TorvProtocol::R_GetRequestList;
using TorvProtocol::R_RefuseRequest;

// The friends screen made from its shipped layout over the test city.
class FriendsScreen : public buildingtest::ScreenFixture {
 protected:
  FriendsScreen() {
    NetworkEngine::instance().ResetForTests();
    FriendsManager::instance().ResetForTests();
  }
  ~FriendsScreen() override {
    MenuManagerTorv::Instance()->Destroy();
    FriendsManager::instance().ResetForTests();
    NetworkEngine::instance().ResetForTests();
  }

  FriendsListController& Open() {
    auto* screen = MenuManagerTorv::Instance()->CreateMenu<FriendsUI>(true);
    if (!screen) throw std::runtime_error("no friends screen");
    for (int i = 0; i < 3; ++i)
      m_Scene.Frame(1.0f / 30);
    auto* panel = screen->m_Revealer ? screen->m_Revealer->GetComponent<FriendsListController>() : nullptr;
    if (!panel) throw std::runtime_error("no friends panel");
    return *panel;
  }

  static void AnswerRequests(const std::vector<std::pair<int32_t, std::string>>& requests) {
    std::vector<R_GetRequestList*> out = testsupport::QueuedRequests<R_GetRequestList>();
    ASSERT_FALSE(out.empty());
    auto& records = out.back()->sRequests.emplace();
    for (const auto& [fuid, name] : requests)
      records.push_back({fuid, 1, "avatar_1", name});
    out.back()->m_pFunc(*out.back());
  }

  // The column's children by name and text, top first.
  static std::vector<std::string> Column(FriendsListController& panel) {
    std::vector<std::string> rows;
    for (engine::SceneObject* child : panel.m_ScrollviewContent->Object().Children()) {
      if (child->IsDestroying()) continue;
      auto* row = child->GetComponent<FriendRequestItemUI>();
      rows.push_back(row ? row->m_RequestBody->Text() : std::string(child->Name()));
    }
    return rows;
  }
};

// Requests read newest of the reply first under their header; names are plain text; the column is as tall
// as what it holds.
TEST_F(FriendsScreen, RequestsStandUnderTheirHeaderInReverseOrder) {
  FriendsListController& panel = Open();
  ASSERT_EQ(testsupport::QueuedRequests<R_GetRequestList>().size(), 1u) << "the first opening fetches";
  AnswerRequests({{1, "A"}, {2, "B"}, {3, "<b>C</b>"}});
  EXPECT_EQ(Column(panel),
            (std::vector<std::string>{"RequestsHeader(Clone)", "<b>C</b> wants to be your friend!",
                                      "B wants to be your friend!", "A wants to be your friend!"}));
  EXPECT_FALSE(panel.m_FriendRequestItemUIs.back()->m_RequestBody->RichText());
  const float header = 44, row = 84;
  EXPECT_FLOAT_EQ(panel.m_ScrollviewContent->SizeDelta().y, header + 3 * row);
  AnswerRequests({{4, "D"}});
  m_Scene.Frame(1.0f / 30);
  EXPECT_EQ(Column(panel), (std::vector<std::string>{"RequestsHeader(Clone)", "D wants to be your friend!"}));
  EXPECT_FLOAT_EQ(panel.m_ScrollviewContent->SizeDelta().y, header + row);
}

// Two answers in flight: each row takes only the answer to its own requester, so the first success leaves
// the other row waiting, and that row's failure then shows in it.
TEST_F(FriendsScreen, EachRequestRowTakesOnlyItsOwnAnswer) {
  FriendsListController& panel = Open();
  AnswerRequests({{11, "Ann"}, {12, "Bo"}, {13, "Cy"}});
  ASSERT_EQ(panel.m_FriendRequestItemUIs.size(), 3u);
  FriendRequestItemUI& ann = *panel.m_FriendRequestItemUIs[0];
  FriendRequestItemUI& bo = *panel.m_FriendRequestItemUIs[1];
  FriendRequestItemUI& cy = *panel.m_FriendRequestItemUIs[2];
  ann.SendAcceptRequest();
  bo.SendAcceptRequest();
  cy.SendRefuseRequest();
  EXPECT_EQ(cy.m_RequestBody->Text(), "Cy's request was declined.") << "at once, before the answer";

  std::vector<R_AcceptRequest*> accepts = testsupport::QueuedRequests<R_AcceptRequest>();
  std::vector<R_RefuseRequest*> refuses = testsupport::QueuedRequests<R_RefuseRequest>();
  ASSERT_EQ(accepts.size(), 2u);
  ASSERT_EQ(refuses.size(), 1u);
  accepts[0]->sStatus = 1;
  accepts[0]->m_pFunc(*accepts[0]);
  EXPECT_EQ(ann.m_RequestBody->Text(), "Ann is now your friend!");
  EXPECT_EQ(bo.m_RequestBody->Text(), "Bo wants to be your friend!") << "still waiting for its own answer";
  accepts[1]->sStatus = 2;
  accepts[1]->m_pFunc(*accepts[1]);
  EXPECT_EQ(bo.m_RequestBody->Text(), "Failed to accept request.");
  EXPECT_EQ(ann.m_RequestBody->Text(), "Ann is now your friend!");
  refuses[0]->sStatus = 2;
  refuses[0]->m_pFunc(*refuses[0]);
  EXPECT_EQ(cy.m_RequestBody->Text(), "Failed to refuse request.");
  EXPECT_FALSE(ann.m_AcceptBtn->Interactable()) << "an answered row is not answered again";
}

// The panel fetches on its first opening and then only on an opening more than 30 s after the last fetch.
TEST_F(FriendsScreen, AnOpeningWithinThirtySecondsOfTheLastFetchAsksNothing) {
  FriendsListController& panel = Open();
  auto fetches = [] {
    return std::pair(testsupport::QueuedRequests<TorvProtocol::R_GetFriendsList>().size(),
                     testsupport::QueuedRequests<R_GetRequestList>().size());
  };
  ASSERT_EQ(fetches(), std::pair(size_t(1), size_t(1)));
  auto reopen = [&](int frames) {
    MenuManagerTorv::Instance()->CloseMenu<FriendsUI>();
    for (int i = 0; i < frames; ++i)
      m_Scene.Frame(1.0f / 30);
    ASSERT_EQ(&Open(), &panel) << "the panel is kept between openings";
  };
  reopen(25 * 30);
  EXPECT_EQ(fetches(), std::pair(size_t(1), size_t(1))) << "about 25 s after the fetch";
  reopen(6 * 30);
  EXPECT_EQ(fetches(), std::pair(size_t(2), size_t(2))) << "over 30 s after the fetch";
  reopen(0);
  EXPECT_EQ(fetches(), std::pair(size_t(2), size_t(2)));
}

}  // namespace
