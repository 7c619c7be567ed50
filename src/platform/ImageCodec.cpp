/*
 * Supplies the engine with picture encoders and a decoder built on SDL surfaces. Encoding copies
 * the image into a surface, flipping the rows, and lets SDL_image write through a custom stream
 * into a byte vector. Decoding goes the other way, ending in ImageFromSurface, which flips the
 * rows back.
 */
#include "platform/ImageCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/graphics/Texture.h"

namespace platform {
namespace {

// An SDL stream that appends what is written to a byte vector.
struct Sink {
  // Not owned; the vector belongs to Encode and outlives the stream.
  std::vector<uint8_t>* bytes;
};

size_t SinkWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
  auto* sink = static_cast<Sink*>(ops->hidden.unknown.data1);
  const auto* begin = static_cast<const uint8_t*>(data);
  sink->bytes->insert(sink->bytes->end(), begin, begin + size * count);
  // SDL counts objects, not bytes, so returning the full count reports complete success.
  return count;
}
Sint64 SinkSize(SDL_RWops* ops) {
  return static_cast<Sint64>(static_cast<Sink*>(ops->hidden.unknown.data1)->bytes->size());
}
// Data is only ever appended, so a seek moves nothing and reports the end as the position.
Sint64 SinkSeek(SDL_RWops* ops, Sint64, int) {
  return SinkSize(ops);
}
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}
// Frees the stream alone; the Sink it points to lives on Encode's stack.
int SinkClose(SDL_RWops* ops) {
  SDL_FreeRW(ops);
  return 0;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The engine's pictures run from the bottom row up; files from the top row down.
SurfacePtr ToSurface(const engine::Image& image) {
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ABGR8888),
      &SDL_FreeSurface);
  if (!surface) return surface;
  size_t row = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    // A surface row may be padded, so its offset uses the pitch while the image's rows are tightly
    // packed. In a picture three rows high, surface row 0 takes image row 2.
    std::memcpy(
        static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
        image.rgba.data() + static_cast<size_t>(image.height - 1 - y) * row, row);
  }
  return surface;
}

// Shared by both encoders: save receives the surface and the stream and returns 0 on success. An
// empty vector stands for an empty image or any failure.
template <typename Save>
std::vector<uint8_t> Encode(const engine::Image& image, Save save) {
  std::vector<uint8_t> bytes;
  if (image.Empty()) return bytes;
  SurfacePtr surface = ToSurface(image);
  if (!surface) return bytes;
  Sink sink{&bytes};
  SDL_RWops* ops = SDL_AllocRW();
  if (!ops) return bytes;
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->hidden.unknown.data1 = &sink;
  ops->write = SinkWrite;
  ops->read = SinkRead;
  ops->seek = SinkSeek;
  ops->size = SinkSize;
  ops->close = SinkClose;
  // The save call closes the stream, so it is not freed here. Bytes written before a failure are
  // dropped, so callers never get half a file.
  if (save(surface.get(), ops) != 0) bytes.clear();
  return bytes;
}

std::vector<uint8_t> EncodePngBytes(const engine::Image& image) {
  return Encode(image, [](SDL_Surface* s, SDL_RWops* ops) { return IMG_SavePNG_RW(s, ops, 1); });
}

std::vector<uint8_t> EncodeJpegBytes(const engine::Image& image, int quality) {
  return Encode(image,
                [quality](SDL_Surface* s, SDL_RWops* ops) { return IMG_SaveJPG_RW(s, ops, 1, quality); });
}

std::optional<engine::Image> DecodeBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!ops) return std::nullopt;
  // The stream reads the caller's bytes in place, and the 1 makes SDL_image close it whether or
  // not loading succeeds.
  SurfacePtr loaded(IMG_Load_RW(ops, 1), &SDL_FreeSurface);
  if (!loaded) return std::nullopt;
  return ImageFromSurface(loaded.get());
}

}  // namespace

std::optional<engine::Image> ImageFromSurface(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  // Converting first gives four bytes per pixel whatever the source format, which the row size
  // below relies on.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0), &SDL_FreeSurface);
  if (!rgba) return std::nullopt;
  engine::Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  size_t row = static_cast<size_t>(image.width) * 4;
  image.rgba.resize(row * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(
        image.rgba.data() + static_cast<size_t>(image.height - 1 - y) * row,
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
        row);
  }
  return image;
}

void InstallImageCodec() {
  engine::InstallImageCodec({&EncodePngBytes, &EncodeJpegBytes, &DecodeBytes});
}

}  // namespace platform
