#include "platform/standins/StandInGames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "base/Json.h"
#include "engine/scene/Log.h"

namespace platform {

void StandInGamesService::SetUser(std::optional<StandInUser> user) {
  m_User = std::move(user);
  m_Authenticated = false;
}

std::string StandInGamesService::UserPicture() const {
  if (!m_User || m_User->id.empty()) return {};
  // The id picks the colour (FNV-1a) and gives the letter; only a letter or digit is written into the SVG.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : m_User->id)
    hash = (hash ^ c) * 16777619u;
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(hash & 0xffffff));
  const auto letter = std::find_if(m_User->id.begin(), m_User->id.end(),
                                   [](unsigned char c) { return std::isalnum(c) != 0; });
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
      "<rect width=\"64\" height=\"64\" fill=\"";
  svg += colour;
  svg += "\"/>";
  if (letter != m_User->id.end()) {
    svg += "<text x=\"32\" y=\"44\" font-size=\"36\" text-anchor=\"middle\" fill=\"#ffffff\">";
    svg += static_cast<char>(std::toupper(static_cast<unsigned char>(*letter)));
    svg += "</text>";
  }
  svg += "</svg>";
  return svg;
}

void StandInGamesService::Authenticate(std::function<void(bool success)> onDone) {
  const bool success = m_User.has_value() && m_AuthenticationWorks;
  if (success && !m_Authenticated) engine::LogInfo("{}", StandInNotice());
  m_Authenticated = success;
  m_Queue.Post([onDone = std::move(onDone), success] {
    if (onDone) onDone(success);
  });
}

void StandInGamesService::LoadAchievements(
    std::function<void(std::vector<engine::GamesAchievement>)> onLoaded) {
  m_Queue.Post([this, onLoaded = std::move(onLoaded)] {
    if (onLoaded) onLoaded(m_Authenticated ? m_Achievements : std::vector<engine::GamesAchievement>{});
  });
}

engine::GamesAchievement& StandInGamesService::Find(std::string_view achievementId) {
  auto found = std::find_if(m_Achievements.begin(), m_Achievements.end(),
                            [&](const engine::GamesAchievement& item) { return item.id == achievementId; });
  if (found != m_Achievements.end()) return *found;
  engine::GamesAchievement added;
  added.id = std::string(achievementId);
  m_Achievements.push_back(added);
  return m_Achievements.back();
}

void StandInGamesService::ReportProgress(std::string_view achievementId, double percent,
                                         std::function<void(bool success)> onDone) {
  const bool success = IsAuthenticated();
  if (success) {
    engine::GamesAchievement& found = Find(achievementId);
    found.percentCompleted = std::clamp(std::max(found.percentCompleted, percent), 0.0, 100.0);
    found.completed = found.percentCompleted >= 100.0;
  }
  m_Queue.Post([onDone = std::move(onDone), success] {
    if (onDone) onDone(success);
  });
}

void StandInGamesService::IncrementAchievement(std::string_view achievementId, int steps,
                                               std::function<void(bool success)> onDone) {
  const bool success = IsAuthenticated() && steps > 0;
  if (success) Find(achievementId).steps += steps;
  m_Queue.Post([onDone = std::move(onDone), success] {
    if (onDone) onDone(success);
  });
}

void StandInGamesService::ShowAchievements() {
  ++m_ViewsShown;
  engine::LogInfo("Games service stand-in: the achievements view has nothing to show on this machine");
}

void StandInSocialNetwork::Initialize(std::function<void()> onInitialized, std::function<void(bool)>) {
  if (!m_Initialized) engine::LogInfo("{}", StandInNotice());
  m_Initialized = true;
  m_Queue.Post([onInitialized = std::move(onInitialized)] {
    if (onInitialized) onInitialized();
  });
}

engine::SocialAccessToken StandInSocialNetwork::AccessToken() const {
  if (!m_LoggedIn) return {};
  return {m_User.id, m_Permissions};
}

void StandInSocialNetwork::Login(const std::vector<std::string>& readPermissions,
                                 std::function<void(const engine::SocialLoginResult&)> onDone) {
  engine::SocialLoginResult result;
  result.cancelled = m_LoginCancelled;
  m_LoginCancelled = false;
  if (!result.cancelled) {
    m_LoggedIn = true;
    m_Permissions = readPermissions;
  }
  result.loggedIn = m_LoggedIn;
  m_Queue.Post([onDone = std::move(onDone), result] {
    if (onDone) onDone(result);
  });
}

void StandInSocialNetwork::ShareLink(std::string_view link, std::string_view, std::string_view,
                                     std::function<void(const engine::SocialShareResult&)> onDone) {
  engine::SocialShareResult result;
  result.cancelled = m_ShareCancelled;
  m_ShareCancelled = false;
  if (!result.cancelled) {
    ++m_Shares;
    m_LastLink = std::string(link);
    result.postId = fmt::format("stand-in-post-{}", m_Shares);
    engine::LogInfo("Social network stand-in: the link {} is not really shared", link);
  }
  m_Queue.Post([onDone = std::move(onDone), result] {
    if (onDone) onDone(result);
  });
}

void StandInSocialNetwork::AppRequest(std::string_view, std::string_view, std::string_view,
                                      std::function<void(const std::string& rawResult)> onDone) {
  base::Json answer = base::Json::object();
  answer["request"] = fmt::format("stand-in-request-{}", ++m_Requests);
  if (!m_Friends.empty()) {
    std::string to;
    for (const auto& name : m_Friends)
      to += (to.empty() ? "" : ",") + name;
    answer["to"] = to;
  }
  m_Queue.Post([onDone = std::move(onDone), raw = answer.dump()] {
    if (onDone) onDone(raw);
  });
}

void StandInSocialNetwork::GraphGet(std::string_view path,
                                    std::function<void(const engine::SocialGraphResult&)> onDone) {
  engine::SocialGraphResult result;
  if (!m_LoggedIn) {
    result.error = "Not logged in";
  } else if (path == "/me") {
    result.fields = {{"id", m_User.id}, {"name", m_User.name}};
  } else {
    result.error = fmt::format("The stand-in knows nothing of {}", path);
  }
  m_Queue.Post([onDone = std::move(onDone), result] {
    if (onDone) onDone(result);
  });
}

void StandInCommunityHub::Initialize() {
  if (!m_Initialized) engine::LogInfo("{}", StandInNotice());
  m_Initialized = true;
}

void StandInCommunityHub::LoginUser(std::string_view userId, LoginAnswer answer) {
  m_UserId = std::string(userId);
  if (!m_LoginAnswers || !answer) return;
  answer(User{m_UserId, m_Nickname}, "");
}

void StandInCommunityHub::SetAvailable(bool available) {
  if (available == m_Available) return;
  m_Available = available;
  OnAvailabilityChanged.Raise(IsAvailable());
}

void StandInCommunityHub::SetNewActivity(bool news) {
  if (news == m_NewActivity) return;
  m_NewActivity = news;
  OnActivityChanged.Raise(news);
}

void StandInCommunityHub::ShowOverlay() {
  ++m_OverlaysShown;
  engine::LogInfo("Community hub stand-in: the overlay would open here");
}

}  // namespace platform
