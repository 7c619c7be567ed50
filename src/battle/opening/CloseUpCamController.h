#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "foundation/Singletons.h"
#include "protocol/battle/EventCommands.h"
#include "protocol/battle/PveCommands.h"
#include "simulation/facade/SovoFacadeRecords.h"

class CloseUpRoot;

// Plays the opening close-up of a battle, a short camera flight over both teams, lets the player skip it with
// a tap and tells the battle manager when it is over. It also hands a campaign result over once the server
// has taken it: the analytics of the battle's end, the campaign state and the result screen.
class CloseUpCamController : public ManagerBase<CloseUpCamController> {
 public:
  // Close-up templates are looked up by this folder and the close-up's name.
  static constexpr const char* kCinematicFolder = "Prefabs/Cinematic/";
  // The close-up that rebuilds its paths around the monsters where they stand.
  static constexpr const char* kDefaultCloseUp = "CloseUpRoot";

  static CloseUpCamController& instance() { return *getInst(); }

  // Loads and starts the close-up of that name; false when there is no playable close-up of that name,
  // which is logged: the battle then opens without one.
  bool Init(const std::string& name, bool bIsSubLv);
  // Every frame from the scene camera controller: a press skips a close-up that may be skipped.
  void OnUpdate();
  void OnCamAnimaEnd();
  void Clear() override {}

  void HandlePveResult(const TorvProtocol::R_PveResult& request);
  void HandlePveResult(const TorvProtocol::R_EventPveResult& request);
  // Reads the simulation's result, reports it and opens the result screen with the reply that came (the one
  // of the level's kind; the result screen shows no rewards without it).
  void OnCompletResult(bool IsEvent, const TorvProtocol::R_PveResult* pveReply = nullptr,
                       const TorvProtocol::R_EventPveResult* eventReply = nullptr);

  bool IsPlaying() const;
  bool IsSubLevel() const { return m_bIsSubLv; }
  CloseUpRoot* Root() const;

  // Called once when the close-up ends, then dropped; the battle manager sets it right after Init, which
  // drops one left from an earlier close-up.
  std::function<void()> OnCloseUpFinish;
  // The level ids of the last PvE and event-level result commands whose replies were handed over (the
  // commands themselves stay with the network engine).
  std::optional<std::string> CurPveRequest;
  std::optional<std::string> CurEventResult;

  // --- the result's texts ---
  // "id:count | " for each drop.
  static std::string DropsText(const std::vector<AILib::DropItemInfo>& drops);
  // The stars earned before, each kept once earned, or this battle's.
  static std::array<int, 3> MergeStars(const std::array<int, 3>& before, const AILib::StarConditions& now);
  static std::string StarsText(const std::array<int, 3>& stars);

 private:
  engine::Ref<CloseUpRoot> m_closeUpRoot;
  bool m_bIsSubLv = false;
};
