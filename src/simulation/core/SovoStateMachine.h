#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "simulation/core/SovoArgText.h"
#include "simulation/core/SovoDebug.h"

namespace AILib {

// The one state-machine pattern of the game: state objects keyed by the members of the enumeration T, a
// current and a previous state, and a guard that a state must have run at least one Update before it may
// be left. A change asked for from inside a state's EnterState or ExitState therefore fails, while one asked
// for from its UpdateState passes.
template <class T>
class SovoStateMachine {
 public:
  class SovoState {
   public:
    SovoState() = default;
    SovoState(SovoStateMachine* stateMachine, T stateName) : mStateName(stateName), m_Fsm(stateMachine) {}
    virtual ~SovoState() = default;

    virtual void EnterState() {}
    virtual void UpdateState() {}
    virtual void ExitState() {}

    T mStateName{};
    SovoStateMachine* m_Fsm = nullptr;
  };

  SovoStateMachine() = default;
  SovoStateMachine(const SovoStateMachine&) = delete;
  SovoStateMachine& operator=(const SovoStateMachine&) = delete;
  virtual ~SovoStateMachine() = default;

  // Binds the state to this machine under the key. A key added twice, or a missing state, throws.
  void AddState(T stateName, std::shared_ptr<SovoState> state) {
    if (!state) throw std::invalid_argument("SovoStateMachine::AddState: state is null");
    state->mStateName = stateName;
    state->m_Fsm = this;
    if (!m_stateList.emplace(stateName, std::move(state)).second)
      throw std::invalid_argument("SovoStateMachine::AddState: duplicate key " + SovoArgText(stateName));
  }

  SovoState* GetState(T stateName) const {
    auto found = m_stateList.find(stateName);
    return found == m_stateList.end() ? nullptr : found->second.get();
  }
  SovoState* operator[](T stateName) const { return GetState(stateName); }

  void ChangeState(T newStateName) {
    if (!m_CurStateUpdated && m_CurState) {
      SovoDebug::Fail("state " + SovoArgText(m_CurState->mStateName) +
                      " should be updated before change to " + SovoArgText(newStateName));
    }
    auto found = m_stateList.find(newStateName);
    if (found == m_stateList.end()) SovoDebug::Fail("state should exist: " + SovoArgText(newStateName));
    SovoState* next = found->second.get();
    if (!next) SovoDebug::Fail("state should not be null: " + SovoArgText(newStateName));
    m_CurStateUpdated = false;
    if (m_CurState) m_CurState->ExitState();
    m_PreState = m_CurState;
    m_CurState = next;
    next->EnterState();
  }

  virtual void Update() {
    if (!m_CurState) return;
    m_CurStateUpdated = true;
    m_CurState->UpdateState();
  }

  SovoState* CurState() const { return m_CurState; }
  void SetCurState(SovoState* state) { m_CurState = state; }
  SovoState* PreState() const { return m_PreState; }
  void SetPreState(SovoState* state) { m_PreState = state; }
  bool CurStateUpdated() const { return m_CurStateUpdated; }

 private:
  std::unordered_map<T, std::shared_ptr<SovoState>> m_stateList;
  bool m_CurStateUpdated = false;
  SovoState* m_CurState = nullptr;
  SovoState* m_PreState = nullptr;
};

}  // namespace AILib
