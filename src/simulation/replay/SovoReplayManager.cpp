/*
 * Turns the facade calls of one context into a token text and plays such a text back. While
 * recording, BeginRecord writes an operation's number and result key, the matching Record_ method
 * appends the arguments, and EndRecord closes the bracket; ticks are counted and written as one
 * run. In playback, ConstructReplay loads a text and UpdateReplay then takes one record, or one
 * tick of a run, per call, checks the key and calls the same facade operation through
 * CallInterface. The text carries no field names, so a Record_ method and its Replay_ counterpart
 * must handle the same values in the same order.
 */
#include "simulation/replay/SovoReplayManager.h"

#include <cmath>

#include "simulation/battle/SovoAIFlowManager.h"
#include "simulation/brain/SovoAIEnums.h"
#include "simulation/core/SovoContext.h"
#include "simulation/core/SovoDebug.h"
#include "simulation/facade/SovoAILibInterface.h"

namespace AILib {

namespace {

// The tokens of one trainer card, and of the lab entries and coefficients that close a spawning record.
constexpr size_t kTokensPerCard = 15;
// Nine is three lab entries of two tokens each plus three coefficients; the fifteen above is six
// card fields plus three stats of three tokens each. Both numbers must follow any change to
// RecordSpawningInfo, since the card count check in ReplaySpawningInfo is computed from them.
constexpr size_t kTokensAfterCards = 9;

// Clears the flag however the re-invoked operation ends.
class CallingGuard {
 public:
  // Remembers the earlier value instead of assuming false, so a guard inside another one leaves
  // the flag set for the outer call.
  explicit CallingGuard(bool& flag) : m_Flag(flag), m_Before(flag) { m_Flag = true; }
  ~CallingGuard() { m_Flag = m_Before; }
  CallingGuard(const CallingGuard&) = delete;
  CallingGuard& operator=(const CallingGuard&) = delete;

 private:
  bool& m_Flag;
  bool m_Before;
};

}  // namespace

// The same value serves both sides: it is written into the records and compared with them again
// during playback.
int64_t SovoReplayManager::ResultKey() const {
  return m_Context.SovoAIFlowManagerInstance().ResultKey();
}

// Starting again while a recording runs replaces its stream and drops the old text. The tick count
// is cleared too, so that a run left pending there cannot leak into the new text.
void SovoReplayManager::ConstructRecord() {
  m_RecordStream.emplace();
  m_UpdateAICount = 0;
  m_Recording = false;
}

// Throws the text away without completing it. Afterwards IsRecording is false, so BeginRecord,
// EndRecord and the Record_ methods do nothing; calling this with no recording is harmless.
void SovoReplayManager::DestructRecord() {
  if (m_RecordStream) m_RecordStream->Close();
  m_RecordStream.reset();
  m_UpdateAICount = 0;
  m_Recording = false;
}

// Closes a text. A pending run already has its number and key in the text and lacks only its
// count, so the count must come before the end record: with 5 pending ticks and key 77 the tokens
// added are 5, 17 and 77.
void SovoReplayManager::Complete(SovoWriteStream& stream, uint32_t pendingTicks, int64_t resultKey) {
  if (pendingTicks != 0) stream.WriteUInt(pendingTicks);
  stream.WriteInt(static_cast<int32_t>(ReplayFunction::EndOfGame));
  stream.WriteLong(resultKey);
}

// Completes a copy, so the recording can go on. Completing the live stream here would put an end
// record in the middle of the text and write the pending count twice.
std::string SovoReplayManager::RetrieveRecorded() const {
  if (!m_RecordStream) return {};
  SovoWriteStream copy(*m_RecordStream);
  Complete(copy, m_UpdateAICount, ResultKey());
  return copy.Result();
}

std::string SovoReplayManager::EndRecordAndRetrieve() {
  if (!m_RecordStream) return {};
  Complete(*m_RecordStream, m_UpdateAICount, ResultKey());
  // Copied out first, because DestructRecord empties the buffer that Result refers to.
  std::string text = m_RecordStream->Result();
  DestructRecord();
  return text;
}

// Needs a running recording, as the stream is used without asking; BeginRecord makes sure of that
// before it calls this.
void SovoReplayManager::RecordResultKey() {
  m_RecordStream->WriteLong(ResultKey());
}

// Opens a record, or lengthens the current run of ticks. Three ticks followed by a surrender give
// 4, the key at the first tick, 3, then 19 and the key at the surrender.
void SovoReplayManager::BeginRecord(ReplayFunction function) {
  if (!IsRecording()) return;
  // Records do not nest: an operation that begins a record before the previous one has ended fails
  // here.
  SovoDebug::Assert(!m_Recording, "Begin Record Twice");
  m_Recording = true;
  if (function != ReplayFunction::UpdateAI) {
    // Any other operation ends the run. Its count has to be written before the new number, because
    // Replay_UpdateAI reads it directly after the run's key.
    if (m_UpdateAICount != 0) {
      m_RecordStream->WriteUInt(m_UpdateAICount);
      m_UpdateAICount = 0;
    }
    m_RecordStream->WriteInt(static_cast<int32_t>(function));
    RecordResultKey();
    return;
  }
  // Only the first tick of a run writes the number and a key. Keys of later ticks are not kept, so
  // a difference that arises inside a run shows up at the next record.
  if (m_UpdateAICount == 0) {
    m_RecordStream->WriteInt(static_cast<int32_t>(ReplayFunction::UpdateAI));
    RecordResultKey();
  }
  ++m_UpdateAICount;
}

// Writes nothing; it only allows the next BeginRecord. The recording must have been running since
// the matching BeginRecord, otherwise the flag is not set and the assertion fails.
void SovoReplayManager::EndRecord() {
  if (!IsRecording()) return;
  SovoDebug::Assert(m_Recording, "Must Be Recording");
  m_Recording = false;
}

// Has to belong to the first record of a text, since ConstructReplay accepts only a text whose
// first token is the number of Init.
void SovoReplayManager::Record_Init(int32_t gameType, uint32_t randomSeed, bool tutorial) {
  if (!IsRecording()) return;
  m_RecordStream->WriteInt(gameType);
  m_RecordStream->WriteUInt(randomSeed);
  m_RecordStream->WriteBool(tutorial);
}

void SovoReplayManager::Record_CreateAI(const SpawningInfo& info) {
  if (IsRecording()) RecordSpawningInfo(info);
}

void SovoReplayManager::Record_DeleteAI(int32_t brainId) {
  if (IsRecording()) m_RecordStream->WriteInt(brainId);
}

// Makes four tokens, because the spot is written as its x and then its z.
void SovoReplayManager::Record_InputATBForInterludeActor(int32_t actionId, int32_t targetId,
                                                         SovoVector2 battleGridSpot) {
  if (!IsRecording()) return;
  m_RecordStream->WriteInt(actionId);
  m_RecordStream->WriteInt(targetId);
  m_RecordStream->WriteSovoVector2(battleGridSpot);
}

void SovoReplayManager::Record_CreateRoad(const RoadSpawningInfo& info) {
  if (!IsRecording()) return;
  SovoWriteStream& out = *m_RecordStream;
  out.WriteInt(info.m_Uid);
  out.WriteInt(info.m_Level);
  out.WriteInt(info.m_PosX);
  out.WriteInt(info.m_PosZ);
  out.WriteInt(info.m_SizeX);
  out.WriteInt(info.m_SizeZ);
  out.WriteString(info.m_Flag);
}

// The position is fixed-point here, unlike the integer position of Record_CreateRoad, so it goes
// out as raw values and Replay_RemoveRoad must read it with ReadSovoFloat.
void SovoReplayManager::Record_RemoveRoad(SovoFloat posX, SovoFloat posZ, int32_t sizeX, int32_t sizeZ) {
  if (!IsRecording()) return;
  m_RecordStream->WriteSovoFloat(posX);
  m_RecordStream->WriteSovoFloat(posZ);
  m_RecordStream->WriteInt(sizeX);
  m_RecordStream->WriteInt(sizeZ);
}

void SovoReplayManager::Record_SetAIDriven(int32_t brainId, bool aiDriven) {
  if (!IsRecording()) return;
  m_RecordStream->WriteInt(brainId);
  m_RecordStream->WriteBool(aiDriven);
}

void SovoReplayManager::Record_LoadLevel(int32_t gameMode, const std::string& levelId,
                                         bool switchDefAtkPosition) {
  if (!IsRecording()) return;
  m_RecordStream->WriteInt(gameMode);
  m_RecordStream->WriteString(levelId);
  m_RecordStream->WriteBool(switchDefAtkPosition);
}

void SovoReplayManager::Record_GiveRespawnYesNoResult(bool respawn) {
  if (IsRecording()) m_RecordStream->WriteBool(respawn);
}

// Flattens the whole structure into tokens for ReplaySpawningInfo. m_DropID and m_LEData are not
// written; playback gives them fixed values. Needs a running recording, which Record_CreateAI
// checks.
void SovoReplayManager::RecordSpawningInfo(const SpawningInfo& info) {
  SovoWriteStream& out = *m_RecordStream;
  out.WriteSovoVector2(info.m_Position);
  out.WriteSovoVector2(info.m_Direction);
  out.WriteInt(AITypeBits(info.m_TypeAI));
  out.WriteInt(info.m_IdAI);
  out.WriteInt(info.m_Level);
  out.WriteInt(info.m_Stars);
  out.WriteInt(info.m_BrainId);
  out.WriteBool(info.m_IsMine);
  out.WriteBool(info.m_IsDefense);
  out.WriteSovoFloat(info.m_InitialActionReadinessPoint);
  // Ten integers whose order in this list is their order in the text. The reader takes them one by
  // one, so a change of order or number here needs the same change there.
  for (int32_t value : {info.m_Ori, info.m_RNum, info.m_SizeX, info.m_SizeZ, info.m_SkillOneLvl,
                        info.m_SkillTwoLvl, info.m_PassiveSkillLvl, info.m_UIdOutsideWorld,
                        info.m_AwakenLevel, static_cast<int32_t>(info.m_SleepState)}) {
    out.WriteInt(value);
  }
  // A null card list is written like an empty one, as a count of 0, so the difference between the
  // two is lost in the text.
  const std::vector<TCSpawningInfo::TCInfo> none;
  const std::vector<TCSpawningInfo::TCInfo>& cards = info.m_TCInfo ? info.m_TCInfo->TCInfos : none;
  out.WriteInt(static_cast<int32_t>(cards.size()));
  for (const TCSpawningInfo::TCInfo& card : cards) {
    out.WriteInt(card.Id);
    out.WriteInt(card.PassiveSkillId);
    out.WriteInt(card.PassiveSkillLv);
    out.WriteBool(card.PassiveSkillEnabled);
    out.WriteInt(card.Star);
    out.WriteInt(card.Exp);
    for (const TCSpawningInfo::StatInfo* stat : {&card.StatInfo1, &card.StatInfo2, &card.StatInfo3}) {
      out.WriteInt(stat->Type);
      out.WriteSovoFloat(stat->Value);
      out.WriteSovoFloat(stat->Grow);
    }
  }
  for (const LabInfo* lab : {&info.m_LabInfo.m_Info1, &info.m_LabInfo.m_Info2, &info.m_LabInfo.m_Info3}) {
    // The type is scaled to a fixed-point number so that all six lab tokens can be read alike:
    // type 2 is written as 2 times INT_SCALE.
    out.WriteSovoFloat(SovoFloat::FromRaw(static_cast<int64_t>(lab->m_Type) * SovoFloat::INT_SCALE));
    out.WriteSovoFloat(lab->m_Value);
  }
  out.WriteSovoFloat(info.m_PveMonsterCoef.AttackCoef);
  out.WriteSovoFloat(info.m_PveMonsterCoef.DefCoef);
  out.WriteSovoFloat(info.m_PveMonsterCoef.HpCoef);
}

// Rebuilds the structure by reading the tokens in exactly the order RecordSpawningInfo wrote them.
// One token too many or too few shifts the meaning of everything after it.
SpawningInfo SovoReplayManager::ReplaySpawningInfo() {
  SovoReadStream& in = *m_ReplayStream;
  SpawningInfo info;
  info.m_Position = in.ReadSovoVector2();
  info.m_Direction = in.ReadSovoVector2();
  info.m_TypeAI = AITypeFromBits(in.ReadInt());
  info.m_IdAI = in.ReadInt();
  info.m_Level = in.ReadInt();
  info.m_Stars = in.ReadInt();
  info.m_BrainId = in.ReadInt();
  info.m_IsMine = in.ReadBool();
  info.m_IsDefense = in.ReadBool();
  info.m_InitialActionReadinessPoint = in.ReadSovoFloat();
  info.m_Ori = in.ReadInt();
  info.m_RNum = in.ReadInt();
  info.m_SizeX = in.ReadInt();
  info.m_SizeZ = in.ReadInt();
  info.m_SkillOneLvl = in.ReadInt();
  info.m_SkillTwoLvl = in.ReadInt();
  info.m_PassiveSkillLvl = in.ReadInt();
  info.m_UIdOutsideWorld = in.ReadInt();
  info.m_AwakenLevel = in.ReadInt();
  info.m_SleepState = static_cast<eSleepState>(in.ReadInt());
  // The limit is the number of whole cards that fit before the closing tokens. With 39 tokens left
  // it is (39 - 9) / 15 = 2 cards. With fewer than 9 left, the min makes the difference 0 instead
  // of letting the unsigned subtraction wrap, so only a count of 0 passes.
  const int32_t cardCount = in.ReadInt();
  // The text comes from other players: a count the text cannot hold is refused before anything is made of it.
  SovoDebug::Assert(
      cardCount >= 0 && static_cast<size_t>(cardCount) <=
                            (in.Remaining() - std::min(in.Remaining(), kTokensAfterCards)) / kTokensPerCard,
      "replay trainer card count");
  // Made even for a count of 0, so a replayed unit has an empty list where the recorded one may
  // have had null.
  info.m_TCInfo = std::make_shared<TCSpawningInfo>();
  for (int32_t i = 0; i < cardCount; ++i) {
    TCSpawningInfo::TCInfo card;
    card.Id = in.ReadInt();
    card.PassiveSkillId = in.ReadInt();
    card.PassiveSkillLv = in.ReadInt();
    card.PassiveSkillEnabled = in.ReadBool();
    card.Star = in.ReadInt();
    card.Exp = in.ReadInt();
    for (TCSpawningInfo::StatInfo* stat : {&card.StatInfo1, &card.StatInfo2, &card.StatInfo3}) {
      stat->Type = in.ReadInt();
      stat->Value = in.ReadSovoFloat();
      stat->Grow = in.ReadSovoFloat();
    }
    info.m_TCInfo->TCInfos.push_back(card);
  }
  // The three lab entries come as type and value in turn, and go to LabSpawningInfo as one list of
  // six.
  std::vector<SovoFloat> lab;
  for (int i = 0; i < 6; ++i)
    lab.push_back(in.ReadSovoFloat());
  info.m_LabInfo = LabSpawningInfo(lab);
  // In the order written: attack, defence, hit points.
  std::vector<SovoFloat> coefficients;
  for (int i = 0; i < 3; ++i)
    coefficients.push_back(in.ReadSovoFloat());
  info.m_PveMonsterCoef = PveMonsterCoef(coefficients);
  // These two have no tokens, so they are set here to the same values for every replayed unit.
  info.m_DropID = -1;
  info.m_LEData.reset();
  return info;
}

// Loads a text for playback in place of any earlier one and forgets the ticks still to play from
// it. Nothing is executed yet; the first UpdateReplay runs the Init record.
void SovoReplayManager::ConstructReplay(const std::string& content) {
  // Exactly the Init record's number: a text that merely begins with the digit is no replay.
  const size_t end = content.find('#');
  // The whole first token is compared, so a text starting with 12# is refused. Without any
  // separator, find gives npos and substr takes the entire text.
  SovoDebug::Assert(content.substr(0, end) == "1", "first should init");
  m_ReplayStream.emplace(content);
  m_ReplayUpdateAICount = 0;
}

// Compared before the operation is called, which matches the recording, where BeginRecord takes
// the key at the start of a record.
void SovoReplayManager::ReplayResultKey() {
  const int64_t recorded = m_ReplayStream->ReadLong();
  SovoDebug::Assert(recorded == ResultKey(), "rk");
}

// Holds the calling flag for the whole length of the call and restores it even if the call throws.
// The call runs before this returns, which is why the callers' lambdas may capture their locals by
// reference.
template <class Call>
void SovoReplayManager::CallInterface(Call&& call) {
  CallingGuard guard(m_CallingInterfaceFunction);
  call(SovoAILibInterface::Instance(), static_cast<SovoContextObject*>(&m_Context));
}

// Plays one step. A tick record of 3 is read by one call, which also plays the first tick and
// leaves 2; the next two calls play those without touching the stream, and the fourth reads the
// next record.
void SovoReplayManager::UpdateReplay() {
  SovoDebug::Assert(IsReplaying(), "must be replaying");
  if (m_ReplayUpdateAICount == 0) {
    // A finished text makes further calls do nothing.
    if (m_ReplayStream->ReachedEnd()) return;
    const int32_t id = m_ReplayStream->ReadInt();
    // Each record has its key directly after its number, whatever the operation, so it is read and
    // checked before the choice of operation.
    ReplayResultKey();
    switch (static_cast<ReplayFunction>(id)) {
      case ReplayFunction::Init:
        Replay_Init();
        return;
      case ReplayFunction::CreateAI:
        Replay_CreateAI();
        return;
      case ReplayFunction::DeleteAI:
        Replay_DeleteAI();
        return;
      case ReplayFunction::InputATBForInterludeActor:
        Replay_InputATBForInterludeActor();
        return;
      case ReplayFunction::CreateRoad:
        Replay_CreateRoad();
        return;
      case ReplayFunction::RemoveRoad:
        Replay_RemoveRoad();
        return;
      case ReplayFunction::SetAIDriven:
        Replay_SetAIDriven();
        return;
      case ReplayFunction::MonsterDataReady:
        Replay_MonsterDataReady();
        return;
      case ReplayFunction::Surrender:
        Replay_Surrender();
        return;
      case ReplayFunction::LoadLevel:
        Replay_LoadLevel();
        return;
      case ReplayFunction::LoadNextLevel:
        Replay_LoadNextLevel();
        return;
      case ReplayFunction::GiveRespawnYesNoResult:
        Replay_GiveRespawnYesNoResult();
        return;
      // There is nothing to call. The key check above has already compared the final state, and a
      // text closed by Complete is now at its end.
      case ReplayFunction::EndOfGame:
        return;
      case ReplayFunction::SetPause:
        Replay_SetPause();
        return;
      case ReplayFunction::UpdateAI:
        Replay_UpdateAI();
        // Leaves the switch instead of returning, so that the first tick of the run is played in
        // this same step.
        break;
      // Also reached by numbers the enum does name but playback has no case for, such as PushTask.
      default:
        SovoDebug::Fail("invalid replay function");
    }
  }
  CallInterface([](SovoAILibInterface& facade, SovoContextObject* context) { facade.UpdateAI(context); });
  // Cannot wrap: the count was either above 0 on entry or has just been read by Replay_UpdateAI,
  // which insists on a number other than 0.
  --m_ReplayUpdateAICount;
}

void SovoReplayManager::Replay_Init() {
  // Each value is read in a statement of its own. Written as arguments of the call, the reads
  // would happen in an order C++ does not fix.
  const auto gameType = static_cast<eSovoPeerType>(m_ReplayStream->ReadInt());
  const uint32_t seed = m_ReplayStream->ReadUInt();
  const bool tutorial = m_ReplayStream->ReadBool();
  CallInterface([&](SovoAILibInterface& facade, SovoContextObject* context) {
    facade.Init(context, gameType, seed, tutorial);
  });
}

void SovoReplayManager::Replay_CreateAI() {
  const SpawningInfo info = ReplaySpawningInfo();
  CallInterface(
      [&](SovoAILibInterface& facade, SovoContextObject* context) { facade.CreateAI(context, info); });
}

void SovoReplayManager::Replay_DeleteAI() {
  const int32_t brainId = m_ReplayStream->ReadInt();
  CallInterface(
      [&](SovoAILibInterface& facade, SovoContextObject* context) { facade.DeleteAI(context, brainId); });
}

// Only loads the length of the run; UpdateReplay makes the tick calls.
void SovoReplayManager::Replay_UpdateAI() {
  m_ReplayUpdateAICount = m_ReplayStream->ReadUInt();
  // A run of no ticks is never written; reading one would make the counter wrap to four billion ticks.
  SovoDebug::Assert(m_ReplayUpdateAICount != 0, "replay tick run of 0");
}

void SovoReplayManager::Replay_InputATBForInterludeActor() {
  const int32_t actionId = m_ReplayStream->ReadInt();
  const int32_t targetId = m_ReplayStream->ReadInt();
  const SovoVector2 spot = m_ReplayStream->ReadSovoVector2();
  CallInterface([&](SovoAILibInterface& facade, SovoContextObject* context) {
    facade.InputATBForInterludeActor(context, actionId, targetId, spot);
  });
}

void SovoReplayManager::Replay_CreateRoad() {
  RoadSpawningInfo info;
  info.m_Uid = m_ReplayStream->ReadInt();
  info.m_Level = m_ReplayStream->ReadInt();
  info.m_PosX = m_ReplayStream->ReadInt();
  info.m_PosZ = m_ReplayStream->ReadInt();
  info.m_SizeX = m_ReplayStream->ReadInt();
  info.m_SizeZ = m_ReplayStream->ReadInt();
  info.m_Flag = m_ReplayStream->ReadString();
  CallInterface(
      [&](SovoAILibInterface& facade, SovoContextObject* context) { facade.CreateRoad(context, info); });
}

void SovoReplayManager::Replay_RemoveRoad() {
  const SovoFloat posX = m_ReplayStream->ReadSovoFloat();
  const SovoFloat posZ = m_ReplayStream->ReadSovoFloat();
  const int32_t sizeX = m_ReplayStream->ReadInt();
  const int32_t sizeZ = m_ReplayStream->ReadInt();
  CallInterface([&](SovoAILibInterface& facade, SovoContextObject* context) {
    facade.RemoveRoad(context, posX, posZ, sizeX, sizeZ);
  });
}

void SovoReplayManager::Replay_SetPause() {
  m_ReplayStream->ReadBool();
  SovoDebug::Fail("");
}

void SovoReplayManager::Replay_SetAIDriven() {
  const int32_t brainId = m_ReplayStream->ReadInt();
  const bool aiDriven = m_ReplayStream->ReadBool();
  CallInterface([&](SovoAILibInterface& facade, SovoContextObject* context) {
    facade.SetAIDriven(context, brainId, aiDriven);
  });
}

// Reads nothing, just like Replay_Surrender and Replay_LoadNextLevel: their Record_ counterparts
// are empty, and a read here would swallow the number of the next record.
void SovoReplayManager::Replay_MonsterDataReady() {
  CallInterface(
      [](SovoAILibInterface& facade, SovoContextObject* context) { facade.MonsterDataReady(context); });
}

void SovoReplayManager::Replay_Surrender() {
  CallInterface([](SovoAILibInterface& facade, SovoContextObject* context) { facade.Surrender(context); });
}

void SovoReplayManager::Replay_LoadLevel() {
  const auto gameMode = static_cast<eGameMode>(m_ReplayStream->ReadInt());
  const std::string levelId = m_ReplayStream->ReadString();
  const bool switchSides = m_ReplayStream->ReadBool();
  CallInterface([&](SovoAILibInterface& facade, SovoContextObject* context) {
    facade.LoadLevel(context, gameMode, levelId, switchSides);
  });
}

void SovoReplayManager::Replay_LoadNextLevel() {
  CallInterface(
      [](SovoAILibInterface& facade, SovoContextObject* context) { facade.LoadNextLevel(context); });
}

void SovoReplayManager::Replay_GiveRespawnYesNoResult() {
  // A recorded true is some number above 0 and not necessarily 1, so it must be read with
  // ReadBool.
  const bool respawn = m_ReplayStream->ReadBool();
  CallInterface([&](SovoAILibInterface& facade, SovoContextObject* context) {
    facade.GiveRespawnYesNoResult(context, respawn);
  });
}

}  // namespace AILib
