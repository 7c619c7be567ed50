#pragma once

#include <vector>

class DataManagerBase;

// The list of data managers that hold per-account state; clearing it resets every one, in the order they
// joined.
class GameResetManager {
 public:
  // A manager already on the list is not added again.
  static void AddToClearList(DataManagerBase* manager);
  static void RemoveFromClearList(DataManagerBase* manager);
  static void ClearData();
  static const std::vector<DataManagerBase*>& ClearList();
};
