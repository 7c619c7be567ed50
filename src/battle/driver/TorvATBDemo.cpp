/*
 * Builds the battle's state machine and drives it, together with the network engine, once per
 * frame. The states share the driver's team lists, ready flag and reset counter through their
 * pointer to it. Outside callers steer it through DataIsReady, which lets the first state go, and
 * through the spawn callbacks, which ask the running battle for a rebuild.
 */
#include "battle/driver/TorvATBDemo.h"

#include "battle/agents/SovoAILibOstraAgent.h"
#include "battle/control/ATBMonsterInfo.h"
#include "net/transport/NetworkEngine.h"

TorvATBDemo::TorvATBDemo() = default;

TorvATBDemo::~TorvATBDemo() = default;

void TorvATBDemo::OnCreate() {
  MonoSingleton<TorvATBDemo>::OnCreate();
  InitFSM();
}

void TorvATBDemo::InitFSM() {
  m_FSM = std::make_unique<FSM>();
  using S = eTorvDemoGameState;
  m_FSM->AddState(S::WaitingForData,
                  std::make_shared<State_WaitingForData>(*m_FSM, S::WaitingForData, *this));
  m_FSM->AddState(S::LoadWorld, std::make_shared<State_LoadWorld>(*m_FSM, S::LoadWorld, *this));
  m_FSM->AddState(S::SpawnMonsters, std::make_shared<State_SpawnMonsters>(*m_FSM, S::SpawnMonsters, *this));
  m_FSM->AddState(S::InGame, std::make_shared<State_InGame>(*m_FSM, S::InGame, *this));
  m_FSM->AddState(S::GameResult, std::make_shared<State_GameResult>(*m_FSM, S::GameResult, *this));
  m_FSM->AddState(S::NextLevel, std::make_shared<State_NextLevel>(*m_FSM, S::NextLevel, *this));
  // Comes last, once every state it can lead to is registered.
  m_FSM->ChangeState(S::WaitingForData);
}

void TorvATBDemo::OnFrame() {
  m_FSM->Update();
  NetworkEngine::instance().Update();
}

void TorvATBDemo::DataIsReady() {
  if (GetCurState() != eTorvDemoGameState::WaitingForData) return;
  m_DataReady = true;
  // A state that has run may be left at once; one that has not leaves on its first update.
  if (m_FSM->CurStateUpdated()) m_FSM->ChangeState(eTorvDemoGameState::LoadWorld);
}

TorvATBDemo::eTorvDemoGameState TorvATBDemo::GetCurState() const {
  // Answers None before InitFSM has run, so callers may ask at any time.
  if (!m_FSM || !m_FSM->CurState()) return eTorvDemoGameState::None;
  return m_FSM->CurState()->mStateName;
}

void TorvATBDemo::AddMonsterCallBack() {
  // The value 1 means a rebuild on the next InGame update. Requests in other states are dropped;
  // entering InGame initialises the battle manager anyway.
  if (GetCurState() == eTorvDemoGameState::InGame) m_NeedReset = 1;
}

void TorvATBDemo::AddWallCallBack() {
  if (GetCurState() == eTorvDemoGameState::InGame) m_NeedReset = 1;
}

void TorvATBDemo::State_WaitingForData::UpdateState() {
  if (m_Demo->m_DataReady) m_Fsm->ChangeState(eTorvDemoGameState::LoadWorld);
}

TORV_COMPONENT(TorvATBDemo);
