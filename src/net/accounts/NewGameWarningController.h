#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}
class CanvasGroupRevealer;
class TextLoc;

// The title screen's panel for a device that already has a game on the server: continue as that player, or
// start a new game after a confirmation (and, when the device's games-service account is linked to the old
// game, after a question first).
class NewGameWarningController : public engine::Component {
 public:
  void Describe(engine::Fields& fields) override;
  void OnCreate() override;

  void Display(const std::string& nickName, const std::string& avatar, const std::string& socialName,
               std::function<void()> newGameCallback, std::function<void()> oldGameCallback);
  // Puts the player's name in place of "<1>".
  std::string TextLocUpdateCallback(const std::string& text) const;

  void BtnClick_SignInWithNewGame();
  void cbOnConfirmYes();
  void cbOnConfirmNo() {}
  void BtnClick_SignInWithOldGame();
  void BtnClick_ConfirmNewGameYes();
  void BtnClick_ConfirmNewGameNo();

  engine::Ref<engine::Button> m_SignInWithNewGameBtn;
  engine::Ref<engine::Button> m_SignInWithOldGameBtn;
  engine::Ref<engine::Button> m_ConfirmNewGameYesBtn;
  engine::Ref<engine::Button> m_ConfirmNewGameNoBtn;
  engine::Ref<CanvasGroupRevealer> m_MainPanel;
  engine::Ref<CanvasGroupRevealer> m_ConfirmPanel;
  engine::Ref<CanvasGroupRevealer> m_WarningPanel;
  engine::Ref<TextLoc> m_WarningText1;
  engine::Ref<TextLoc> m_WarningText2;
  engine::Ref<TextLoc> m_SignInWithOldGameText;

  const std::string& NickName() const { return m_NickName; }
  const std::string& Avatar() const { return m_Avatar; }

 private:
  std::function<void()> m_NewGameCallback;
  std::function<void()> m_OldGameCallback;
  std::string m_NickName;
  std::string m_Avatar;
  std::string m_SocialName;
};
