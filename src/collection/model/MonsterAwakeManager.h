#pragma once

#include <memory>

#include "foundation/Singletons.h"

class MonsterInfo;

// The monster the awaken screen shows; the screen sets it.
class MonsterAwakeManager : public ManagerBase<MonsterAwakeManager> {
 public:
  void Clear() override {}

  std::shared_ptr<MonsterInfo> m_CurMonsterInfo;
};
