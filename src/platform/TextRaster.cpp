#include "platform/TextRaster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Sanitizers.h"
#include "base/Utf.h"
#include "engine/graphics/Texture.h"
#include "platform/ImageCodec.h"

#if TORV_ADDRESS_SANITIZER
// fontconfig keeps blocks of the configuration it reads at its first call that nothing points at any more;
// the leak sanitizer would report them at every exit. They are the library's own, made once a run.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
// Each check would otherwise list the suppression it used.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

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

// One run of text in one font, with where its baseline lies.
struct Run {
  engine::Image image;
  int descent = 0;  // pixels below the baseline
};

std::optional<Run> DrawRun(TTF_Font* font, const std::u32string& codePoints) {
  std::string text = base::EncodeUtf8(codePoints);
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!drawn) return std::nullopt;
  std::optional<engine::Image> image = ImageFromSurface(drawn);
  SDL_FreeSurface(drawn);
  if (!image) return std::nullopt;
  return Run{std::move(*image), -TTF_FontDescent(font)};
}

// Each character in the game's font where it has one; the others, in runs, in one font that has them all.
// The runs stand side by side on one baseline.
std::optional<engine::Image> Rasterize(std::string_view utf8, int pixelSize) {
  if (!TTF_WasInit() && TTF_Init() != 0) return std::nullopt;
  // One line of well-formed text: broken bytes become replacement characters, line breaks spaces.
  std::u32string text = base::DecodeUtf8(base::SanitizeUtf8(utf8));
  std::replace_if(
      text.begin(), text.end(), [](char32_t c) { return c == U'\n' || c == U'\r' || c == U'\t'; }, U' ');
  static const std::string s_Game = FontFile(kGameFont);
  TTF_Font* game = OpenFont(s_Game, pixelSize);
  auto provided = [&](char32_t c) { return game && TTF_GlyphIsProvided32(game, c); };
  std::u32string missing;
  for (char32_t c : text) {
    if (!provided(c) && c != U' ') missing.push_back(c);
  }
  TTF_Font* fallback = missing.empty() ? nullptr : OpenFont(FontFile("sans-serif:bold", missing), pixelSize);
  if (!game && !fallback) return std::nullopt;

  std::vector<Run> runs;
  for (size_t start = 0; start < text.size();) {
    // Spaces go with the run they stand in.
    bool own = text[start] == U' ' ? (game != nullptr) : provided(text[start]);
    size_t end = start + 1;
    while (end < text.size() && (text[end] == U' ' || provided(text[end]) == own))
      ++end;
    TTF_Font* font = own || !fallback ? game : fallback;
    if (!font) font = fallback;
    if (std::optional<Run> run = DrawRun(font, text.substr(start, end - start)))
      runs.push_back(std::move(*run));
    start = end;
  }
  if (runs.empty()) return std::nullopt;
  int width = 0, descent = 0, ascent = 0;
  for (const Run& run : runs) {
    width += run.image.width;
    descent = std::max(descent, run.descent);
    ascent = std::max(ascent, run.image.height - run.descent);
  }
  engine::Image line{width, ascent + descent,
                     std::vector<uint8_t>(static_cast<size_t>(width) * (ascent + descent) * 4, 0)};
  int x = 0;
  for (const Run& run : runs) {
    int y = descent - run.descent;  // rows from the bottom
    for (int row = 0; row < run.image.height; ++row) {
      int ty = y + row;
      if (ty < 0 || ty >= line.height) continue;
      std::memcpy(
          &line.rgba[(static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4],
          &run.image.rgba[static_cast<size_t>(row) * static_cast<size_t>(run.image.width) * 4],
          static_cast<size_t>(run.image.width) * 4);
    }
    x += run.image.width;
  }
  return line;
}

}  // namespace

void InstallTextRaster() {
  engine::InstallTextRasterizer(&Rasterize);
}

}  // namespace platform
