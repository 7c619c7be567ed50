#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/scene/Log.h"
#include "engine/scene/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/templates/TemplateLibrary.h"
#include "simulation/math/SovoVector2.h"

namespace engine {
class Label;
}
namespace ConfigLib {
struct TableConsumablesData;
struct TableServerTrainerCardData;
}  // namespace ConfigLib

enum class DROPITEM_QUALITY { COMMON = 1, RARE = 2, EPIC = 3 };

// Small operations the whole client shares: scene searches, colour tags, have/need texts, angles, version
// and byte packing, and curve points.
class ClientUtils {
 public:
  static constexpr std::string_view COLOR_GREEN = "00FF00";
  static constexpr std::string_view COLOR_RED = "FF3030";
  static constexpr std::string_view COLOR_WHITE = "F0FFFF";
  static constexpr float EPS = 0.00001f;

  // --- scene tree ---
  // The object at the path under root, else the first match searched depth first through the children.
  static engine::SceneObject* FindRecursive(engine::SceneObject* root, std::string_view strName);
  static engine::SceneObject* FindInChild(engine::SceneObject* parentTrans, std::string_view path);
  // True when the object and all its ancestors are active by their own flags.
  static bool FindParentActive(engine::SceneObject* trans);
  template <class T>
  static T* FindRecursiveByType(engine::SceneObject* root) {
    if (root == nullptr) return nullptr;
    if (T* found = root->GetComponent<T>()) return found;
    for (engine::SceneObject* child : root->Children()) {
      if (T* found = FindRecursiveByType<T>(child)) return found;
    }
    return nullptr;
  }
  template <class T>
  static T* FindInChild(engine::SceneObject* parentTrans, std::string_view path) {
    engine::SceneObject* found = FindInChild(parentTrans, path);
    return found == nullptr ? nullptr : found->GetComponent<T>();
  }
  // Callers pass their cached field: it is filled only once.
  template <class T>
  static T* FindInChild(T* obj, engine::SceneObject* parentTrans, std::string_view path) {
    return obj != nullptr ? obj : FindInChild<T>(parentTrans, path);
  }
  template <class T>
  static T* FindInParents(engine::SceneObject* go) {
    for (engine::SceneObject* at = go; at != nullptr; at = at->Parent()) {
      if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // A copy of the slot as the last child of parent; logs and gives null when either is missing.
  static engine::SceneObject* AddChild(engine::SceneObject* parent, engine::SceneObject* slot,
                                       bool bIgnoreDefultScale = false);
  template <class T>
  static T* AddSlot(engine::SceneObject* parentGoTransform, engine::SceneObject* slotGo) {
    engine::SceneObject* made = AddChild(parentGoTransform, slotGo);
    if (made == nullptr) return nullptr;
    made->SetActive(true);
    return made->GetComponent<T>();
  }
  // How every list reuses its rows: the child at index when it carries a T (shown again), else a new copy of
  // the template appended as the last child.
  template <class T>
  static T* GetSlot(engine::SceneObject* parentGo, engine::SceneObject* slotGo, int index,
                    bool bIgnoreScale = false) {
    (void)bIgnoreScale;
    if (parentGo == nullptr || slotGo == nullptr) return nullptr;
    if (index >= 0 && index < parentGo->ChildCount()) {
      engine::SceneObject& child = parentGo->Child(index);
      if (T* found = child.GetComponent<T>()) {
        if (!child.ActiveSelf()) child.SetActive(true);
        return found;
      }
    }
    return AddSlot<T>(parentGo, slotGo);
  }
  // Calls changeLabelBold on tr and every descendant, parents first.
  template <class F>
  static void TraverseModify(engine::SceneObject* tr, F&& changeLabelBold) {
    if (tr == nullptr) return;
    engine::LogError("{}", tr->Name());
    changeLabelBold(*tr);
    for (engine::SceneObject* child : tr->Children())
      TraverseModify(child, changeLabelBold);
  }
  // The summed advance widths of a label's characters at its font size; 0 without a label.
  static float GetTextWidth(const engine::Label* m_Text);

  static void ClearTransformChidren(engine::SceneObject* t, bool bDestroy);
  static void ClearTransformChidren(engine::SceneObject* t, int startIndex, bool bDestroy);

  // --- colour and text ---
  static std::string GetColorText(std::string_view strContent, std::string_view strColorValue);
  static std::string GetColorText(const engine::Color& color, std::string_view text);
  // Have in red when short of need, else green; "/" and need in white.
  static std::string GetStandardDualValueStringWithColor(int64_t iLh, int64_t iRh);
  static engine::Color GetRGBColor(float r, float g, float b, float a);
  static std::string UINTToChinese(uint32_t Num);
  static bool IsChina(char32_t c);
  // Pads so the UTF-8 text is totalByteCount bytes when its wide characters take three bytes each; throws
  // std::invalid_argument when the computed width is negative.
  static std::string PadRightEx(std::string_view str, int totalByteCount, char c);
  // "a=1&b=2" as a map of trimmed keys and values; absent for an empty text. Throws std::invalid_argument on
  // a key given twice.
  static std::optional<std::map<std::string, std::string>> ParseParamString(std::string_view paramDict);

  // --- arithmetic ---
  static float SaturateDir(float Dir);
  static float GetDirToDir(float Dir1, float Dir2);
  static int GetFastRotateDir(float Dir, float TargetDir);
  static float GetRotationAngle(engine::Vec3 a, engine::Vec3 b);
  static engine::Vec3 GetRotationVetor3(engine::Vec3 a, engine::Vec3 b, engine::Quat tr);
  // 1970-01-01 plus the seconds, as a zone-less date; the second form on the device's wall clock.
  static std::chrono::local_seconds ConvertToUTCTime(uint32_t seconds);
  static std::chrono::local_seconds ConvertSecondsToDateTime(uint32_t seconds);
  // The seconds since 1970 of a device-local date; throws std::out_of_range before that start.
  static uint32_t ConvertDateTimeToSeconds(std::chrono::local_seconds dt);
  static double Saturate(double Value, double Min, double Max);
  static int16_t Saturate1000(int Value);
  static float Saturate1000(float Value);
  static int CompareFloat(float f1, float f2) { return FloatCompare(f1, f2, EPS); }
  static int FloatCompare(float a, float b) { return FloatCompare(a, b, EPS); }
  static int FloatCompare(float a, float b, float e);
  static uint32_t TickCount();
  static uint32_t GetTimeToTime(uint32_t t1, uint32_t t2);
  static engine::Vec3 PointOnCubicBezier(std::span<const engine::Vec3, 4> cp, float t);
  static engine::Vec3 PointOnParabola(engine::Vec3 StartPos, engine::Vec3 EndPos, float Height, float t);

  // --- packing ---
  static uint32_t ParseVersionString(std::string_view strVer);
  static std::string VersionToString(uint32_t Version, int Format);
  static std::array<uint8_t, 4> int2bytes(int32_t n);
  static int32_t bytes2int(std::span<const uint8_t, 4> b);
  template <class T>
  static std::vector<uint8_t> StructToBytes(const T& structure) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::vector<uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &structure, sizeof(T));
    return bytes;
  }
  // Throws std::invalid_argument when there are fewer bytes than the record.
  template <class T>
  static T BytesToStruct(std::span<const uint8_t> bytes) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (bytes.size() < sizeof(T)) throw std::invalid_argument("too few bytes for the record");
    T out;
    std::memcpy(&out, bytes.data(), sizeof(T));
    return out;
  }
  // By a reward's star count: up to 2 COMMON, 3 or 4 RARE, 5 and more EPIC; a missing row COMMON.
  static DROPITEM_QUALITY GetDropItemQuality(const ConfigLib::TableConsumablesData* row);
  static DROPITEM_QUALITY GetDropItemQuality(const ConfigLib::TableServerTrainerCardData* row);
};

// Device identity, hex and digest texts, the save folder and number grouping.
class Utils {
 public:
  static std::string GetUniqueIdentifier();
  static std::string GetDeviceNameByDeviceType(int dtype);
  static std::string GetString(std::span<const uint8_t> _data);
  static std::string GetMd5Hash(std::span<const uint8_t> _data);
  static std::string GetMd5Hash(std::string_view input);
  // The save folder (the installed data folder plus "/Saves"), made when missing.
  static std::string SAVE_PATH();
  // Groups of three digits separated by one blank; "0" below 1.
  static std::string GetFormatStringFromInt(int64_t val);
  static bool IsKindleDevice();
  static bool IsKindleModel(std::string_view model);
  // The last push token the device received.
  static inline std::string DeviceToken;
};

// Scene-object tests and conversions between the simulation's ground vectors and the engine's.
class SceneObjectExtensions {
 public:
  static bool GetActive(const engine::SceneObject* target) {
    return target != nullptr && target->ActiveInHierarchy();
  }
  static AILib::SovoVector2 ToSovoVector2(engine::Vec2 v) { return AILib::SovoVector2(v.x, v.y); }
  static engine::Vec2 ToVector2(AILib::SovoVector2 v) {
    return engine::Vec2(v.x.floatValue(), v.z.floatValue());
  }
  static engine::Vec3 ToVector3(AILib::SovoVector2 v) {
    return engine::Vec3(v.x.floatValue(), 0, v.z.floatValue());
  }
};
