/*
 * Checks the popup of a selected building and the bubbles that float over things in the city.
 * Selecting a building in the registry brings up the popup with buttons that fit the building's
 * state; the cases run some frames and then read titles, icons and positions. Bubbles come from
 * the float manager, which ties each to a scene object. The alliance case plays the server's part
 * by taking requests from the network queue and answering them itself. The cases without the
 * fixture check static functions that need no city.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "battle/agents/SovoAILibOstraAgent_ATBMB.h"
#include "city/buildings/BuildingHandler.h"
#include "city/buildings/BuildingHandlerManager.h"
#include "city/screens/FloatBuildingPanels.h"
#include "city/screens/ScreenFixture.h"
#include "city/screens/ScreenHandler_FeedbackUI.h"
#include "city/screens/ScreenHandler_MainUI.h"
#include "city/screens/ScreenHandler_StructurePopupUI.h"
#include "datatables/texts/TextManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Sprite.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "net/transport/NetworkEngine.h"
#include "platform/ImageCodec.h"
#include "protocol/social/AllianceCommands.h"
#include "shop/currency/CurrencyManager.h"
#include "ui/CanvasGroupRevealer.h"
#include "ui/MenuManager.h"
#include "ui/boxes/MsgBox.h"
#include "ui/boxes/MsgBoxScreens.h"
#include "ui/world/FloatUI.h"

namespace {

// The city of the building tests with the game's own templates, so that the popup and the panels are the
// ones the game shows.
class BuildingPopup : public buildingtest::ScreenFixture {
 protected:
  // Both managers are singletons and outlast the fixture. They are emptied here, before the base
  // class takes down the scene whose objects the panels stand over.
  ~BuildingPopup() override {
    FloatUIManager::instance().Reset();
    MenuManagerTorv::Instance()->Destroy();
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 30)
      Advance(33);
  }
  static ScreenHandler_StructurePopupUI* Popup() {
    return MenuManagerTorv::Instance()->FindMenu<ScreenHandler_StructurePopupUI>();
  }
  // The icons of the popup's buttons, left to right, and where each rests.
  struct Shown {
    std::vector<std::string> icons;
    std::vector<float> xs;
  };
  // Reads where each button rests and not where it is now, so the result does not depend on how
  // far an entrance animation has come. It also checks that all buttons rest at a height of 32. A
  // button without a sprite gives an empty name.
  static Shown Buttons(const ScreenHandler_StructurePopupUI& popup) {
    Shown shown;
    for (const auto& button : popup.ButtonInstances()) {
      const auto& sprite = button->Object().Find("Image")->GetComponent<engine::UIImage>()->GetSprite();
      shown.icons.push_back(sprite ? sprite->name : "");
      EXPECT_FLOAT_EQ(button->OriginalPosition().y, 32);
      shown.xs.push_back(button->OriginalPosition().x);
    }
    return shown;
  }
};

TEST_F(BuildingPopup, ASelectedBuildingShowsItsTitleAndTheButtonsOfItsStateInARow) {
  BuildingHandler& house = Make(Record(7, eBuildingID::House, 0, 20, 20));
  Registry().SetSelectedBuilding(&house);
  Run(1);
  ScreenHandler_StructurePopupUI* popup = Popup();
  ASSERT_NE(popup, nullptr);
  // Level 0 reads as level 1, with no space before the bracket.
  const std::string name = TextManager::GetInstance().GetText(house.CommonData()->NameTag);
  EXPECT_EQ(popup->m_BuildingName->Text(), name + "(Lv 1)");
  Shown shown = Buttons(*popup);
  EXPECT_EQ(shown.icons, (std::vector<std::string>{"info", "upgrade"}));
  // Buttons stand 128 apart with the row centred on 0: two of them at -64 and 64, four at -192,
  // -64, 64 and 192.
  EXPECT_EQ(shown.xs, (std::vector<float>{-64, 64}));
  EXPECT_TRUE(popup->m_MainPanel->IsShown());
  for (const auto& button : popup->ButtonInstances())
    EXPECT_TRUE(button->IsShown());

  // A hall under upgrade: information, finish, cancel and collect, four in a row.
  BuildingHandler& hall =
      Make(Record(8, eBuildingID::City_Hall, 2, 30, 30, eFacing::East, eBuildingState::Building));
  // The hall is selected straight after the house, without clearing the selection, so the house's
  // buttons have to be replaced and not added to.
  Registry().SetSelectedBuilding(&hall);
  Run(1);
  shown = Buttons(*popup);
  // The collect button's icon follows the resource and not the kind of button, which is why gold
  // shows here.
  EXPECT_EQ(shown.icons, (std::vector<std::string>{"info", "instant_finish", "cancel", "Icon_Gold"}));
  EXPECT_EQ(shown.xs, (std::vector<float>{-192, -64, 64, 192}));

  // A building still being placed shows no title and no empty plate; a placed one gets both back.
  BuildingHandler& fresh =
      Make(Record(9, eBuildingID::House, 1, 40, 40, eFacing::East, eBuildingState::Init), false);
  // The plate is an image on the title's parent. It is switched separately from the label, so both
  // are checked each time.
  auto* plate = popup->m_BuildingName->Object().Parent()->GetComponent<engine::UIImage>();
  ASSERT_NE(plate, nullptr);
  Registry().SetSelectedBuilding(&fresh);
  Run(1);
  EXPECT_FALSE(plate->Enabled());
  EXPECT_FALSE(popup->m_BuildingName->Enabled());
  Registry().SetSelectedBuilding(&hall);
  Run(1);
  EXPECT_TRUE(plate->Enabled());
  EXPECT_TRUE(popup->m_BuildingName->Enabled());

  // The back key lets the building go and takes the popup down.
  EXPECT_TRUE(popup->HandleDeviceBack());
  EXPECT_EQ(Registry().SelectedBuilding(), nullptr);
  EXPECT_TRUE(popup->ButtonInstances().empty());
  EXPECT_EQ(popup->m_BuildingName->Text(), "");
}

// A popup left standing with no building selected (its placement given up under it, the main screen
// taken away by the placement) is not a screen the back key stands still on.
TEST_F(BuildingPopup, TheBackKeyClosesAPopupThatHoldsNoBuildingAndBringsBackTheMainScreen) {
  auto* main = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_MainUI>(true);
  ASSERT_NE(main, nullptr);
  BuildingHandler& house = Make(Record(7, eBuildingID::House, 0, 20, 20));
  Registry().SetSelectedBuilding(&house);
  Run(1);
  ScreenHandler_StructurePopupUI* popup = Popup();
  ASSERT_NE(popup, nullptr);
  // These three calls make the stranded state by hand: nothing selected, the popup up again and
  // the main screen away.
  Registry().SetSelectedBuilding(nullptr);
  popup->ShowScreen();
  main->HideScreen();
  Run(1);
  ASSERT_TRUE(popup->UIEnabled());
  EXPECT_TRUE(popup->HandleDeviceBack());
  Run(1);
  EXPECT_FALSE(popup->UIEnabled());
  EXPECT_TRUE(main->UIEnabled());
}

TEST_F(BuildingPopup, FinishNowIsGreyedOnlyWhenTheDiamondsFallShortOfThePrice) {
  BuildingHandler& hall =
      Make(Record(8, eBuildingID::City_Hall, 2, 30, 30, eFacing::East, eBuildingState::Building));
  const int32_t price = BuildingHandlerManager::SpeedUpPrice(hall);
  // A price of zero would make the second case ask for -1 diamonds.
  ASSERT_GT(price, 0);
  // Tries both sides of the limit: exactly the price is enough, one diamond less is not.
  for (const auto& [diamonds, tappable] : {std::pair{price, true}, std::pair{price - 1, false}}) {
    CurrencyManager::Instance()->SetDiamonds(diamonds);
    // Clearing the selection first makes the popup build its buttons again, so that they are
    // judged by the new number of diamonds.
    Registry().SetSelectedBuilding(nullptr);
    Registry().SetSelectedBuilding(&hall);
    Run(0.5f);
    // The finish button is the second in the row, after the information button.
    auto* finish = Popup()->ButtonInstances().at(1)->Object().GetComponent<engine::Button>();
    EXPECT_EQ(finish->Interactable(), tappable) << diamonds << " diamonds for " << price;
    EXPECT_EQ(finish->Object().GetComponent<engine::UIImage>()->Gray(), !tappable);
  }
}

// A request-monster button asks whether the player is in an alliance and then whether a request of theirs is
// still open; refused, it greys and its tap only says why, instead of running the action.
TEST_F(BuildingPopup, ARequestMonsterButtonAsksTheAllianceAndRefusedOnlySaysWhy) {
  struct Case {
    const char* alliance;
    const char* canRequest;  // nullptr: no second question
    const char* refusal;     // nullptr: the action runs
  };
  // An alliance id of "0" means none and ends the questions there. With "7" a second request goes
  // out, and its CanRequest decides.
  const Case cases[] = {
      {"0", nullptr, "Monster_MSG_CantRequestMonsterNeedAlliance"},
      {"7", "0", "Monster_MSG_CantRequestMonsterYouHaveRequested"},
      {"7", "1", nullptr},
  };
  // Answers a request as the server would: "o" repeats the request's serial id, so it has to be
  // built from the request at hand, and "d" carries the content.
  auto answer = [](TorvRequest& request, nlohmann::ordered_json reply) {
    request.Respond(nlohmann::ordered_json{{"o", request.SerialId}, {"r", 0}, {"d", std::move(reply)}});
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alliance + std::string(" ") + (c.canRequest ? c.canRequest : "-"));
    NetworkEngine::instance().ResetForTests();
    auto* popup = MenuManagerTorv::Instance()->CreateMenu<ScreenHandler_StructurePopupUI>(true);
    // The menu may still be there from the pass before. Its old buttons are removed, so that index
    // 0 below is the button added next.
    popup->Reset();
    int runs = 0;
    // Adding the button is enough to send the first question; no tap is needed.
    popup->AddButton(
        ePopupButton::RequestMonster, [&runs](BuildingHandler*) { ++runs; }, nullptr);
    // The shared pointers are copied out of the queue, because the queue is emptied before the
    // answer is given and the request has to live until then.
    std::vector<std::shared_ptr<TorvRequest>> queued(NetworkEngine::instance().TorvRequests().begin(),
                                                     NetworkEngine::instance().TorvRequests().end());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->CmdId, TorvProtocol::R_AllianceGetInfo::kCmdId);
    // Emptied before answering, so that whatever is in the queue afterwards was sent because of
    // this answer.
    NetworkEngine::instance().ResetForTests();
    answer(*queued[0], {{"AId", c.alliance}});
    queued.assign(NetworkEngine::instance().TorvRequests().begin(),
                  NetworkEngine::instance().TorvRequests().end());
    ASSERT_EQ(queued.size(), c.canRequest ? 1u : 0u);
    if (c.canRequest) {
      EXPECT_EQ(queued[0]->CmdId, TorvProtocol::R_AllianceGetReinforecementInfo::kCmdId);
      NetworkEngine::instance().ResetForTests();
      answer(*queued[0], {{"SenderId", "0"}, {"CanRequest", c.canRequest}});
    }

    engine::SceneObject& made = popup->ButtonInstances().at(0)->Object();
    auto* label = made.GetComponentInChildren<engine::Label>(true);
    const bool refused = c.refusal != nullptr;
    // A red value of exactly 0.5 is taken as the sign of a greyed label.
    EXPECT_EQ(label->GetColor().r == 0.5f, refused);
    popup->ShowScreen();
    Run(0.5f);
    engine::PointerEventData tap;
    // The refused button is grey but still takes the tap, since the tap is what shows the reason.
    made.GetComponent<engine::Button>()->OnPointerClick(tap);
    Run(0.5f);
    EXPECT_EQ(runs, refused ? 0 : 1);
    if (refused) {
      auto* note = MenuManagerTorv::Instance()->FindMenu<ScreenHandler_MsgPopupUI>();
      ASSERT_NE(note, nullptr);
      auto* text = note->Object().GetComponentInChildren<engine::Label>(true);
      EXPECT_EQ(text->Text(), TextManager::GetInstance().GetText(c.refusal));
      // Put away so that the next refused pass reads its own message and not this one.
      note->HideScreen(true);
    }
  }
  NetworkEngine::instance().ResetForTests();
}

TEST(BuildingPopupTable, CollectIconsAndTutorialArrows) {
  EXPECT_EQ(ScreenHandler_StructurePopupUI::CollectIconName(1), "Icon_Gold");
  EXPECT_EQ(ScreenHandler_StructurePopupUI::CollectIconName(3), "Icon_Supl");
  EXPECT_EQ(ScreenHandler_StructurePopupUI::CollectIconName(4), "Icon_Faith");
  EXPECT_EQ(ScreenHandler_StructurePopupUI::CollectIconName(2), "");
  // Collect has no icon of its own kind, because its icon is looked up by resource with
  // CollectIconName.
  EXPECT_EQ(ScreenHandler_StructurePopupUI::GetIconName(ePopupButton::Collect), "");
  for (int step : {85, 310, 315})
    EXPECT_TRUE(ScreenHandler_StructurePopupUI::ShowsArrow(ePopupButton::MonsterManagement, step)) << step;
  // The arrow goes with exact steps and not with a range: 85 shows it, 86 does not.
  EXPECT_FALSE(ScreenHandler_StructurePopupUI::ShowsArrow(ePopupButton::MonsterManagement, 86));
  EXPECT_TRUE(ScreenHandler_StructurePopupUI::ShowsArrow(ePopupButton::InstantFinish, 50));
  EXPECT_TRUE(ScreenHandler_StructurePopupUI::ShowsArrow(ePopupButton::GemFactory, 1510));
  // These kinds get no arrow even at the steps where another button has one.
  for (ePopupButton never :
       {ePopupButton::Info, ePopupButton::Cancel, ePopupButton::Upgrade, ePopupButton::Collect,
        ePopupButton::RequestMonster, ePopupButton::TrainerCard, ePopupButton::Quest})
    for (int step : {50, 55, 85, 310, 315, 1510})
      EXPECT_FALSE(ScreenHandler_StructurePopupUI::ShowsArrow(never, step));
}

TEST(FeedbackBubble, WrapsAtSpacesInEnglishAndAnywhereInChinese) {
  // Exactly as long as the limit of 26, so it must stay on one line.
  const std::string twentySix(26, 'a');
  // Forty characters with the space after the twentieth. The break replaces the space, which
  // leaves lines of 20 and 19.
  const std::string forty = std::string(20, 'b') + " " + std::string(19, 'c');
  // With no space to break at, an English text stays whole even beyond the limit.
  const std::string noSpaces(40, 'd');
  // Each of these characters takes three bytes in UTF-8 while the limit counts characters, so the
  // expected parts are cut at multiples of 3. Thirty characters at 13 a line give 13, 13 and 4.
  std::string chinese30;
  for (int i = 0; i < 30; ++i)
    chinese30 += "城";
  const struct {
    std::string text;
    int max;
    bool chinese;
    std::string wrapped;
  } cases[] = {
      {twentySix, 26, false, twentySix},
      {forty, 26, false, std::string(20, 'b') + "\n" + std::string(19, 'c')},
      {noSpaces, 26, false, noSpaces},
      {chinese30.substr(0, 26 * 3), 13, true,
       chinese30.substr(0, 13 * 3) + "\n" + chinese30.substr(0, 13 * 3)},
      {chinese30, 13, true,
       chinese30.substr(0, 13 * 3) + "\n" + chinese30.substr(0, 13 * 3) + "\n" + chinese30.substr(0, 4 * 3)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScreenHandler_FeedbackUI::Wrap(c.text, c.max, c.chinese), c.wrapped) << c.text;
}

TEST_F(BuildingPopup, PanelsShowTheirResourceBuffAndTheBoothsBubbleSitsHigher) {
  BuildingHandler& house = Make(Record(7, eBuildingID::House, 1, 20, 20));
  auto* buff = dynamic_cast<ScreenHandler_BuffIconUI*>(
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::BuffIcon, &house.Object()));
  ASSERT_NE(buff, nullptr);
  buff->SetBuff(8, 15);
  EXPECT_EQ(buff->BuffValue->Text(), "15%");
  // Kept to compare with the next buff: kinds 8 and 1 share one icon, and only the value changes.
  const auto happy = buff->BuffIcon->GetSprite();
  ASSERT_NE(happy, nullptr);
  buff->SetBuff(1, 5);
  EXPECT_EQ(buff->BuffValue->Text(), "5%");
  EXPECT_EQ(buff->BuffIcon->GetSprite(), happy);

  EXPECT_EQ(ScreenHandler_ResCollectUI::ResourceIconName(static_cast<int>(eResourceType::Faith)),
            "Icon_Faith");
  EXPECT_EQ(ScreenHandler_ResCollectUI::ResourceIconName(static_cast<int>(eResourceType::Supplies)),
            "Icon_Supl");
  // Gold is named "gold" here but "Icon_Gold" in the building popup, so the two lookups cannot
  // stand in for each other.
  EXPECT_EQ(ScreenHandler_ResCollectUI::ResourceIconName(static_cast<int>(eResourceType::Gold)), "gold");
  // Compared as a difference, so this fixes how much higher building 29's bubble sits than
  // building 2's and leaves the common height free.
  EXPECT_FLOAT_EQ(ScreenHandler_FeedbackUI::ExtraHeight(29) - ScreenHandler_FeedbackUI::ExtraHeight(2), 3.2f);

  // A gain bubble goes by itself 1.5 s after it is shown, and not before it is.
  auto* gain = FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::ResGain, &house.Object());
  ASSERT_NE(gain, nullptr);
  // The reference turns empty when the panel is destroyed, where the plain pointer would be left
  // dangling.
  engine::Ref<FloatUIHandlerBase> kept(gain);
  // Two seconds unseen must not count. Once shown, the bubble is still there after 1.3 s and gone
  // after 1.3 + 0.4 = 1.7 s, on either side of its 1.5 s.
  Run(2);
  EXPECT_TRUE(kept);
  kept->ShowScreen();
  Run(1.3f);
  EXPECT_TRUE(kept);
  Run(0.4f);
  EXPECT_FALSE(kept);
}

// A bubble over a monster (an agent and no building) sits over its body: twice its sphere's radius at its
// height scale, plus two; over a building, one above the model's top.
TEST_F(BuildingPopup, AMonstersBubbleSitsOverItsBodyAndAHousesOverItsRoof) {
  engine::SceneObject& eye = m_Scene.Create("Eye");
  eye.AddComponent<engine::Camera>();
  eye.SetPosition({20, 30, 0});
  engine::SceneObject& monster = m_Scene.Create("Monster");
  monster.SetPosition({30, 0, 30});
  // The agent component, on an object that is no building, is what makes the bubble treat its
  // target as a monster.
  monster.AddComponent<SovoAILibOstraAgent_ATBMB>();
  engine::SceneObject& body = m_Scene.Create("Body", &monster);
  // Scaled to 3 in height, with a radius of 0.5, the body is 2 * 3 * 0.5 = 3 high. The bubble
  // belongs 2 above that, at 5, since the monster stands at height 0.
  body.SetLocalScale({1, 3, 1});
  body.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  auto* over = dynamic_cast<ScreenHandler_FeedbackUI*>(
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::Feedback, &monster));
  ASSERT_NE(over, nullptr);
  EXPECT_TRUE(over->m_IsMonster);
  over->ShowScreen();

  BuildingHandler& house = Make(Record(8, eBuildingID::House, 1, 20, 20));
  auto* roof = dynamic_cast<ScreenHandler_FeedbackUI*>(
      FloatUIManager::instance().AddPopupUI(FloatUIManager::eFloatUIType::Feedback, &house.Object()));
  ASSERT_NE(roof, nullptr);
  EXPECT_FALSE(roof->m_IsMonster);
  roof->ShowScreen();
  // Bubbles are placed over their targets as frames run, so a few are needed before the positions
  // are read.
  Run(0.1f);
  EXPECT_NEAR(over->Object().Position().y, 2 * 3 * 0.5f + 2, 1e-4f);
  EXPECT_NEAR(over->Object().Position().x, 30, 1e-4f);
  EXPECT_NEAR(roof->Object().Position().y, house.MyTransform().Position().y + house.Height() + 1, 1e-4f);
}

}  // namespace
