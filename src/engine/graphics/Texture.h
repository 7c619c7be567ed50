#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/GpuResource.h"

namespace engine {

enum class TextureFilter : uint8_t { ePoint, eBilinear };
enum class TextureWrap : uint8_t { eClamp, eRepeat };

// Pixels held in RGBA order, rows from the bottom up (as the device and world/screen conversion count).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0; }
  Color32 Pixel(int x, int y) const;
  void FlipRows();
};

// Encoders are supplied by the platform layer; without them these throw.
std::vector<uint8_t> EncodePng(const Image& image);
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 90);
std::optional<Image> DecodeImage(const std::vector<uint8_t>& bytes);
struct ImageCodec {
  std::vector<uint8_t> (*encodePng)(const Image&) = nullptr;
  std::vector<uint8_t> (*encodeJpeg)(const Image&, int quality) = nullptr;
  std::optional<Image> (*decode)(const std::vector<uint8_t>&) = nullptr;
};
void InstallImageCodec(const ImageCodec& codec);
// Writes a picture as JPEG for a .jpg or .jpeg name, else PNG, through a temporary file; false (and a log
// line) when it cannot be encoded or written.
bool WriteImageFile(const Image& image, const std::filesystem::path& path, int jpegQuality = 90);

// Turns one line of text into white glyphs on a clear picture, `pixelSize` pixels high, for text in the
// world. The platform supplies it; without one there is no picture.
using TextRasterizer = std::optional<Image> (*)(std::string_view utf8, int pixelSize);
void InstallTextRasterizer(TextRasterizer rasterizer);
std::optional<Image> RasterizeText(std::string_view utf8, int pixelSize);

// A picture on the device: sprites, glyph atlases, ground textures.
class Texture : public GpuResource {
 public:
  Texture() = default;
  explicit Texture(std::string name) : m_Name(std::move(name)) {}
  Texture(const Texture&) = default;
  // Every device copy of this texture is then a whole picture behind.
  Texture& operator=(const Texture& other);
  ~Texture() override = default;

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  virtual int Width() const { return m_Image.width; }
  virtual int Height() const { return m_Image.height; }

  const Image& Pixels() const { return m_Image; }
  void SetPixels(Image image);
  // Changes one rectangle; a device that holds the picture sends only the rectangles changed since.
  void SetRegion(int x, int y, const Image& part);

  // Pixels from the bottom left, as Image counts them.
  struct Region {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Region&) const = default;
  };
  // What a copy of the picture made at `version` needs to match it now: the smallest rectangle holding every
  // region changed since (empty when nothing changed), or nothing when the whole picture has to go again
  // (its pixels, size or sampling were set anew since, or `version` is not one this texture had).
  std::optional<Region> ChangedSince(uint64_t version) const;

  TextureFilter Filter() const { return m_Filter; }
  void SetFilter(TextureFilter filter) { m_Filter = filter, TouchWhole(); }
  TextureWrap Wrap() const { return m_Wrap; }
  void SetWrap(TextureWrap wrap) { m_Wrap = wrap, TouchWhole(); }

  virtual bool IsRenderTarget() const { return false; }

 private:
  void TouchWhole();

  // A region changed, and the version it made. Past kRememberedChanges the oldest two merge into one, so a
  // copy however old still learns everything that changed, in a rectangle that may be larger than needed.
  struct Change {
    uint64_t version = 0;
    Region region;
  };
  static constexpr size_t kRememberedChanges = 32;

  std::string m_Name;
  Image m_Image;
  uint64_t m_WholeVersion = 1;  // the version the last whole change made (a device copy starts at 0)
  std::vector<Change> m_Changes;
  TextureFilter m_Filter = TextureFilter::eBilinear;
  TextureWrap m_Wrap = TextureWrap::eClamp;
};

// A texture a camera draws into; its pixels live only on the device (read them back with a capture).
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, bool depth = true);

  int Width() const override { return m_Width; }
  int Height() const override { return m_Height; }
  bool HasDepth() const { return m_Depth; }
  void Resize(int width, int height);
  bool IsRenderTarget() const override { return true; }

 private:
  int m_Width;
  int m_Height;
  bool m_Depth;
};

}  // namespace engine
