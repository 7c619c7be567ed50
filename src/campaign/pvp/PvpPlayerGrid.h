#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/lists/ScrollviewContent.h"

namespace engine {
class Button;
class Label;
class ScrollRect;
struct Sprite;
class UIImage;
}  // namespace engine
class CanvasGroupRevealer;

// A player in a list of players: id, name, level and picture.
class PlayerInfo : public RenderableData<PlayerInfo> {
 public:
  int32_t Id = 0;
  std::string Nickname;
  int32_t Level = 0;
  std::shared_ptr<engine::Sprite> Icon;
};

// A cell of the player grid: the player's picture on its button with the level beside it, and a border
// that pulses while the cell is selected.
class ScrollviewContentItem_PlayerInfo : public ScrollviewContentItem<PlayerInfo> {
 public:
  static constexpr float kPulseSpeed = 8;

  void Describe(engine::Fields& fields) override;
  void Init() override;
  void OnFrame() override;
  void UpdateItemUI(PlayerInfo& item) override;
  void ClearItemUI() override;
  void Selected();
  void Deselect();
  // The border's opacity at a game time: it swings between 0 and a half.
  static float PulseAlpha(float seconds);

  engine::Ref<engine::UIImage> m_SelectedBorder;
  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::UIImage> m_Image;
  engine::Ref<engine::Label> m_LevelText, m_QualityText;
  engine::Ref<engine::ScrollRect> m_ScrollRect;
};

// A pooled grid of player cells, made from the cell template of its own layout.
class ScrollviewContent_Grid_PvpList : public ScrollviewContent_Grid<PlayerInfo> {
 public:
  void OnFirstFrame() override { Init(); }
};
