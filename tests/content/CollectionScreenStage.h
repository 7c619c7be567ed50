#pragma once

// What the pictures of the collection's screens stand on: the test town at one of the three sizes the
// screens are looked at, with the shipped tables and English texts, an empty card inventory and currencies,
// and a transport that only collects the commands sent.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "collection/model/CardManager.h"
#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "content/TownShot.h"
#include "datatables/texts/TextManager.h"
#include "engine/play/Player.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"
#include "net/transport/NetworkEngine.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/records/ResourceRecords.h"
#include "shop/currency/CurrencyManager.h"
#include "support/QueuedRequests.h"
#include "ui/MenuManager.h"
#include "ui/boxes/Dialogs.h"

namespace townshot {

class CollectionScreenStage : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    UseShippedTables();
    ASSERT_TRUE(TextManager::GetInstance().LoadLanguage(TextManager::EN));
    NetworkEngine::instance().ResetForTests();
  }
  void TearDown() override {
    MenuManagerTorv::Instance()->Reset();
    CardManager::Instance().LoadDataFromServer({}, {});
    CurrencyManager::Instance()->Reset();
    NetworkEngine::instance().ResetForTests();
    UseNoTables();
  }
  static void Hold(const std::vector<TorvProtocol::GeneralCardData>& cards) {
    CardManager::Instance().LoadDataFromServer(cards, {});
  }
  // How many commands of that kind went out.
  template <class Command>
  static size_t Sent() {
    return testsupport::QueuedRequests<Command>().size();
  }
  // The toast's words, empty when none was shown.
  static std::string Toast() {
    auto* toast = MenuManagerTorv::Instance()->FindMenu<PopUI>();
    if (!toast) return "";
    return toast->Object().Find(PopUI::kTextPath)->GetComponent<engine::Label>()->Text();
  }
  // The picture's file name: the screen's name and the size.
  static std::string Shot(const std::string& name) {
    return name + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png";
  }

  PictureStage stage{GetParam().width, GetParam().height};
  ShippedResources resources;
  platform::StandInAnalytics analytics;
  engine::ScopedServices services{stage.With({.resources = &resources, .analytics = &analytics})};
  engine::Player player{stage.Scene()};
};

// The three sizes, named "1280x720" and so on.
#define TORV_COLLECTION_SCREEN_SIZES(Suite)                                           \
  INSTANTIATE_TEST_SUITE_P(Sizes, Suite, ::testing::ValuesIn(townshot::kScreenSizes), \
                           townshot::ScreenSizeName)

}  // namespace townshot
