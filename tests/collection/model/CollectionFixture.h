#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "collection/model/ContentTables.h"
#include "engine/scene/Log.h"
#include "engine/services/Services.h"
#include "platform/standins/StandInNotifications.h"
#include "protocol/records/CardRecords.h"

namespace collectiontest {

// The shipped tables, a log capture and an analytics stand-in whose events a test can read.
class CollectionFixture : public ::testing::Test {
 protected:
  CollectionFixture() : m_Services(Set()) {}

  // The fields of the last event of that name, as "key=value" texts; empty when none was sent.
  std::vector<std::string> LastEvent(const std::string& name) const {
    std::vector<std::string> fields;
    for (const auto& event : analytics.Events()) {
      if (event.name != name) continue;
      fields.clear();
      for (const auto& [key, value] : event.fields)
        fields.push_back(key + "=" + std::get<std::string>(value));
    }
    return fields;
  }

  // A one-star attack card of trainer 6000001 with a main and a bonus stat and its passive.
  static TorvProtocol::TrainerCardInfo TrainerRecord(int32_t uid, int32_t exp = 0, int32_t level = 1) {
    TorvProtocol::TrainerCardInfo card;
    card.CardId = uid;
    card.TrainerId = 6000001;
    card.Level = level;
    card.Star = 1;
    card.Type = 1;
    card.Exp = exp;
    card.MStat = TorvProtocol::TrainerCardInfoStat{1, 11, 2};
    card.BStat1 = TorvProtocol::TrainerCardInfoStat{3, 6, 0.5f};
    card.Passive = TorvProtocol::TrainerCardInfoPassive{2, 1};
    return card;
  }

  ContentTables tables;
  engine::LogCapture log;
  platform::StandInAnalytics analytics;

 private:
  engine::ServiceSet Set() {
    engine::ServiceSet set;
    set.analytics = &analytics;
    return set;
  }
  engine::ScopedServices m_Services;
};

}  // namespace collectiontest
