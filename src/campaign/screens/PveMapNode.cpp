/*
 * Keeps one record per id for the whole run and turns level texts into enemy lists and
 * coefficients.
 */
#include "campaign/screens/PveMapNode.h"

#include <deque>

#include "battle/host/data/PVELevel.h"
#include "campaign/CampaignCells.h"
#include "collection/model/MonsterInfo.h"
#include "foundation/DebugUtils.h"
#include "simulation/level/LEData.h"

// Searches the records in turn and adds one on the first request for an id, so the result is never
// null and equal ids give the same pointer.
PveMapNode* PveMapNode::ForSection(int32_t sid) {
  // A deque keeps the records where they are as more are added.
  static std::deque<PveMapNode> s_Nodes;
  for (PveMapNode& node : s_Nodes)
    if (node.Sid == sid) return &node;
  PveMapNode& made = s_Nodes.emplace_back();
  made.Sid = sid;
  return &made;
}

void PveMapNode::ParseJsonMonstersFromTxt(const std::string& levelId, const std::string& txt,
                                          std::vector<std::shared_ptr<MonsterInfo>>& neoList) {
  // Cleared before parsing, so a level without monster records also leaves the list empty.
  neoList.clear();
  try {
    PVELevel level;
    level.LoadLevelDataFromJson_MonsterOnly(txt);
    const auto* records = level.GetLEDataList<AILib::LEData_Monster>();
    if (!records) return;
    for (const auto& record : *records) {
      const auto& monster = static_cast<const AILib::LEData_Monster&>(*record);
      neoList.push_back(std::make_shared<MonsterInfo>(monster.m_MonsterId, monster.m_Level, monster.m_Star,
                                                      monster.m_Icon, monster.m_DropID, levelId, true));
    }
  } catch (const std::exception& error) {
    // A level file that is missing has no enemies to show.
    DebugUtils::Log("Level " + levelId + " has no monster list: " + error.what());
    // The failure may come after some enemies were added, so the partial list is dropped and the
    // caller gets an empty one.
    neoList.clear();
  }
}

std::vector<AILib::SovoFloat> PveMapNode::GetMonsterCoefs(const std::string& coefJson) {
  std::vector<AILib::SovoFloat> coefs;
  for (const float coef : campaigncells::MonsterCoefs(coefJson))
    coefs.emplace_back(coef);
  return coefs;
}
