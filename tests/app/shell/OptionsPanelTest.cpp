/*
 * Checks the options panel from its pure text helpers up to its effect on live scene objects. The
 * first tests need no scene: they call static functions and tables for reward numbers, mail links,
 * languages and badge counts. The later ones run in a fixture with a settings store and a scene,
 * where moving a slider must reach both the stored preferences and the agents' audio sources. The
 * last one sends a reply through the network facade and checks that the card count and the panel
 * each change once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/shell/OptionsPanel.h"
#include "battle/agents/AgentAudioSourceController.h"
#include "city/screens/leftmenu/ScreenHandler_LeftMenuUI.h"
#include "collection/model/CardManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "foundation/PrefsManager.h"
#include "net/accounts/AccountManager.h"
#include "net/facade/NetworkGame.h"
#include "protocol/economy/InvitationCommands.h"

namespace {

TEST(OptionsTexts, TheRewardNumberComesFromTheFirstEntryOrIsTen) {
  // Pairs a raw reward list with the text shown for it. In the first case the list holds 25 and 3,
  // and the first entry wins; the others fall back to 10.
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"id":"1001","num":"25"},{"num":"3"}])", "25"},
      {R"({"num":"25"})", "10"},  // not a list
      {"not json", "10"},         // unreadable
      {"[]", "10"},               // empty list
      {R"([{"num":25}])", "10"},  // a number, not a text
  };
  for (const auto& [list, shown] : cases)
    EXPECT_EQ(OptionsPanel::InvitedRewardNum(list), shown) << list;
}

TEST(OptionsTexts, TheSharingMailIsEscapedAndOpenable) {
  // A space becomes %20, not a plus sign, and a real plus is escaped as %2B so the two stay
  // distinct. The accented letter is escaped byte by byte, and its two UTF-8 bytes give %C3%A9.
  EXPECT_EQ(OptionsPanel::UrlEscape("a b+c&d=é"), "a%20b%2Bc%26d%3D%C3%A9");
  const std::string mail = OptionsPanel::InvitationMail("friend@example.com", "Join me!",
                                                        "Go to https://x.example?a=1\n\"$(id)\" -o");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: 0
  // means the mail begins with this text.
  EXPECT_EQ(mail.rfind("mailto:friend%40example.com?subject=Join%20me%21&body=Go%20to%20https%3A%2F%2F", 0),
            0u)
      << mail;
  // The body went in with spaces, quotes, a dollar sign and a line break; each must have come out
  // as a percent code.
  EXPECT_EQ(mail.find_first_of(" \"'`$\n"), std::string::npos) << mail;
  EXPECT_TRUE(engine::IsOpenableUrl(mail));
}

TEST(OptionsTexts, LanguagesStoreTheirAllianceCodes) {
  // The table is indexed by the TextManager language value, so its rows must stay in the order of
  // that enum. A language inserted in one place alone would shift labels and codes onto the wrong
  // entries.
  EXPECT_EQ(OptionsPanel::kLanguages[TextManager::JP].allianceCode, 7);
  EXPECT_EQ(OptionsPanel::kLanguages[TextManager::IT].allianceCode, 2);
  EXPECT_STREQ(OptionsPanel::kLanguages[TextManager::NA].labelKey, "General_Language_en");
  EXPECT_EQ(OptionsPanel::kLanguages[TextManager::NA].allianceCode, 0);
  EXPECT_STREQ(OptionsPanel::kLanguages[TextManager::TCN].labelKey, "General_Language_tw");
}

TEST(LeftMenuBadges, CountsPastNinetyNineShowNinetyNinePlus) {
  EXPECT_EQ(ScreenHandler_LeftMenuUI::BadgeCount(1), "1");
  // 99 is the last count shown as it is; 100 is the first to be shortened.
  EXPECT_EQ(ScreenHandler_LeftMenuUI::BadgeCount(99), "99");
  EXPECT_EQ(ScreenHandler_LeftMenuUI::BadgeCount(100), "99+");
}

struct OptionsPanelScene : ::testing::Test {
  static PrefsManager& Prefs() { return *PrefsManager::getInst(); }
  // The order of these members matters: the services keep the store's address, and the scene comes
  // last so that it is destroyed first, while its components can still reach the settings.
  engine::SettingsStore m_Store;
  engine::ScopedServices m_Services{{.settings = &m_Store}};
  engine::Scene m_Scene;
};

TEST_F(OptionsPanelScene, TheSlidersStoreTheSwitchAndTheVolume) {
  OptionsPanel& panel = m_Scene.Create("Options").AddComponent<OptionsPanel>();
  EXPECT_EQ(OptionsPanel::Instance(), &panel);
  // The stored switch is 1 for off and 2 for on, not 0 and 1. A slider at 0 therefore stores 1
  // along with the volume, and any move above 0, such as 0.3 below, turns the switch back to 2.
  panel.OnChangeMusicValue(0);
  EXPECT_EQ(Prefs().GetInt("isMusic"), 1);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("musicVolume"), 0);
  EXPECT_FALSE(panel.isMusic);
  panel.OnChangeMusicValue(0.3f);
  EXPECT_EQ(Prefs().GetInt("isMusic"), 2);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("musicVolume"), 0.3f);
  panel.OnChangeSfxValue(0);
  EXPECT_EQ(Prefs().GetInt("isSFX"), 1);
  EXPECT_FALSE(panel.isSFX);
  // The slider at 0 left the effects off, so this toggle must turn them on.
  panel.OnToggleSFX();
  EXPECT_EQ(Prefs().GetInt("isSFX"), 2);
  EXPECT_TRUE(panel.isSFX);
}

// The panel finds the agents' sources once; a building rebuilt since (an upgrade makes a new object) must not
// be reached through what was found.
TEST_F(OptionsPanelScene, TheEffectsSliderPassesOverAgentsDestroyedSinceTheLookUp) {
  // Builds an object with both a source and the agents' controller, and returns the source so its
  // volume can be read directly.
  auto agent = [this](const char* name) -> engine::AudioSource& {
    engine::SceneObject& object = m_Scene.Create(name);
    engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
    object.AddComponent<AgentAudioSourceController>();
    return source;
  };
  engine::AudioSource& kept = agent("Kept");
  engine::AudioSource& gone = agent("Gone");
  engine::SceneObject& options = m_Scene.Create("Options");
  OptionsPanel& panel = options.AddComponent<OptionsPanel>();
  options.SetActive(false);  // the frame below is for the destruction only
  // The first move makes the panel look up the sources. It must come before the destruction, or
  // the panel would never have held the one that goes away.
  panel.OnChangeSfxValue(0.5f);
  EXPECT_FLOAT_EQ(kept.Volume(), 0.5f);
  EXPECT_FLOAT_EQ(gone.Volume(), 0.5f);
  m_Scene.Destroy(gone.Object());
  m_Scene.Frame(0);  // the object's memory goes with the frame
  // From here on the reference to the second source is dead, so only the kept one is read. The
  // panel has to skip the destroyed source and still reach the other.
  panel.OnChangeSfxValue(0.2f);
  EXPECT_FLOAT_EQ(kept.Volume(), 0.2f);
  EXPECT_FLOAT_EQ(Prefs().GetFloat("sfxVolume"), 0.2f);
}

// The facade's reply counts the reward; the panel only takes the code entry away. A card counted by both came
// twice.
TEST_F(OptionsPanelScene, AnAcceptedCodeCountsTheCardsOnceAndHidesTheCodeEntry) {
  engine::SceneObject& options = m_Scene.Create("Options");
  engine::SceneObject& entry = m_Scene.Create("CodeEntry");
  OptionsPanel& panel = options.AddComponent<OptionsPanel>();
  panel.GetInvCodeRwd = &entry;
  // Two cards are held beforehand, so the total tells the cases apart: 2 + 3 = 5 when the reward
  // is counted once, 8 when it is counted twice.
  CardManager::Instance().AddCards({1001, 2});
  // The request carries the facade's own handler, so responding to it runs the real path from the
  // reply to the cards, the account and the panel.
  auto reply =
      NetworkGame::MakeRequest<TorvProtocol::R_GetMyInvitationRwd>(&NetworkGame::ResponseGetMyInvitationRwd);
  reply->cCode = "ABCDEF2";
  reply->Respond(nlohmann::ordered_json{
      {"o", 1},
      {"r", 0},
      {"d", {{"Status", "1"}, {"Awards", {{{"Id", "1001"}, {"Num", "3"}}, {{"Id", "62"}, {"Num", "50"}}}}}}});
  ASSERT_TRUE(reply->IsDone);
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(1001), 5) << "two held, three given";
  // The reply also awards 50 of id 62, which must not end up among the cards.
  EXPECT_EQ(CardManager::Instance().GetConsumableCardNum(62), 0) << "a resource is no card";
  EXPECT_TRUE(AccountManager::instance().AccountInfo().GotMyReward);
  EXPECT_FALSE(entry.ActiveSelf());
}

}  // namespace
