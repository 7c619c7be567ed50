#pragma once

#include <string>
#include <string_view>

namespace engine {
class Label;
}

// What the account screens share and keep no state for: the password hash, the checks of typed e-mail
// addresses and passwords with the messages they show, the login-failed dialog and the name of a
// games-service player.
class AccountManagerUtility {
 public:
  static constexpr int kPasswordMinLength = 6;
  // The configuration key of the salt the game server shares, and its value when none is configured.
  static constexpr std::string_view kPasswordSaltKey = "password_salt";
  static constexpr std::string_view kDefaultPasswordSalt = "k7Qe";

  // MD5 of the password followed by the salt, as 32 lower-case hexadecimal digits: what the client sends,
  // stores and compares in place of the password.
  static std::string ComputePasswordHash(std::string_view password);

  // Each check gives true with an empty message, or false with the message to show.
  static bool EmailCheck(std::string_view email, std::string& message);
  static bool PasswordCheck(std::string_view password, std::string& message);
  static bool Password2Check(std::string_view password, std::string_view password2, std::string& message);

  // Writes a check's message under its input and shows the text's animated panel (its own, or its
  // parent's); an empty message hides it.
  static void ShowInputMessage(engine::Label* text, const std::string& message);

  static void OpenLoginFailedDialog();
  // The games-service user name of an id: the signed-in player's own, else the one last seen for it.
  static std::string GetSocialNickName(std::string_view socialId);
};
