#pragma once

#include "content/PictureStage.h"
#include "content/ShippedContent.h"
#include "engine/play/Player.h"
#include "engine/services/Services.h"
#include "platform/standins/StandInNotifications.h"

namespace townshot {

// What a picture test of one screen stands on: a stage of 1280 x 720, a player for its scene, and the shipped
// resources and a stand-in analytics installed beside the stage's settings for as long as the test runs.
struct ScreenPicture {
  PictureStage stage{1280, 720};
  engine::Player player{stage.Scene()};
  ShippedResources resources;
  platform::StandInAnalytics analytics;
  engine::ScopedServices services{stage.With({.resources = &resources, .analytics = &analytics})};
};

}  // namespace townshot
