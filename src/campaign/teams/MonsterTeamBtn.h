#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Label;
class UIImage;
struct Sprite;
}  // namespace engine
class MonsterInfo;
class MonsterPreviewForMonsterTeamBtn;

// One button of a row that chooses among the saved teams: lit (its on picture, a yellow label) while its
// team is the one being edited. A tap lights it and reports it to the row's controller.
class MonsterTeamBtn : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  virtual void Init();

  void Select();
  void Deselect();
  void OnClick();

  std::shared_ptr<engine::Sprite> m_OnSprite, m_OffSprite;
  engine::Ref<engine::Label> m_Label;
  engine::Ref<engine::Button> m_Btn;
  base::Event<MonsterTeamBtn&> OnClicked;

 private:
  // The button's picture: its target graphic, else the image on its object.
  engine::UIImage* Image() const;
};

// A team button that also shows its team's three monsters as small icons (picture, level, stars), drawn
// from the saved teams whenever they are saved or loaded.
class MonsterTeamWithPreviewsBtn : public MonsterTeamBtn {
 public:
  void Describe(engine::Fields& fields) override;
  void Init() override;

  // Shows the monster (or the empty look for none) in the icon at that team slot.
  void RegisterMonsterInfo(std::shared_ptr<MonsterInfo> monster, int32_t index);

  std::vector<engine::Ref<MonsterPreviewForMonsterTeamBtn>> m_MonsterPreviewIcons;
  std::vector<std::shared_ptr<MonsterInfo>> m_RegisteredMonInfos;
};
