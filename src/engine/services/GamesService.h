#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Service.h"

namespace engine {

struct GamesAchievement {
  std::string id;
  int steps = 0;  // of an incremental achievement
  bool hidden = false;
  double percentCompleted = 0;
  bool completed = false;
};

// The platform games service: the signed-in player and the service's own achievements. Completion
// callbacks arrive from Services::Update, on the main thread.
class GamesService : public Service {
 public:
  // 0 when the platform's services are installed and usable; another code says why not.
  virtual int ServicesAvailability() const = 0;
  virtual bool HasLocalUser() const = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual std::string UserId() const = 0;
  virtual std::string UserName() const = 0;
  // The signed-in player's picture as a picture file's bytes (SVG, PNG or JPEG); empty when there is none.
  virtual std::string UserPicture() const { return {}; }
  virtual void Authenticate(std::function<void(bool success)> onDone) = 0;
  virtual void SignOut() = 0;
  // Makes this service the platform's sign-in provider for the game.
  virtual void Activate() = 0;
  virtual void LoadAchievements(std::function<void(std::vector<GamesAchievement>)> onLoaded) = 0;
  virtual void ReportProgress(std::string_view achievementId, double percent,
                              std::function<void(bool success)> onDone) = 0;
  // Counts steps towards an incremental achievement.
  virtual void IncrementAchievement(std::string_view achievementId, int steps,
                                    std::function<void(bool success)> onDone) = 0;
  // The service's own achievements view.
  virtual void ShowAchievements() = 0;
};

}  // namespace engine
