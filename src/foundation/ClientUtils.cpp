/*
 * A set of stateless helpers shared by client code: scene tree searches and edits, coloured text,
 * angles, dates, curves, packed versions and item quality, followed by device and save folder
 * queries. Most results depend on the arguments alone; the others read the clock, the device's
 * time zone or the engine services. Null scene objects, labels and table rows are answered with a
 * neutral value, while some of the parsing, padding and date conversions throw on input they
 * cannot represent.
 */
#include "foundation/ClientUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "base/Crypto.h"
#include "base/Strings.h"
#include "base/Utf.h"
#include "datatables/MonsterTables.h"
#include "datatables/TrainerCardTables.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/ui/Label.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Adds or takes whole turns until the angle lies in 0 to 360, both ends included: -90 becomes 270,
// while 360 stays 360 and is not folded to 0.
float WrapAngle(float angle) {
  while (angle < 0)
    angle += 360;
  while (angle > 360)
    angle -= 360;
  return angle;
}

// The result is a view into the caller's text and lives no longer than it. The casts matter
// because std::isspace is undefined for negative values, which bytes of UTF-8 text can be where
// char is signed.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// Stars up to 2 are common, 3 and 4 rare, 5 and above epic.
DROPITEM_QUALITY QualityOfStars(int star) {
  if (star <= 2) return DROPITEM_QUALITY::COMMON;
  if (star <= 4) return DROPITEM_QUALITY::RARE;
  return DROPITEM_QUALITY::EPIC;
}

}  // namespace

// --- scene tree ---

engine::SceneObject* ClientUtils::FindRecursive(engine::SceneObject* root, std::string_view strName) {
  // Searches depth first: Find is tried on a node before its children are entered, and one child's
  // whole subtree is searched before the next child. With duplicate names the first in that order
  // wins.
  if (root == nullptr) return nullptr;
  if (engine::SceneObject* found = root->Find(strName)) return found;
  for (engine::SceneObject* child : root->Children()) {
    if (engine::SceneObject* found = FindRecursive(child, strName)) return found;
  }
  return nullptr;
}

engine::SceneObject* ClientUtils::FindInChild(engine::SceneObject* parentTrans, std::string_view path) {
  return parentTrans == nullptr ? nullptr : parentTrans->Find(path);
}

// Starts with the object itself and climbs to the root, stopping at the first one switched off. A
// null object has no chain to fail and yields true.
bool ClientUtils::FindParentActive(engine::SceneObject* trans) {
  for (engine::SceneObject* at = trans; at != nullptr; at = at->Parent()) {
    if (!at->ActiveSelf()) {
      engine::LogInfo("{} active {}", at->Name(), at->ActiveSelf());
      return false;
    }
  }
  engine::LogError("FindParentActive  ==  null   return true ");
  return true;
}

// `slot` serves as the template: a clone of it is placed last among the parent's children and
// returned. The unnamed flag has no effect.
engine::SceneObject* ClientUtils::AddChild(engine::SceneObject* parent, engine::SceneObject* slot, bool) {
  if (parent == nullptr || slot == nullptr) {
    engine::LogError("AddChild: {} is null", parent == nullptr ? "the parent" : "the slot");
    return nullptr;
  }
  engine::SceneObject& made = engine::Clone(*slot, parent);
  made.SetAsLastSibling();
  return &made;
}

float ClientUtils::GetTextWidth(const engine::Label* m_Text) {
  if (m_Text == nullptr) return 0;
  // Offers the label unlimited width, so the answer is not held down by a wrapping width.
  float width = m_Text->PreferredSizeFor(std::numeric_limits<float>::max()).x;
  engine::LogInfo("width : {}", width);
  return width;
}

void ClientUtils::ClearTransformChidren(engine::SceneObject* t, bool bDestroy) {
  ClearTransformChidren(t, 0, bDestroy);
}

void ClientUtils::ClearTransformChidren(engine::SceneObject* t, int startIndex, bool bDestroy) {
  if (t == nullptr) return;
  // Works on a copy of the child list, since destroying a child at once may change the list being
  // walked.
  std::vector<engine::SceneObject*> children(t->Children().begin(), t->Children().end());
  // The first `startIndex` children are kept; a negative index counts as 0, and one past the end
  // touches nothing.
  for (size_t i = static_cast<size_t>(std::max(startIndex, 0)); i < children.size(); ++i) {
    if (bDestroy)
      t->GetScene().DestroyImmediate(*children[i]);
    else
      children[i]->SetActive(false);
  }
}

// --- colour and text ---

std::string ClientUtils::GetColorText(std::string_view strContent, std::string_view strColorValue) {
  // The colour value is given without its '#', which is added here.
  return fmt::format("<color=#{}>{}</color>", strColorValue, strContent);
}

// Takes the colour first, unlike the overload it forwards to. Channels are clamped and rounded, so
// 0.5 becomes 128 and is written as 80; alpha is dropped.
std::string ClientUtils::GetColorText(const engine::Color& color, std::string_view text) {
  auto channel = [](float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
  };
  return GetColorText(
      text, fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b)));
}

// Only the left number changes colour: 3/5 shows the 3 in COLOR_RED, while 5/5 already counts as
// enough and shows COLOR_GREEN.
std::string ClientUtils::GetStandardDualValueStringWithColor(int64_t iLh, int64_t iRh) {
  return GetColorText(std::to_string(iLh), iLh < iRh ? COLOR_RED : COLOR_GREEN) +
         GetColorText("/", COLOR_WHITE) + GetColorText(std::to_string(iRh), COLOR_WHITE);
}

// Takes channels on a 0 to 255 scale, alpha included, and does not clamp them.
engine::Color ClientUtils::GetRGBColor(float r, float g, float b, float a) {
  return engine::Color(r / 255, g / 255, b / 255, a / 255);
}

// Covers 0 to 10 only; larger numbers give an empty string.
std::string ClientUtils::UINTToChinese(uint32_t Num) {
  static constexpr std::string_view kNumerals[] = {"零", "一", "二", "三", "四", "五",
                                                   "六", "七", "八", "九", "十"};
  return Num <= 10 ? std::string(kNumerals[Num]) : std::string();
}

// Tests for anything outside ASCII, so accented Latin letters count as well as Chinese characters.
bool ClientUtils::IsChina(char32_t c) {
  return c >= 128;
}

std::string ClientUtils::PadRightEx(std::string_view str, int totalByteCount, char c) {
  std::u32string characters = base::DecodeUtf8(str);
  int wide = 0;
  for (char32_t ch : characters)
    wide += IsChina(ch) ? 1 : 0;
  // Each character outside ASCII counts as three bytes: one in the character count below and two
  // taken off here. "ab中" padded to 10 gets a width of 8 and, having 3 characters, 5 pad
  // characters: 2 + 3 + 5 bytes.
  int width = totalByteCount - 2 * wide;
  // Six such characters in a total of 10 give -2 and throw. A width that is not negative but
  // already reached returns the text unpadded.
  if (width < 0) throw std::invalid_argument("padding width below zero");
  std::string out(str);
  for (int count = static_cast<int>(characters.size()); count < width; ++count)
    out += c;
  return out;
}

// Splits "key=value" pairs at '&'. Pieces without exactly one '=' or with a blank key are skipped,
// so "a=1&b&c=2=3&d=" yields a as "1" and d as empty. Empty input gives no map at all, which
// differs from an empty map.
std::optional<std::map<std::string, std::string>> ClientUtils::ParseParamString(std::string_view paramDict) {
  if (paramDict.empty()) return std::nullopt;
  std::map<std::string, std::string> params;
  size_t start = 0;
  while (start <= paramDict.size()) {
    size_t amp = paramDict.find('&', start);
    std::string_view piece = paramDict.substr(start, amp == std::string_view::npos ? amp : amp - start);
    size_t eq = piece.find('=');
    if (eq != std::string_view::npos && piece.find('=', eq + 1) == std::string_view::npos) {
      std::string key(Trim(piece.substr(0, eq)));
      // Keys are trimmed before they are compared, so "a=1& a=2" is a duplicate and throws.
      if (!key.empty() && !params.emplace(key, std::string(Trim(piece.substr(eq + 1)))).second)
        throw std::invalid_argument("parameter given twice: " + key);
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return params;
}

// --- arithmetic ---

float ClientUtils::SaturateDir(float Dir) {
  return WrapAngle(Dir);
}

// The smaller angle between two directions, from 0 to 180 whichever way round they are given: 350
// and 10 are 20 apart.
float ClientUtils::GetDirToDir(float Dir1, float Dir2) {
  float d = WrapAngle(Dir2 - Dir1);
  return d > 180 ? 360 - d : d;
}

// Returns 1 when the way through increasing angles is shorter: from 350 to 10 it is 20 against
// 340. Equal ways, including directions already the same, give -1.
int ClientUtils::GetFastRotateDir(float Dir, float TargetDir) {
  return WrapAngle(TargetDir - Dir) < WrapAngle(Dir - TargetDir) ? 1 : -1;
}

// Works in the ground plane and ignores height. The arcsine spans only -90 to 90, so points ahead
// and behind with the same sideways share give the same angle; GetRotationVetor3 separates them by
// z.
float ClientUtils::GetRotationAngle(engine::Vec3 a, engine::Vec3 b) {
  float dx = b.x - a.x;
  float dz = b.z - a.z;
  double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz);
  // Points directly above one another, or the same, have no direction; returning 0 avoids dividing
  // by zero.
  if (d == 0) return 0;
  return static_cast<float>(-std::asin(std::clamp(dx / d, -1.0, 1.0)) * kDegreesPerRadian);
}

engine::Vec3 ClientUtils::GetRotationVetor3(engine::Vec3 a, engine::Vec3 b, engine::Quat tr) {
  engine::Vec3 euler = tr.EulerAngles();
  float angle = GetRotationAngle(a, b);
  // When `b` has the lower z, the half turn that the arcsine cannot express is added and the sign
  // is flipped. Pitch and roll stay as they were in `tr`.
  float y = a.z > b.z ? -(euler.y + angle + 180) : euler.y + angle;
  return engine::Vec3(euler.x, y, euler.z);
}

// Relabels the count as a wall-clock date with no zone shift. For 0 this is midnight on 1 January
// 1970 everywhere, where ConvertSecondsToDateTime gives 08:00 in a zone eight hours ahead.
std::chrono::local_seconds ClientUtils::ConvertToUTCTime(uint32_t seconds) {
  return std::chrono::local_seconds(std::chrono::seconds(seconds));
}

std::chrono::local_seconds ClientUtils::ConvertSecondsToDateTime(uint32_t seconds) {
  auto when = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&when, &local);
  // localtime_r has already applied the zone, so the date fields are packed with timegm, which
  // adds no second shift.
  return std::chrono::local_seconds(std::chrono::seconds(timegm(&local)));
}

uint32_t ClientUtils::ConvertDateTimeToSeconds(std::chrono::local_seconds dt) {
  // Both ends are device-local dates: each goes to universal time by the zone rule of its own date.
  auto toUniversal = [](int64_t wall) {
    std::time_t asUtc = static_cast<std::time_t>(wall);
    std::tm parts{};
    gmtime_r(&asUtc, &parts);
    // Lets mktime work out for itself whether summer time applies on that date.
    parts.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&parts));
  };
  // Subtracting local midnight of 1 January 1970 cancels the zone's offset: in a zone with a
  // constant offset, midnight on 2 January gives 86400. This undoes ConvertToUTCTime there, not
  // ConvertSecondsToDateTime.
  int64_t seconds = toUniversal(dt.time_since_epoch().count()) - toUniversal(0);
  // Counts too large for 32 bits throw here too, not just negative ones.
  if (seconds < 0 || seconds > std::numeric_limits<uint32_t>::max())
    throw std::out_of_range("a date before 1970 has no seconds count");
  return static_cast<uint32_t>(seconds);
}

double ClientUtils::Saturate(double Value, double Min, double Max) {
  return Value < Min ? Min : (Value > Max ? Max : Value);
}

int16_t ClientUtils::Saturate1000(int Value) {
  return static_cast<int16_t>(std::clamp(Value, -1000, 1000));
}

// Differs from the int overload: negative values become 0 rather than being kept down to -1000,
// and the fraction is cut off, so 12.9 gives 12.
float ClientUtils::Saturate1000(float Value) {
  if (Value > 1000) return 1000;
  if (Value < 0) return 0;
  return std::trunc(Value);
}

// Values closer than `e` count as equal; a difference of exactly `e` does not.
int ClientUtils::FloatCompare(float a, float b, float e) {
  if (std::fabs(a - b) < e) return 0;
  return a > b ? 1 : -1;
}

// A steady clock is unaffected by changes to the system time, but its start is arbitrary and the
// 32-bit count wraps after about 49.7 days. Only differences mean something; take them with
// GetTimeToTime.
uint32_t ClientUtils::TickCount() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

uint32_t ClientUtils::GetTimeToTime(uint32_t t1, uint32_t t2) {
  // Unsigned subtraction counts across the wrap exactly: from 2^32 - 6 to 5 is 11 ticks.
  return t2 - t1;
}

// Expands the curve into powers of `t`. At 0 only the first control point remains, and at 1 the
// coefficients add up to the last.
engine::Vec3 ClientUtils::PointOnCubicBezier(std::span<const engine::Vec3, 4> cp, float t) {
  engine::Vec3 c = (cp[1] - cp[0]) * 3;
  engine::Vec3 b = (cp[2] - cp[1]) * 3 - c;
  engine::Vec3 a = cp[3] - cp[0] - c - b;
  return a * (t * t * t) + b * (t * t) + c * t + cp[0];
}

engine::Vec3 ClientUtils::PointOnParabola(engine::Vec3 StartPos, engine::Vec3 EndPos, float Height, float t) {
  engine::Vec3 ground = StartPos + (EndPos - StartPos) * t;
  float apex = StartPos.y + Height;
  // `k` is 1 at both ends and 0 half way, so each half is its own parabola meeting at the apex,
  // which lets the ends differ in height. Starting at 0, ending at 2 with `Height` 5, the path is
  // at 5 half way and 4.25 at `t` 0.75.
  float k = (2 * t - 1) * (2 * t - 1);
  ground.y = t < 0.5f ? apex + (StartPos.y - apex) * k : apex + (EndPos.y - apex) * k;
  return ground;
}

// --- packing ---

uint32_t ClientUtils::ParseVersionString(std::string_view strVer) {
  // Packs up to four parts, the first in the highest byte: "1.2.3" becomes 0x01020300. Missing
  // parts stay zero and a fifth is ignored.
  uint32_t version = 0;
  int shift = 24;
  size_t start = 0;
  while (start <= strVer.size() && shift >= 0) {
    size_t dot = strVer.find('.', start);
    std::string_view piece = strVer.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // An empty piece uses up no byte, so "1..2" packs like "1.2". Each part keeps its low eight
    // bits only, and std::stoul throws on a piece that does not start with a number.
    if (!piece.empty()) {
      version |= (static_cast<uint32_t>(std::stoul(std::string(piece))) & 0xFFu) << shift;
      shift -= 8;
    }
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return version;
}

// `Format` is the number of parts to write, held to 0 to 4: 0x01020300 with 3 gives "1.2.3", and
// with 0 an empty string.
std::string ClientUtils::VersionToString(uint32_t Version, int Format) {
  std::string text;
  for (int i = 0; i < std::clamp(Format, 0, 4); ++i) {
    if (i > 0) text += '.';
    text += std::to_string((Version >> (24 - 8 * i)) & 0xFFu);
  }
  return text;
}

// Lowest byte first: 1 becomes {1, 0, 0, 0}.
std::array<uint8_t, 4> ClientUtils::int2bytes(int32_t n) {
  auto u = static_cast<uint32_t>(n);
  return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
          static_cast<uint8_t>(u >> 24)};
}

// Highest byte first: {0, 0, 1, 0} is 256. Widening each byte to unsigned before shifting keeps
// the top one from overflowing a signed int.
int32_t ClientUtils::bytes2int(std::span<const uint8_t, 4> b) {
  return static_cast<int32_t>((uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3]);
}

// A missing row is treated as common, here and in the overload below.
DROPITEM_QUALITY ClientUtils::GetDropItemQuality(const ConfigLib::TableConsumablesData* row) {
  return row == nullptr ? DROPITEM_QUALITY::COMMON : QualityOfStars(row->m_Star);
}

DROPITEM_QUALITY ClientUtils::GetDropItemQuality(const ConfigLib::TableServerTrainerCardData* row) {
  return row == nullptr ? DROPITEM_QUALITY::COMMON : QualityOfStars(row->Star);
}

// --- Utils ---

std::string Utils::GetUniqueIdentifier() {
  return engine::Services::GetDevice().UniqueId();
}

std::string Utils::GetDeviceNameByDeviceType(int) {
  return "android";
}

// Writes the bytes as hex digits; it does not read them as characters.
std::string Utils::GetString(std::span<const uint8_t> _data) {
  return base::HexLower(std::string_view(reinterpret_cast<const char*>(_data.data()), _data.size()));
}

std::string Utils::GetMd5Hash(std::span<const uint8_t> _data) {
  return base::Md5Hex(std::string_view(reinterpret_cast<const char*>(_data.data()), _data.size()));
}

std::string Utils::GetMd5Hash(std::string_view input) {
  return base::Md5Hex(input);
}

std::string Utils::SAVE_PATH() {
  // Follows the installed data folder: a folder installed later (another profile, a test's own) is not
  // passed over for the first one asked.
  std::filesystem::path folder = engine::Services::Data().Root() / "Saves";
  // The error-code form does not throw. On failure the path is still returned after logging, so
  // callers must be ready for writes there to fail.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) engine::LogError("cannot make the save folder {}: {}", folder.string(), error.message());
  return folder.string();
}

// Groups digits in threes from the right with spaces: 1234567 becomes "1 234 567". Zero and
// negative values both show as "0".
std::string Utils::GetFormatStringFromInt(int64_t val) {
  if (val < 1) return "0";
  std::string digits = std::to_string(val);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

// Matches the whole model string exactly, including case and the "Amazon " prefix.
bool Utils::IsKindleModel(std::string_view model) {
  static constexpr std::string_view kModels[] = {"Amazon KFOT",  "Amazon KFTT",   "Amazon KFJWA",
                                                 "Amazon KFJWI", "Amazon KFSOWI", "Amazon KFTHWA",
                                                 "Amazon KFHWI", "Amazon KFAPWA", "Amazon KFAPWI"};
  return std::find(std::begin(kModels), std::end(kModels), model) != std::end(kModels);
}

bool Utils::IsKindleDevice() {
  return IsKindleModel(engine::Services::GetDevice().Model());
}
