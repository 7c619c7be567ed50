/*
 * Plays a games service, a social network and a community hub inside the process, answering from
 * member state instead of a real service. The first two mostly settle the outcome and change their
 * state during the call, then post the caller's callback to a queue, so the answer comes apart
 * from the call. For the games service, Update runs that queue and must be called for answers to
 * arrive. The hub has no queue here: it calls back and raises its events directly. Achievements
 * and hub details are shown by filling an OverlayPage and handing it to a view.
 */
#include "platform/standins/StandInGames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/Json.h"
#include "engine/scene/Log.h"

namespace platform {

// Any change of user drops the sign-in, even to the same user, so Authenticate has to succeed
// again before progress is accepted.
void StandInGamesService::SetUser(std::optional<StandInUser> user) {
  m_User = std::move(user);
  m_Authenticated = false;
}

std::string StandInGamesService::UserPicture() const {
  if (!m_User || m_User->id.empty()) return {};
  // The id's FNV-1a hash gives a dark colour and a five by five mark of white squares, mirrored about its
  // middle column. Only shapes: a device's picture decoder need not draw text.
  std::uint64_t hash = 14695981039346656037u;
  for (unsigned char c : m_User->id)
    hash = (hash ^ c) * 1099511628211u;
  // The side comes to 5 * 12 + 2 * 2 = 64 units.
  constexpr int kCells = 5, kCell = 12, kMargin = 2, kSide = kCells * kCell + 2 * kMargin;
  // Seven bits of the hash plus 0x20 keep each channel within 0x20 to 0x9f, so the white squares
  // stand out. The three channels use up bits 0 to 20.
  auto channel = [&](int shift) { return 0x20 + static_cast<unsigned>((hash >> shift) & 0x7f); };
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", channel(0), channel(7), channel(14));
  const std::string side = std::to_string(kSide);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + side + "\" height=\"" + side +
                    "\"><rect width=\"" + side + "\" height=\"" + side + "\" fill=\"" + colour + "\"/>";
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      // The squares take the bits after the colour's, three a row, from 21 to 35. Columns 0 and 4
      // share a bit, as do 1 and 3: in row 1, column 4 gives 21 + 3 + min(4, 0) = 24, the same as
      // column 0.
      const int bit = 21 + row * 3 + std::min(column, kCells - 1 - column);
      if (((hash >> bit) & 1) == 0) continue;
      svg += "<rect x=\"" + std::to_string(kMargin + column * kCell) + "\" y=\"" +
             std::to_string(kMargin + row * kCell) + "\" width=\"" + std::to_string(kCell) + "\" height=\"" +
             std::to_string(kCell) + "\" fill=\"#ffffff\"/>";
    }
  }
  svg += "</svg>";
  return svg;
}

void StandInGamesService::Authenticate(std::function<void(bool success)> onDone) {
  const bool success = m_User.has_value() && m_AuthenticationWorks;
  if (success && !m_Authenticated) engine::LogInfo("{}", StandInNotice());
  // A failed attempt also ends an earlier sign-in.
  m_Authenticated = success;
  m_Queue.Post([onDone = std::move(onDone), success] {
    if (onDone) onDone(success);
  });
}

void StandInGamesService::LoadAchievements(
    std::function<void(std::vector<engine::GamesAchievement>)> onLoaded) {
  // The sign-in and the list are read when the queued task runs, not at the call, so progress
  // reported in between is included and a change of user in between yields an empty list. The task
  // holds this, so the service must still exist then.
  m_Queue.Post([this, onLoaded = std::move(onLoaded)] {
    if (onLoaded) onLoaded(m_Authenticated ? m_Achievements : std::vector<engine::GamesAchievement>{});
  });
}

// Looks the id up and adds a blank record when there is none, so a first report needs no
// registration. The reference is good only until another record is added, which may move the
// vector's contents.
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
    // Progress never goes back and stays within 0 to 100: 40 after 60 leaves 60, and 120 becomes
    // 100, which completes the achievement.
    found.percentCompleted = std::clamp(std::max(found.percentCompleted, percent), 0.0, 100.0);
    found.completed = found.percentCompleted >= 100.0;
  }
  m_Queue.Post([onDone = std::move(onDone), success] {
    if (onDone) onDone(success);
  });
}

void StandInGamesService::IncrementAchievement(std::string_view achievementId, int steps,
                                               std::function<void(bool success)> onDone) {
  // Zero or negative steps are answered with failure and create no record. Steps add up on their
  // own and leave the percentage and the completed flag alone.
  const bool success = IsAuthenticated() && steps > 0;
  if (success) Find(achievementId).steps += steps;
  m_Queue.Post([onDone = std::move(onDone), success] {
    if (onDone) onDone(success);
  });
}

namespace {

// How far the service has it: unlocked, the steps counted towards it, the share reported, or nothing yet.
std::string ProgressOf(const engine::GamesAchievement& achievement) {
  // Checked first, so a completed achievement shows no steps or share.
  if (achievement.completed) return "Unlocked";
  std::string progress;
  if (achievement.steps > 0)
    progress = fmt::format("{} {}", achievement.steps, achievement.steps == 1 ? "step" : "steps");
  if (achievement.percentCompleted > 0) {
    // Down to a hundredth, so that a share short of the whole never reads as 100 and a small one not as 0.
    const double hundredths = std::max(std::floor(achievement.percentCompleted * 100) / 100, 0.01);
    // Three steps and 99.999 percent read "3 steps, 99.99 %"; a share of 0.001 reads "0.01 %".
    progress += fmt::format("{}{:g} %", progress.empty() ? "" : ", ", hundredths);
  }
  return progress.empty() ? "Locked" : progress;
}

}  // namespace

void StandInGamesService::ShowAchievements() {
  ++m_ViewsShown;
  OverlayPage page;
  page.title = "Achievements";
  if (IsAuthenticated()) {
    page.note =
        fmt::format("Games service stand-in: {}'s achievements, kept on this machine only", UserName());
    for (const engine::GamesAchievement& achievement : m_Achievements)
      page.rows.push_back({achievement.id, ProgressOf(achievement), achievement.completed});
    page.empty = "No achievement has been reported yet";
  } else {
    page.note = "Games service stand-in: achievements are kept on this machine only";
    page.empty = "Sign in to the games service to see achievements";
  }
  m_View.Show(std::move(page), nullptr);
}

void StandInGamesService::Update() {
  // Queued answers run before the view's update, so a view opened by one of them is already
  // updated in this pass.
  m_Queue.Run();
  m_View.Update();
}

// The notice is logged once, but each call gets its callback. The second callback is ignored.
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
  // The cancellation is used up by one login, so the next goes through. A cancelled login keeps an
  // earlier one with its permissions, and the result can then be both cancelled and logged in.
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
  // Without friends the answer has no "to" at all; friends A and B give "A,B".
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
  // The user id is kept even when no answer is given. The answer runs before this call returns,
  // unlike the queued ones above.
  if (!m_LoginAnswers || !answer) return;
  answer(User{m_UserId, m_Nickname}, "");
}

void StandInCommunityHub::SetAvailable(bool available) {
  if (available == m_Available) return;
  m_Available = available;
  // Raised on a real change only, after the member is set, and carries what IsAvailable() reports
  // rather than the argument.
  OnAvailabilityChanged.Raise(IsAvailable());
}

void StandInCommunityHub::SetNewActivity(bool news) {
  if (news == m_NewActivity) return;
  m_NewActivity = news;
  OnActivityChanged.Raise(news);
}

void StandInCommunityHub::ShowOverlay() {
  ++m_OverlaysShown;
  m_OverlayShowing = true;
  OverlayPage page;
  page.title = "Community hub";
  page.note = "Community hub stand-in: the hub's pages are the platform's own and are not shown here";
  if (!m_UserId.empty()) {
    page.rows.push_back({"Signed in as", m_Nickname.empty() ? m_UserId : m_Nickname});
    page.rows.push_back({"Hub user", m_UserId});
  }
  page.empty = "No player has signed in to the hub";
  // The view gets DismissOverlay as its callback, so closing from there and from code share one
  // path and one count.
  m_Overlay.Show(std::move(page), [this] { DismissOverlay(); });
}

void StandInCommunityHub::DismissOverlay() {
  if (!m_OverlayShowing) return;
  // Cleared before Hide, so a nested call stops at the check above and a dismissal is counted once
  // per showing.
  m_OverlayShowing = false;
  ++m_OverlaysDismissed;
  m_Overlay.Hide();
}

}  // namespace platform
