/*
 * Gives features a fixed vocabulary of event names and the calls that send them. An event name
 * goes first in a call, while an Economy_ text goes in as the type of a resource flow. The
 * SetEvent template turns its arguments into a flat list of values, which SetEventFromList pairs
 * into keys and values; the flow methods supply the event name and the sign themselves. Calls do
 * not build on each other, so the one order that matters is that the service is installed before
 * them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/services/Notifications.h"

// The one door to the platform's analytics service: named events with key/value pairs, and the player they
// belong to. Features report player attributes (one-value events), resource gains and costs, and their own
// events here. It keeps no state; without an analytics service installed nothing is sent.
class AnalyticsManager {
 public:
  using Dictionary = engine::AnalyticsFields;

  // Attributes.
  static constexpr std::string_view Account_Info = "Account_Info";
  // The text, not the constant's name, is what the service receives, and the two can differ, as
  // here. Changing the text sends a different event name; renaming the constant changes nothing
  // that is sent.
  static constexpr std::string_view Attr_PlayerLv = "Player_Level";
  static constexpr std::string_view Attr_PlayerName = "Player_Name";
  static constexpr std::string_view Attr_CityName = "City_Name";
  static constexpr std::string_view Attr_AllianceName = "Alliance_Name";
  // An attribute is a plain value, unlike the flows below: SetValue(Attr_Diamond, 120) sends
  // "Diamond" with the number 120, while Diamond_Gain with 120 sends "Gain_Diamond" with the text
  // "+120".
  static constexpr std::string_view Attr_Diamond = "Diamond";
  static constexpr std::string_view Attr_Gold = "Gold";
  static constexpr std::string_view Attr_Faith = "Faith";
  static constexpr std::string_view Attr_Supplies = "Supplies";
  static constexpr std::string_view Attr_Stamina = "Stamina";
  static constexpr std::string_view Attr_Keys = "Keys";
  static constexpr std::string_view Attr_Medals = "Medals";
  static constexpr std::string_view Attr_Construction = "Construction";
  // Resource flows.
  static constexpr std::string_view Cost_Diamond = "Cost_Diamond";
  static constexpr std::string_view Gain_Diamond = "Gain_Diamond";
  static constexpr std::string_view Cost_Gold = "Cost_Gold";
  static constexpr std::string_view Gain_Gold = "Gain_Gold";
  static constexpr std::string_view Cost_Faith = "Cost_Faith";
  static constexpr std::string_view Gain_Faith = "Gain_Faith";
  static constexpr std::string_view Cost_Medal = "Cost_Medal";
  static constexpr std::string_view Gain_Medal = "Gain_Medal";
  // Stamina and keys have a gain event only, so the flow methods do not report spending them.
  static constexpr std::string_view Gain_Stamina = "Gain_Stamina";
  static constexpr std::string_view Gain_Key = "Gain_Key";
  // Features.
  static constexpr std::string_view Shop_Summon_Start = "Shop_Summon_Start";
  static constexpr std::string_view Shop_Summon_End = "Shop_Summon_End";
  static constexpr std::string_view Shop_Buy_TrainerCard = "Shop_Buy_TrainerCard";
  static constexpr std::string_view Shop_Buy_Medal = "Shop_Buy_Medal";
  static constexpr std::string_view IAP_Buy_Diamond = "IAP_Buy_Diamond";
  // A start and its end are two separate events: this class neither links them nor times the span,
  // so anything that joins them must be in the pairs the caller adds.
  static constexpr std::string_view Pve_Start = "Pve_Start";
  static constexpr std::string_view Pve_End = "Pve_End";
  static constexpr std::string_view Pvp_Start = "Pvp_Start";
  static constexpr std::string_view Pvp_End = "Pvp_End";
  static constexpr std::string_view Event_Start = "Event_Start";
  static constexpr std::string_view Event_End = "Event_End";
  static constexpr std::string_view Pve_Star_Award = "Pve_Star_Award";
  static constexpr std::string_view Event_Star_Award = "Event_Star_Award";
  static constexpr std::string_view Upgrade_Building = "Upgrade_Building";
  static constexpr std::string_view Collect_House_Feedback = "Collect_House_Feedback";
  static constexpr std::string_view Gem_Collect = "Gem_Collect";
  static constexpr std::string_view Mission_Complete = "Mission_Complete";
  // SetTutorial sends this one with the keys "CurStep" and "CurSubstep".
  static constexpr std::string_view Tutorial = "Tutorial";
  static constexpr std::string_view Send_Chat = "Send_Chat";
  static constexpr std::string_view Watch_Ad = "Watch_Ad";
  static constexpr std::string_view Get_Daily_Reward = "Get_Daily_Reward";
  static constexpr std::string_view Collect_Gift_One = "Collect_Gift_One";
  static constexpr std::string_view Collect_Gift_All = "Collect_Gift_All";
  static constexpr std::string_view Sell_Item = "Sell_Item";
  static constexpr std::string_view City_CityHallLv = "City_Hall_LV";
  static constexpr std::string_view City_BuildingsCount = "City_Buildings_Count";
  static constexpr std::string_view City_ResidenceCount = "City_Residence_Count";
  static constexpr std::string_view City_Happiness = "City_Happiness";
  static constexpr std::string_view City_Population = "City_Population";
  static constexpr std::string_view AllMonsters = "All_Monsters";
  static constexpr std::string_view MonsterUpgrade = "Monster_Upgrade";
  static constexpr std::string_view MonsterEvolve = "Monster_Evolve";
  static constexpr std::string_view DefenseMonster = "Defense_Monster";
  static constexpr std::string_view AllTrainers = "All_TrainerCards";
  static constexpr std::string_view TrainerUpgrade = "Trainer_Upgrade";
  static constexpr std::string_view TrainerMax = "Trainer_MaxNum";
  static constexpr std::string_view Event_Reboot = "SYS_Reboot";
  static constexpr std::string_view Social_Overlay = "Social_Overlay";

  // Why a resource moved: the "type" of a flow.
  static constexpr std::string_view Economy_MonsterUpgrade = "Monster_Upgrade";
  // Several of these texts equal an event name above, as "Watch_Ad" does. They do not clash,
  // because one travels as the event's name and the other as the value of "type".
  static constexpr std::string_view Economy_WatchAd = "Watch_Ad";
  static constexpr std::string_view Economy_DailyReward = "Daily_Reward";
  static constexpr std::string_view Economy_MissionReward = "Mission_Reward";
  static constexpr std::string_view Economy_CollectGiftOne = "Collect_Gift_One";
  static constexpr std::string_view Economy_CollectGiftAll = "Collect_Gift_All";
  static constexpr std::string_view Economy_SellItem = "Sell_Item";
  static constexpr std::string_view Economy_GemInstantlyFinish = "Gem_Instantly_Finish";
  static constexpr std::string_view Economy_CollectShrine = "Collect_Shrine";
  static constexpr std::string_view Economy_CollectCityHall = "Collect_CityHall";
  static constexpr std::string_view Economy_HouseFeedback = "House_Feedback";
  static constexpr std::string_view Economy_TrainerUpgrade = "Trainer_Upgrade";
  static constexpr std::string_view Economy_UpgradeBuilding = "Upgrade_Building";
  static constexpr std::string_view Economy_ShopSummon = "Shop_Summon";
  static constexpr std::string_view Economy_RecruitRefresh = "Recruit_Refresh";
  static constexpr std::string_view Economy_BuyTrainerCard = "Buy_TranerCard";
  static constexpr std::string_view Economy_BuyMedal = "Buy_Medal";
  static constexpr std::string_view Economy_IAPBuyDiamond = "IAP_Buy_Diamond";
  static constexpr std::string_view Economy_BuyGold = "Buy_Gold";
  static constexpr std::string_view Economy_BuyFaith = "Buy_Faith";
  static constexpr std::string_view Economy_BuyStamina = "Buy_Stamina";
  static constexpr std::string_view Economy_BuyKey = "Buy_Key";
  static constexpr std::string_view Economy_PvpSearch = "Pvp_Search";
  static constexpr std::string_view Economy_PveWin = "Pve_Win";
  static constexpr std::string_view Economy_EventWin = "Event_Win";
  static constexpr std::string_view Economy_PvpWin = "Pvp_Win";
  static constexpr std::string_view Economy_BattleStarAward = "Battle_Star_Award";

  static AnalyticsManager& Instance();

  // Nothing is remembered here: an id set while no service is installed is lost and has to be set
  // again.
  void SetUserId(std::string_view uid);
  // An event with the one pair "value".
  void SetValue(std::string_view name, int64_t value);
  // Takes string literals too. A floating-point value would pick the int64_t overload and lose its
  // fraction, 2.7 becoming 2; SetEvent(name, "value", 2.7) keeps it.
  void SetValue(std::string_view name, std::string_view value);
  // An event from alternating keys (texts) and values (numbers or texts). An odd count, or a key that is
  // not a text, sends nothing.
  template <class... Args>
  void SetEvent(std::string_view name, const Args&... args) {
    // The comma fold below runs left to right, so the list keeps the order of the arguments, on
    // which the pairing rests. SetEvent(name, "CurStep", 3, "CurSubstep", 1) gives four values and
    // then two pairs; no arguments after the name give an event without pairs.
    std::vector<engine::AnalyticsValue> values;
    values.reserve(sizeof...(Args));
    (values.push_back(ToValue(args)), ...);
    SetEventFromList(name, values);
  }
  // For pairs that are already built; they go to the service unchecked and in their order.
  void SetEvent(std::string_view name, const Dictionary& dictionary);
  void SetTutorial(int32_t step, int32_t subStep);

  // Resource flows: an amount of 0 sends nothing; otherwise "value" is "+" or "-" and the absolute amount.
  void Diamond_Cost(int64_t amount, std::string_view type, std::string_view sku = {});
  // A sku left out still goes out as an empty text, so a flow event carries the same three keys
  // each time: "value", "type" and "sku".
  void Diamond_Gain(int64_t amount, std::string_view type, std::string_view sku = {});
  void Gold_Cost(int64_t amount, std::string_view type, std::string_view sku = {});
  void Gold_Gain(int64_t amount, std::string_view type, std::string_view sku = {});
  void Faith_Cost(int64_t amount, std::string_view type, std::string_view sku = {});
  void Faith_Gain(int64_t amount, std::string_view type, std::string_view sku = {});
  void Medal_Cost(int64_t amount, std::string_view type, std::string_view sku = {});
  void Medal_Gain(int64_t amount, std::string_view type, std::string_view sku = {});
  void Stamina_Gain(int64_t amount, std::string_view type, std::string_view sku = {});
  void Key_Gain(int64_t amount, std::string_view type, std::string_view sku = {});

 private:
  // Chooses the form at compile time. Whole numbers become int64_t, so a char goes out as its code
  // and a uint64_t above the int64_t maximum turns negative. What is not a number must convert to
  // std::string_view, so an enum needs a cast to compile, and a char pointer must not be null.
  template <class T>
  static engine::AnalyticsValue ToValue(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
      return int64_t(value ? 1 : 0);
    else if constexpr (std::is_integral_v<T>)
      return int64_t(value);
    else if constexpr (std::is_floating_point_v<T>)
      return double(value);
    else
      return std::string(std::string_view(value));
  }
  // Kept out of the template so that the pairing is compiled once, whatever the argument types.
  void SetEventFromList(std::string_view name, const std::vector<engine::AnalyticsValue>& values);
  // Private, so that event name and sign are matched only in the public methods: Gain_ names go
  // with true, Cost_ names with false. Nothing in Flow checks that match.
  void Flow(std::string_view name, bool gain, int64_t amount, std::string_view type, std::string_view sku);
};
