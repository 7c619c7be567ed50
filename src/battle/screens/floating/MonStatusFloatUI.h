#pragma once

#include "battle/screens/floating/StatusFloatUI.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class SceneObject;
class UIImage;
}  // namespace engine
class ATBMonsterInfo;
class BuffUIController;

// The small status floating over a battle monster: its name, element and HP bar, and on request an element
// advantage or disadvantage mark. The player's side gets a green fill; the opponent keeps the template's.
class MonStatusFloatUI : public StatusFloatUI {
 public:
  // The sprite of a fill on the player's side, from the battle sprites.
  static constexpr const char* kOwnFillSprite = "ProgressBar_green_08";

  void Describe(engine::Fields& fields) override;
  void OnDestroy() override;

  void Init() override;
  engine::Vec3 GetScreenPosition(engine::Vec3 worldPos) override;

  void RegisterMonsterInfo(ATBMonsterInfo& monInfo);
  void DeregisterMonsterInfo();
  void CloseAll();
  void Advantage(bool bAdvantage);

  ATBMonsterInfo* RegisteredMonsterInfo() const;
  // Whether the registered monster fights on the player's side, which the green fill shows.
  bool OwnSide() const { return m_OwnSide; }

  engine::Ref<BuffUIController> m_BuffUIController;
  engine::Ref<engine::Label> m_MonName;
  engine::Ref<engine::UIImage> m_ImageAffinity;
  engine::Ref<engine::SceneObject> AdvantageRoot;
  engine::Ref<engine::SceneObject> DisadvantageRoot;

 private:
  void OnHPChanged(ATBMonsterInfo& monster, float neoValue, float prevValue);

  engine::Ref<ATBMonsterInfo> m_RegisterdMonInfo;
  bool m_OwnSide = false;
};
