#pragma once

#include <cstdint>
#include <memory>

// Types that the facade records name and other parts of the library define. Each enumeration is defined,
// with the same underlying type, by the header of the part that gives it its members.
namespace AILib {

enum class eSovoAIType : int32_t;
enum class eSovoAIBrain : int32_t;
enum class eSovoAIState : int32_t;
enum class eSovoAITask : int32_t;
enum class eSovoAmmoType : int32_t;
enum class eSovoAmmoPos : int32_t;
enum class eSovoEaseType : int32_t;
enum class eSovoBuff : int32_t;
enum class eSovoBuffType : int32_t;
enum class eSovoBuffEffect : int32_t;
enum class eSovoBuffCategory : int64_t;
enum class eStarCondition : int32_t;
enum class eWinCondition : int32_t;

class LEData;

// How the host's view object of a unit crosses the facade: the library keeps it, hands it back in reports
// and never looks inside. It goes stale by itself when the host drops the object.
using SovoAgentHandle = std::weak_ptr<void>;

}  // namespace AILib
