/*
 * Holds pictures in memory, tracks which parts of them changed, and passes encoding, decoding and
 * text drawing to functions installed from outside. Whole changes go through TouchWhole, which
 * marks a new starting version and forgets the recorded regions; SetRegion records its rectangle
 * with the version it made. ChangedSince reads both to say what an older copy lacks.
 */
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/Files.h"
#include "engine/scene/Log.h"

namespace engine {
namespace {

ImageCodec& Codec() {
  // Built on first use, so a codec can be installed even while other files' statics are being
  // initialised.
  static ImageCodec s_Codec;
  return s_Codec;
}

}  // namespace

Color32 Image::Pixel(int x, int y) const {
  // Outside the picture the answer is clear black, not an error.
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba.at(at), rgba.at(at + 1), rgba.at(at + 2), rgba.at(at + 3)};
}

void Image::FlipRows() {
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> swap(row);
  // Half the height is enough, as each step swaps two rows: of 5 rows, 0 and 4 then 1 and 3 trade
  // places, and row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
}

void InstallImageCodec(const ImageCodec& codec) {
  Codec() = codec;
}

namespace {
TextRasterizer s_Rasterizer = nullptr;
}  // namespace

void InstallTextRasterizer(TextRasterizer rasterizer) {
  s_Rasterizer = rasterizer;
}

std::optional<Image> RasterizeText(std::string_view utf8, int pixelSize) {
  if (!s_Rasterizer || utf8.empty() || pixelSize <= 0) return std::nullopt;
  return s_Rasterizer(utf8, pixelSize);
}

std::vector<uint8_t> EncodePng(const Image& image) {
  if (!Codec().encodePng) throw std::runtime_error("no PNG encoder installed");
  return Codec().encodePng(image);
}

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
  if (!Codec().encodeJpeg) throw std::runtime_error("no JPEG encoder installed");
  return Codec().encodeJpeg(image, std::clamp(quality, 1, 100));
}

std::optional<Image> DecodeImage(const std::vector<uint8_t>& bytes) {
  if (!Codec().decode) throw std::runtime_error("no image decoder installed");
  return Codec().decode(bytes);
}

void Texture::SetPixels(Image image) {
  // Negative sides are refused first, because as size_t they wrap round: -1 x -1 would multiply to
  // 1 and pass with 4 bytes.
  if (image.width < 0 || image.height < 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    throw std::invalid_argument("texture '" + m_Name + "': pixel data does not match its size");
  }
  m_Image = std::move(image);
  TouchWhole();
}

// The GpuResource base is not assigned: this texture keeps its own version count, which TouchWhole
// moves on.
Texture& Texture::operator=(const Texture& other) {
  if (this == &other) return *this;
  m_Name = other.m_Name;
  m_Image = other.m_Image;
  m_Filter = other.m_Filter;
  m_Wrap = other.m_Wrap;
  TouchWhole();
  return *this;
}

void Texture::TouchWhole() {
  Touch();
  // Read after Touch, so that it is the version this change made.
  m_WholeVersion = Version();
  m_Changes.clear();
}

std::optional<Texture::Region> Texture::ChangedSince(uint64_t version) const {
  // With a whole change at version 5 and regions at 6 and 7, a copy from 4 needs everything, one
  // from 6 only the last region, and one from 7 nothing.
  if (version < m_WholeVersion || version > Version()) return std::nullopt;
  // The bounds start inside out, so with no newer change they stay that way and give the empty
  // region below.
  int left = m_Image.width, bottom = m_Image.height, right = 0, top = 0;
  for (const Change& change : m_Changes) {
    if (change.version <= version) continue;
    left = std::min(left, change.region.x);
    bottom = std::min(bottom, change.region.y);
    right = std::max(right, change.region.x + change.region.width);
    top = std::max(top, change.region.y + change.region.height);
  }
  if (right <= left || top <= bottom) return Region{};
  return Region{left, bottom, right - left, top - bottom};
}

void Texture::SetRegion(int x, int y, const Image& part) {
  // Clips the part to the texture: 10 pixels wide at x -3, it covers columns 0 to 6 and is read
  // from its own column 3.
  const int left = std::max(x, 0), bottom = std::max(y, 0);
  const int right = std::min(x + part.width, m_Image.width), top = std::min(y + part.height, m_Image.height);
  // A part wholly outside returns before the version moves, so no device copy becomes outdated.
  if (right <= left || top <= bottom) return;
  if (part.rgba.size() < static_cast<size_t>(part.width) * static_cast<size_t>(part.height) * 4)
    throw std::invalid_argument("texture '" + m_Name + "': a region's pixel data does not match its size");
  // Row by row over the part that lies inside the texture.
  const size_t span = static_cast<size_t>(right - left) * 4;
  for (int ty = bottom; ty < top; ++ty) {
    size_t from =
        (static_cast<size_t>(ty - y) * static_cast<size_t>(part.width) + static_cast<size_t>(left - x)) * 4;
    size_t to =
        (static_cast<size_t>(ty) * static_cast<size_t>(m_Image.width) + static_cast<size_t>(left)) * 4;
    std::memcpy(&m_Image.rgba[to], &part.rgba[from], span);
  }
  Touch();
  if (m_Changes.size() == kRememberedChanges) {
    Change& older = m_Changes[0];
    const Change& newer = m_Changes[1];
    const int l = std::min(older.region.x, newer.region.x), b = std::min(older.region.y, newer.region.y);
    const int r = std::max(older.region.x + older.region.width, newer.region.x + newer.region.width);
    const int t = std::max(older.region.y + older.region.height, newer.region.y + newer.region.height);
    // The merged entry takes the newer version, so a copy made between the two changes still
    // receives both, and the list stays in ascending order.
    older = {newer.version, {l, b, r - l, t - b}};
    m_Changes.erase(m_Changes.begin() + 1);
  }
  m_Changes.push_back({Version(), {left, bottom, right - left, top - bottom}});
}

RenderTexture::RenderTexture(int width, int height, bool depth)
    : Texture("RenderTexture"), m_Width(std::max(1, width)), m_Height(std::max(1, height)), m_Depth(depth) {}

void RenderTexture::Resize(int width, int height) {
  // At least one pixel a side, as in the constructor, so that zero or negative sizes never get
  // through.
  m_Width = std::max(1, width);
  m_Height = std::max(1, height);
  Touch();
}

bool WriteImageFile(const Image& image, const std::filesystem::path& path, int jpegQuality) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  std::vector<uint8_t> bytes =
      extension == ".jpg" || extension == ".jpeg" ? EncodeJpeg(image, jpegQuality) : EncodePng(image);
  if (bytes.empty()) return false;
  try {
    base::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const base::FileError& error) {
    LogError("picture not written: {}", error.what());
    return false;
  }
  return true;
}

}  // namespace engine
