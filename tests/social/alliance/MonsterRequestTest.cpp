/*
 * Drives the reinforcement request screen as a player would, typing a message and triggering the
 * send, then plays the server's part by writing a status into the queued command and calling its
 * callback. The network engine's queue is a shared singleton, so it is reset around each test and
 * before each reply case; a leftover request would otherwise pass for a new one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_StructurePopupUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "net/transport/NetworkEngine.h"
#include "protocol/social/AllianceCommands.h"
#include "social/alliance/UIMonsterRequest.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBoxScreens.h"

namespace {

using namespace TorvProtocol;

// The request screen made from its shipped layout; its request is answered by hand.
class MonsterRequest : public buildingtest::ScreenFixture {
 protected:
  MonsterRequest() {
    NetworkEngine::instance().ResetForTests();
    screen = MenuManagerTorv::Instance()->CreateMenu<UIMonsterRequest>(true);
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a missing widget is reported
    // by a throw, which fails the test before its body can dereference it.
    if (!screen || !screen->descriptionInput || !screen->requestButton)
      throw std::runtime_error("no request screen");
    screen->ShowScreen(true);
    screen->OnUpdate();
  }
  ~MonsterRequest() override {
    MenuManagerTorv::Instance()->Destroy();
    NetworkEngine::instance().ResetForTests();
  }

  // Walks the whole queue and keeps the last match, so after several sends the latest in queue
  // order is returned, and null when there is none. The queue keeps ownership of the command.
  static R_AllianceRequestReinforcement* Queued() {
    R_AllianceRequestReinforcement* found = nullptr;
    for (const auto& request : NetworkEngine::instance().TorvRequests())
      if (auto* command = dynamic_cast<R_AllianceRequestReinforcement*>(request.get())) found = command;
    return found;
  }
  // A failed ASSERT here leaves only this helper; the calling test goes on.
  void Answer(int32_t status) {
    R_AllianceRequestReinforcement* sent = Queued();
    ASSERT_NE(sent, nullptr);
    sent->sStatus = status;
    sent->m_pFunc(*sent);
  }

  UIMonsterRequest* screen = nullptr;
};

// The message stops at 140 characters, and the button is usable only while it holds one; an empty message
// sends nothing.
TEST_F(MonsterRequest, TheMessageIsNeededAndLimited) {
  EXPECT_FALSE(screen->requestButton->Interactable());
  // Calls the handler directly, past the disabled button, so that the handler's own check for an
  // empty message is what keeps the queue empty.
  screen->RequestReinforcementRequest();
  EXPECT_EQ(Queued(), nullptr);

  screen->descriptionInput->SetText(std::string(141, 'm'));
  EXPECT_EQ(screen->descriptionInput->Text().size(), 140u);
  EXPECT_TRUE(screen->requestButton->Interactable());
  screen->descriptionInput->SetText("");
  EXPECT_FALSE(screen->requestButton->Interactable());

  screen->descriptionInput->SetText("A monster for the raid");
  screen->RequestReinforcementRequest();
  ASSERT_NE(Queued(), nullptr);
  EXPECT_EQ(Queued()->cDesc.value_or(""), "A monster for the raid");
}

// A granted request leaves the screen open and clears the building's popup; one refused because a monster is
// borrowed says so and closes it; other refusals only close it.
TEST_F(MonsterRequest, TheReplyDecidesWhetherTheScreenStays) {
  struct Case {
    int32_t status;
    bool staysOpen;
    bool warns;
  };
  for (const Case& c :
       {Case{1, true, false}, Case{2, false, true}, Case{3, false, false}, Case{4, false, false}}) {
    SCOPED_TRACE(c.status);
    // A refusal in the previous pass closed the screen, so it is shown again first.
    screen->ShowScreen(true);
    NetworkEngine::instance().ResetForTests();
    // The box raised for status 2 would still be visible in the pass for status 3 and be counted
    // as a warning there.
    if (auto* popup = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgPopupUI>())
      popup->HideScreen(true);
    screen->descriptionInput->SetText("Help");
    screen->RequestReinforcementRequest();
    Answer(c.status);
    EXPECT_EQ(screen->IsVisible(), c.staysOpen);
    auto* popup = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgPopupUI>();
    // A box that was never created, or is hidden, counts as no warning; a visible one must also
    // carry this exact text.
    const bool warned =
        popup && popup->IsVisible() && popup->TxtContent &&
        popup->TxtContent->Text() == TextManager::GetInstance().GetText("Warning_OneBorrowedMonster");
    EXPECT_EQ(warned, c.warns);
    if (c.staysOpen) {
      auto* structure = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_StructurePopupUI>();
      ASSERT_NE(structure, nullptr);
      EXPECT_FALSE(structure->IsVisible());
    }
  }
}

}  // namespace
