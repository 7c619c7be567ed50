#pragma once

#include <cstdint>
#include <vector>

// The registrations of water and power generators and the houses they supply. Which house a generator
// supplies comes from the economy library's buff table, so the registrations keep nothing; the tables stay
// for the scene start to empty.
class PathBuffManager {
 public:
  static PathBuffManager& Instance();

  void AddGenerator(int32_t uid) { (void)uid; }
  void RemoveGenerator(int32_t uid) { (void)uid; }
  void AddReceiver(int32_t uid) { (void)uid; }
  void RemoveReceiver(int32_t uid) { (void)uid; }
  void RefreshReceiver(int32_t pathType) { (void)pathType; }
  void ReplaceGeneratorUId(int32_t oldUid, int32_t newUid) { (void)oldUid, (void)newUid; }
  void Reset() {
    m_Generators.clear();
    m_Receivers.clear();
  }

 private:
  std::vector<int32_t> m_Generators;
  std::vector<int32_t> m_Receivers;
};
