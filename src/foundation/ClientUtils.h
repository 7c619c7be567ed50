#pragma once

#include <array>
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
#include "engine/scene/Math.h"

namespace engine {
class SceneObject;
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
  // The save folder (the data folder plus "/Saves"), made when missing; computed once.
  static const std::string& SAVE_PATH();
  // Groups of three digits separated by one blank; "0" below 1.
  static std::string GetFormatStringFromInt(int64_t val);
  static bool IsKindleDevice();
  static bool IsKindleModel(std::string_view model);
};
