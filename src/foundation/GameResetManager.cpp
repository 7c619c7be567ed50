/*
 * Holds raw pointers to the live data managers, which join in their base constructor and leave in
 * their base destructor, and calls Reset along the list in joining order.
 */
#include "foundation/GameResetManager.h"

#include <algorithm>

#include "foundation/Singletons.h"

namespace {

// Built on first use, so a manager constructed during static initialisation elsewhere already
// finds a list to join.
std::vector<DataManagerBase*>& List() {
  static std::vector<DataManagerBase*> list;
  return list;
}

}  // namespace

void GameResetManager::AddToClearList(DataManagerBase* manager) {
  auto& list = List();
  if (manager != nullptr && std::find(list.begin(), list.end(), manager) == list.end())
    list.push_back(manager);
}

void GameResetManager::RemoveFromClearList(DataManagerBase* manager) {
  auto& list = List();
  list.erase(std::remove(list.begin(), list.end(), manager), list.end());
}

void GameResetManager::ClearData() {
  // A Reset may make another data manager: walk by index over a list that can grow.
  auto& list = List();
  for (size_t i = 0; i < list.size(); ++i)
    list[i]->Reset();
}

const std::vector<DataManagerBase*>& GameResetManager::ClearList() {
  return List();
}

DataManagerBase::~DataManagerBase() {
  GameResetManager::RemoveFromClearList(this);
}
