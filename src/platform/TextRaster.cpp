#include "platform/TextRaster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "base/Utf.h"
#include "engine/graphics/Texture.h"
#include "platform/ImageCodec.h"

namespace platform {
namespace {

constexpr const char* kGameFont = "Quicksand:bold";

// The file of the best font for a pattern, optionally one that has all of `needed`.
std::string FontFile(const char* pattern, const std::u32string& needed = {}) {
  if (!FcInit()) return {};
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!query) return {};
  FcCharSet* charset = nullptr;
  if (!needed.empty()) {
    charset = FcCharSetCreate();
    for (char32_t c : needed)
      FcCharSetAddChar(charset, c);
    FcPatternAddCharSet(query, FC_CHARSET, charset);
  }
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, query, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<const char*>(path);
  }
  if (match) FcPatternDestroy(match);
  if (charset) FcCharSetDestroy(charset);
  FcPatternDestroy(query);
  return file;
}

TTF_Font* OpenFont(const std::string& file, int size) {
  static std::map<std::pair<std::string, int>, TTF_Font*> s_Open;  // open for the whole run
  auto key = std::pair(file, size);
  if (auto it = s_Open.find(key); it != s_Open.end()) return it->second;
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
  s_Open[key] = font;
  return font;
}

std::optional<engine::Image> Rasterize(std::string_view utf8, int pixelSize) {
  if (!TTF_WasInit() && TTF_Init() != 0) return std::nullopt;
  // One line of well-formed text: broken bytes become replacement characters, line breaks spaces.
  std::string text = base::SanitizeUtf8(utf8);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  static const std::string s_Game = FontFile(kGameFont);
  TTF_Font* font = OpenFont(s_Game, pixelSize);
  std::u32string missing;
  for (char32_t c : base::DecodeUtf8(text)) {
    if (!font || !TTF_GlyphIsProvided32(font, c)) missing.push_back(c);
  }
  if (!missing.empty()) {
    if (TTF_Font* fallback = OpenFont(FontFile("sans-serif:bold", missing), pixelSize)) font = fallback;
  }
  if (!font) return std::nullopt;
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!drawn) return std::nullopt;
  std::optional<engine::Image> image = ImageFromSurface(drawn);
  SDL_FreeSurface(drawn);
  return image;
}

}  // namespace

void InstallTextRaster() {
  engine::InstallTextRasterizer(&Rasterize);
}

}  // namespace platform
