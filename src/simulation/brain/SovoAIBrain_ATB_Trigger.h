/*
 * Moves scripted level records from waiting to done by way of two battle states. The waiting state
 * tests the records, shifts those that fired to a ready list and switches to the second state,
 * which queues a battle callback. The callback acts on the ready list, and the next update clears
 * that list and returns to waiting. Subclasses supply the condition and the action, and an
 * intermediate template offers a shared area condition. Both lists stay null until their first
 * record is added, so code reading them must accept null.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "simulation/battle/SovoATBManager.h"
#include "simulation/battle/SovoConstants.h"
#include "simulation/brain/SovoAIBrain_ATB.h"
#include "simulation/brain/SovoAIDatabase.h"
#include "simulation/brain/SovoTriggerData.h"
#include "simulation/core/SovoContext.h"
#include "simulation/math/SovoCell.h"
#include "simulation/state/SovoAIState.h"
#include "simulation/task/SovoAITask.h"

namespace AILib {

// An invisible battle unit scripting its level: it polls its waiting records in every running battle tick,
// and acts on those that fired inside a battle callback. Each record fires once; the unit stays.
template <class T>
class SovoAIBrain_ATB_Trigger : public SovoAIBrain_ATB {
 public:
  using Record = std::shared_ptr<T>;
  using RecordList = std::vector<Record>;

  SovoAIBrain_ATB_Trigger(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                          std::shared_ptr<CInputParam> param, std::shared_ptr<CSpawningInfo> spawningInfo)
      : SovoAIBrain_ATB(context, std::move(stateSteps), std::move(param), std::move(spawningInfo)) {}

  void AddTriggerData(Record record) {
    if (!m_ListToTrigger) m_ListToTrigger = std::make_shared<RecordList>();
    m_ListToTrigger->push_back(std::move(record));
  }
  void AddReadyData(Record record) {
    if (!m_ListReady) m_ListReady = std::make_shared<RecordList>();
    m_ListReady->push_back(std::move(record));
  }
  const RecordList* ListToTrigger() const { return m_ListToTrigger.get(); }
  const RecordList* ListReady() const { return m_ListReady.get(); }

  virtual void TriggerActionInATBCallback(const RecordList* list) = 0;
  virtual bool ShouldTrigger(SovoAIBrain*& whoTriggered, T& record) = 0;

 protected:
  class ATBState_Trigger_Waiting : public ATBState_Base {
   public:
    ATBState_Trigger_Waiting(ATBStateMachine* machine, SovoAIBrain_ATB_Trigger& trigger)
        : ATBState_Base(machine, eATBState::Trigger_Waiting, trigger), m_Trigger(trigger) {}
    // Looks at the list only while this state is active, so records cannot fire while an earlier
    // batch awaits its callback.
    void UpdateState() override {
      ATBState_Base::UpdateState();
      RecordList* waiting = m_Trigger.m_ListToTrigger.get();
      if (!waiting || waiting->empty()) return;
      // From the last record to the first: records firing together are acted on in reverse order.
      for (size_t index = waiting->size(); index-- > 0;) {
        // Holding a copy of the shared pointer keeps the record alive after its slot is erased.
        Record record = (*waiting)[index];
        SovoAIBrain* who = nullptr;
        if (!m_Trigger.ShouldTrigger(who, *record)) continue;
        record->m_WhoTriggered = who;
        m_Trigger.AddReadyData(record);
        // Erasing shifts only later entries, which the backward walk has already visited. With A,
        // B, C where A and C fire, C goes first, B stays and A follows: ready holds C, A and
        // waiting holds B.
        waiting->erase(waiting->begin() + static_cast<std::ptrdiff_t>(index));
      }
      if (m_Trigger.m_ListReady && !m_Trigger.m_ListReady->empty())
        m_Trigger.ATBFSM().ChangeState(eATBState::Trigger_Die);
    }

   private:
    SovoAIBrain_ATB_Trigger& m_Trigger;
  };

  class ATBState_Trigger_Die : public ATBState_Base {
   public:
    ATBState_Trigger_Die(ATBStateMachine* machine, SovoAIBrain_ATB_Trigger& trigger)
        : ATBState_Base(machine, eATBState::Trigger_Die, trigger), m_Trigger(trigger) {}
    void EnterState() override {
      // The state object is reused for later batches. A flag left true from the last one would end
      // this state and clear the ready list before the new callback had run.
      m_CallBack = false;
      // The action captures this state by raw pointer, so the trigger and its states must still
      // exist when the callback runs.
      Context().SovoATBManagerInstance().PushATBCallback({MakeAction([this] { CallBack(); }), 0});
    }
    void UpdateState() override {
      ATBState_Base::UpdateState();
      // Holds the state until the callback has acted; leaving sooner would empty the list it is
      // about to read.
      if (!m_CallBack) return;
      m_Trigger.ATBFSM().ChangeState(eATBState::Trigger_Waiting);
      // Without this, the waiting state would find the old records still ready after its next poll
      // and act on them again.
      if (m_Trigger.m_ListReady) m_Trigger.m_ListReady->clear();
    }
    void CallBack() {
      m_Trigger.TriggerActionInATBCallback(m_Trigger.m_ListReady.get());
      m_CallBack = true;
    }

   private:
    SovoAIBrain_ATB_Trigger& m_Trigger;
    bool m_CallBack = false;
  };

  void ConstructFSM() override {
    SovoAIStateMachine& fsm = *m_FSM;
    fsm.AddState(eSovoAIState::Init, std::make_shared<SovoAIState_Init>(*this, fsm, eSovoAIState::Init));
    fsm.AddState(eSovoAIState::Idle, std::make_shared<SovoAIState_Idle>(*this, fsm, eSovoAIState::Idle));
    fsm.AddState(eSovoAIState::Destroyed,
                 std::make_shared<SovoAIState_Destroyed>(*this, fsm, eSovoAIState::Destroyed));
  }
  // The unit has no work of its own outside its battle states, so it is handed an idle task
  // whenever it asks.
  SovoAITaskPtr PickupATask() override {
    return std::make_shared<SovoAITask_Idle>(*this, eTaskSource::FromLocalBrain);
  }
  void ConstructATBFSM() override {
    m_ATBStateMachine.AddState(eATBState::Trigger_Waiting,
                               std::make_shared<ATBState_Trigger_Waiting>(&m_ATBStateMachine, *this));
    m_ATBStateMachine.AddState(eATBState::Trigger_Die,
                               std::make_shared<ATBState_Trigger_Die>(&m_ATBStateMachine, *this));
    // Both states must be registered before the machine is started in the waiting one.
    m_ATBStateMachine.ChangeState(eATBState::Trigger_Waiting);
  }

  // Records not yet fired; entries leave when their condition holds.
  std::shared_ptr<RecordList> m_ListToTrigger;
  // Records that fired, kept from the poll until the update after their callback.
  std::shared_ptr<RecordList> m_ListReady;
};

// A trigger whose condition is attacking monsters inside a rectangle centred on it (battle grid, borders
// included): any one of them, or every living one.
template <class T>
class SovoAIBrain_ATB_TriggerArea : public SovoAIBrain_ATB_Trigger<T> {
 public:
  // Turns the spawn position and size into two battle-grid corners, fixed from then on.
  // spawningInfo is copied to the base rather than moved because the body still reads it, and it
  // must not be null.
  SovoAIBrain_ATB_TriggerArea(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                              std::shared_ptr<CInputParam> param, std::shared_ptr<CSpawningInfo> spawningInfo)
      : SovoAIBrain_ATB_Trigger<T>(context, std::move(stateSteps), std::move(param), spawningInfo) {
    const SpawningInfo& info = spawningInfo->m_SpawningInfo;
    // Sizes are in hundredths, and Abs lets a negative size cover the same area. With m_SizeX 600
    // and position.x 10, half is 3 and the side runs from 7 to 13 before conversion to the battle
    // grid.
    const SovoFloat halfX = SovoFloat::Abs(SovoWhole(info.m_SizeX) / 100.0f) / 2.0f;
    const SovoFloat halfZ = SovoFloat::Abs(SovoWhole(info.m_SizeZ) / 100.0f) / 2.0f;
    const SovoVector2 position = info.m_Position;
    m_CornerLeftBottom = SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(
        SovoVector2(position.x - halfX, position.z - halfZ));
    m_CornerRightTop = SovoConstants::ConvertFromCityGridSystemToBattleGridSystem(
        SovoVector2(position.x + halfX, position.z + halfZ));
  }

  void SetLEAreaTriggerType(LEAreaTriggerType type) { m_LEAreaTriggerType = type; }
  LEAreaTriggerType GetLEAreaTriggerType() const { return m_LEAreaTriggerType; }
  SovoVector2 CornerLeftBottom() const { return m_CornerLeftBottom; }
  SovoVector2 CornerRightTop() const { return m_CornerRightTop; }

  // Needs the left-bottom corner to be no greater than the right-top one on both axes; otherwise
  // no position would match.
  bool IsInTriggerArea(SovoVector2 battleGridPos) const {
    return battleGridPos.x >= m_CornerLeftBottom.x && battleGridPos.x <= m_CornerRightTop.x &&
           battleGridPos.z >= m_CornerLeftBottom.z && battleGridPos.z <= m_CornerRightTop.z;
  }

  // Both modes share one walk over living attacking monsters, and the record itself plays no part.
  bool ShouldTrigger(SovoAIBrain*& whoTriggered, T&) override {
    const bool any = m_LEAreaTriggerType == LEAreaTriggerType::Any;
    // Any starts false and needs one monster inside to turn true; the other mode starts true and
    // one monster outside turns it false.
    bool triggered = !any;
    SovoAIBrain* who = nullptr;
    int32_t count = 0;
    this->Context().SovoAIDatabaseInstance().IterateAliveBrain_AIType_Defense(
        eSovoAIType::ATBMonster, false, [&](SovoAIBrain& monster) {
          ++count;
          if (IsInTriggerArea(monster.BattleGridPosition())) {
            // In Any mode this is the first monster found inside, otherwise the last one visited
            // inside. It may be set even when the result is false, which the waiting state
            // ignores.
            who = &monster;
            if (any) {
              triggered = true;
              return eBrainHandlerReturnValue::Break;
            }
          } else if (!any) {
            triggered = false;
            return eBrainHandlerReturnValue::Break;
          }
          return eBrainHandlerReturnValue::Continue;
        });
    whoTriggered = who;
    // Without the count, the every-monster mode would fire on a field with no living attackers,
    // because nothing would have turned its result false.
    return triggered && count > 0;
  }

 protected:
  SovoVector2 m_CornerLeftBottom;
  SovoVector2 m_CornerRightTop;
  // Until SetLEAreaTriggerType is called, a single monster inside is enough.
  LEAreaTriggerType m_LEAreaTriggerType = LEAreaTriggerType::Any;
};

// --- the six kinds --------------------------------------------------------------------------------------

class SovoAIBrain_ATB_TriggerTime : public SovoAIBrain_ATB_Trigger<SovoTriggerData_WithSpawn_Time> {
 public:
  using SovoAIBrain_ATB_Trigger::SovoAIBrain_ATB_Trigger;
  void TriggerActionInATBCallback(const RecordList* list) override;
  bool ShouldTrigger(SovoAIBrain*& whoTriggered, SovoTriggerData_WithSpawn_Time& record) override;
};

// Fires when the deaths named by a record are complete, and can also tell other code whether a
// given monster's death matters to it.
class SovoAIBrain_ATB_TriggerDeathSpawn : public SovoAIBrain_ATB_Trigger<SovoTriggerData_WithSpawn_Death> {
 public:
  using SovoAIBrain_ATB_Trigger::SovoAIBrain_ATB_Trigger;
  void TriggerActionInATBCallback(const RecordList* list) override;
  bool ShouldTrigger(SovoAIBrain*& whoTriggered, SovoTriggerData_WithSpawn_Death& record) override;
  // Whether a waiting record, or one that fired and is being acted on, waits for this monster's death.
  bool WillTriggerSomething(int32_t pveMonsterId) const { return InList(ListToTrigger(), pveMonsterId); }
  // Stays true from the poll that fired the record until the ready list is cleared, so it still
  // holds while the callback is acting.
  bool IsTriggeringSomething(int32_t pveMonsterId) const { return InList(ListReady(), pveMonsterId); }
  static bool InList(const RecordList* list, int32_t pveMonsterId);
};

class SovoAIBrain_ATB_TriggerWallDestroy : public SovoAIBrain_ATB_Trigger<SovoTriggerData_WallDestroy> {
 public:
  using SovoAIBrain_ATB_Trigger::SovoAIBrain_ATB_Trigger;
  void TriggerActionInATBCallback(const RecordList* list) override;
  bool ShouldTrigger(SovoAIBrain*& whoTriggered, SovoTriggerData_WallDestroy& record) override;
};

// Adds only the spawning action; the area condition comes unchanged from the base.
class SovoAIBrain_ATB_TriggerArea_Spawn : public SovoAIBrain_ATB_TriggerArea<SovoTriggerData_WithSpawn> {
 public:
  using SovoAIBrain_ATB_TriggerArea::SovoAIBrain_ATB_TriggerArea;
  void TriggerActionInATBCallback(const RecordList* list) override;
};

// Fires either by the area condition or by a hit on a monster named in a waiting record, whichever
// is noticed first.
class SovoAIBrain_ATB_TriggerArea_WakeUp : public SovoAIBrain_ATB_TriggerArea<SovoTriggerData_WakeUp> {
 public:
  using SovoAIBrain_ATB_TriggerArea::SovoAIBrain_ATB_TriggerArea;
  void TriggerActionInATBCallback(const RecordList* list) override;
  // A hit sleeper of this trigger wakes the whole group at the next poll.
  bool ShouldTrigger(SovoAIBrain*& whoTriggered, SovoTriggerData_WakeUp& record) override;
  // Only remembers the attacker; the waking itself follows through the normal poll and callback.
  void OnDefenderMonsterBeingHit(SovoAIBrain* attacker, SovoAIBrain* victim);
  SovoAIBrain* Attacker() const { return m_Attacker; }

 private:
  // Not owned. It stays set after the first matching hit, so each record still waiting passes its
  // next test; a later matching hit replaces it.
  SovoAIBrain* m_Attacker = nullptr;
};

// Supplies its own single record, so it works without AddTriggerData being called from outside.
class SovoAIBrain_ATB_TriggerArea_EndGame : public SovoAIBrain_ATB_TriggerArea<SovoTriggerData> {
 public:
  SovoAIBrain_ATB_TriggerArea_EndGame(SovoContext& context, SovoAIStateStepFilePtr stateSteps,
                                      std::shared_ptr<CInputParam> param,
                                      std::shared_ptr<CSpawningInfo> spawningInfo);
  void TriggerActionInATBCallback(const RecordList* list) override;
  void NextLevelName(std::string name) { m_NextLevelName = std::move(name); }
  const std::string& GetNextLevelName() const { return m_NextLevelName; }

 private:
  std::string m_NextLevelName;
};

}  // namespace AILib
