#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "simulation/math/SovoFloat.h"

class MonsterInfo;

// The record behind one node of the campaign map: the section it stands for (the area for the event
// node) and the enemies the level details last listed for it. Records are kept one a section for the
// whole run, so the selection and the level list may hold them after the map is gone.
class PveMapNode {
 public:
  static PveMapNode* ForSection(int32_t sid);

  // The enemies of one level file, in file order, as defenders of the level.
  static void ParseJsonMonstersFromTxt(const std::string& levelId, const std::string& txt,
                                       std::vector<std::shared_ptr<MonsterInfo>>& neoList);
  // A JSON array of numbers written as texts, as fixed-point values; a malformed array throws.
  static std::vector<AILib::SovoFloat> GetMonsterCoefs(const std::string& coefJson);

  std::vector<std::shared_ptr<MonsterInfo>>& MonsterInfos() { return m_MonsterInfos; }
  void SetMonsterInfos(std::vector<std::shared_ptr<MonsterInfo>> infos) { m_MonsterInfos = std::move(infos); }

  int32_t Sid = 0;

 private:
  std::vector<std::shared_ptr<MonsterInfo>> m_MonsterInfos;
};
