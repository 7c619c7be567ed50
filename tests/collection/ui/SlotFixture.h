#pragma once

#include <memory>
#include <string>

#include "collection/model/ContentTables.h"
#include "collection/model/MonsterInfo.h"
#include "collection/ui/MonsterSlotBase.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/ContentFixture.h"

namespace collectiontest {

// The game's templates and tables on a screen canvas of the reference size, with monster slots made from the
// shipped slot template.
class SlotFixture : public uitest::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    m_Canvas = &m_Scene.Create("Canvas");
    m_Canvas->AddComponent<engine::RectTransform>();
    m_Canvas->AddComponent<engine::Canvas>();
  }

  // A slot at a point of the canvas, counted from its middle in canvas units.
  MonsterSlotBase& Slot(engine::Vec2 at = {0, 0}) {
    engine::SceneObject& made = m_Library.Instantiate(m_Scene, "MonsterSlot", m_Canvas);
    made.GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
    return *made.GetComponent<MonsterSlotBase>();
  }
  static std::shared_ptr<MonsterInfo> Monster(int id, int level = 5, int stars = 3, int awaken = 0) {
    auto monster = std::make_shared<MonsterInfo>(id, level, stars, 0, 0, "", false);
    monster->SetAwakenLevel(awaken);
    return monster;
  }

  ContentTables tables;
  engine::LogCapture log;
  engine::SceneObject* m_Canvas = nullptr;
};

}  // namespace collectiontest
