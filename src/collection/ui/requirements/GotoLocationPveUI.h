#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/Ref.h"
#include "ui/ButtonComponents.h"

namespace engine {
class Button;
class Label;
class UIImage;
}  // namespace engine
namespace ConfigLib {
struct LevelData;
}

// A go-to link of the requirement detail: a campaign level that drops the item, by its short number and
// name, or "Unexplored Area" greyed when the player has not reached it; a press opens the campaign map
// there.
class GotoLocationPveUI : public GotoLink {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  // Fills the link for a level and shows it.
  void SetPveLevelId(const std::string& levelId);
  void Deactivate();
  // "1_2_5" -> "2-5": what follows the first "_", further ones turned to "-".
  static std::string GetLevelID(std::string_view str);
  void DisableButtons(bool disable);
  void OnTriggerGoto() override;

  // How long the link waits after closing its screens before it opens the map.
  static constexpr float kGotoDelay = 0.15f;
  static constexpr const char* kEffectAmount = "_EffectAmount";

  engine::Ref<engine::Label> m_LocationName;
  engine::Color m_LocationNameOriginalColor = engine::Color::White();
  engine::Ref<engine::UIImage> m_Icon;
  std::vector<engine::Ref<engine::Button>> m_Buttons;
  const ConfigLib::LevelData* levelData = nullptr;
  std::string m_LevelId;
  bool isUnlocked = false;
  bool isTriggered = false;

 private:
  void Wake();
  engine::Task GotoRoutine(std::string levelId);
  bool m_Woken = false;
};
