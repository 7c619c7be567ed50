/*
 * Maps picture names to files and turns them into sprites on demand. Adding a folder or resources
 * only records where each picture lies. Get looks among the sprites the library owns, then among
 * those it merely watches, and only then reads and decodes the file. An SVG is parsed here just
 * for its size and border; its pixels come from the installed image codec, as a PNG's do, so the
 * codec has to be in place before the first decode.
 */
#include "engine/graphics/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "engine/assets/Resources.h"
#include "engine/templates/TemplateLibrary.h"

namespace engine {

namespace {

constexpr int kLargestSide = 2048;

// The comparison is case-sensitive: a file ending in ".PNG" is passed over.
bool IsPicture(const std::filesystem::path& path) {
  return path.extension() == ".svg" || path.extension() == ".png";
}

// "96", "96px" or "96.5"; 0 for anything else.
float Length(const char* text) {
  char* end = nullptr;
  float value = std::strtof(text, &end);
  // Nothing was read, as with a missing attribute, whose value pugixml gives as an empty string.
  if (end == text) return 0;
  std::string_view unit(end);
  return unit.empty() || unit == "px" ? value : 0;
}

// Exactly `count` finite numbers separated by blanks or commas; false for anything else.
bool Numbers(std::string_view text, float* out, int count) {
  std::string copy(text);
  for (char& c : copy) {
    if (c == ',') c = ' ';
  }
  std::istringstream in(copy);
  // The classic locale keeps the point as the decimal mark whatever the global locale is.
  in.imbue(std::locale::classic());
  int read = 0;
  float value = 0;
  while (in >> value) {
    // One number too many is refused here, before it could be written past the end of `out`.
    if (read == count || !std::isfinite(value)) return false;
    out[read++] = value;
  }
  // Reaching the end tells a finished list from one cut short by something else: "1 2 3 4 ;"
  // yields four numbers but stops before its end, so it is refused.
  return read == count && in.eof();
}

// What the root element of an SVG says of its drawn size: pixels a unit, and the nine-slice border in
// pixels.
struct SvgLayout {
  float unitPixels = 1;
  Vec4 border;
};

SvgLayout ReadSvgLayout(const std::string& name, const std::string& svg) {
  pugi::xml_document document;
  if (!document.load_buffer(svg.data(), svg.size()))
    throw std::invalid_argument("sprite '" + name + "' is not readable SVG");
  pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "svg")
    throw std::invalid_argument("sprite '" + name + "' has no <svg> root");
  SvgLayout layout;
  float width = Length(root.attribute("width").value());
  float height = Length(root.attribute("height").value());
  float box[4] = {};
  bool hasBox = Numbers(root.attribute("viewBox").value(), box, 4) && box[2] > 0 && box[3] > 0;
  // A width of 96 over a viewBox 48 wide gives 2 pixels a unit. Without both the scale stays 1.
  if (width > 0 && hasBox) layout.unitPixels = width / box[2];
  // It is drawn at its width and height, or its viewBox's where they are not given; a phone's GPU takes
  // textures of 2048 pixels a side at the least, and nothing larger is decoded.
  float drawnWidth = width > 0 ? width : hasBox ? box[2] : 0;
  float drawnHeight = height > 0 ? height : hasBox ? box[3] : 0;
  if (!(drawnWidth > 0 && drawnHeight > 0))
    throw std::invalid_argument("sprite '" + name +
                                "' gives no size in pixels (width and height, or a viewBox)");
  if (drawnWidth > kLargestSide || drawnHeight > kLargestSide)
    throw std::invalid_argument("sprite '" + name + "' is larger than " + std::to_string(kLargestSide) +
                                " pixels a side");
  if (pugi::xml_attribute border = root.attribute("data-border")) {
    float b[4] = {};
    if (!Numbers(border.value(), b, 4) || b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0)
      throw std::invalid_argument("sprite '" + name +
                                  "': data-border wants four lengths, left bottom right top");
    float k = layout.unitPixels;
    // The border is given in viewBox units but kept in pixels: at 2 pixels a unit, "16 12 16 12"
    // becomes 32, 24, 32, 24.
    layout.border = Vec4{b[0] * k, b[1] * k, b[2] * k, b[3] * k};
  }
  return layout;
}

std::shared_ptr<Sprite> Decoded(const std::string& name, const std::string& bytes) {
  std::optional<Image> image = DecodeImage(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  if (!image || image->Empty()) throw std::invalid_argument("sprite '" + name + "' cannot be decoded");
  // For a PNG this is the one size check; an SVG's declared size was already checked before
  // decoding.
  if (image->width > kLargestSide || image->height > kLargestSide)
    throw std::invalid_argument("sprite '" + name + "' is larger than " + std::to_string(kLargestSide) +
                                " pixels a side");
  auto texture = std::make_shared<Texture>(name);
  texture->SetPixels(std::move(*image));
  return Sprite::Whole(std::move(texture), name);
}

}  // namespace

void SpriteLibrary::AddSource(std::string name, Source source) {
  // When the name is taken, try_emplace leaves its arguments unmoved, so `source.file` can still
  // be compared and named in the error. Adding the same file twice changes nothing.
  auto [it, added] = m_Sources.try_emplace(std::move(name), std::move(source));
  if (!added && it->second.file != source.file)
    throw std::invalid_argument("two sprites are called " + it->first + ": " + it->second.file + " and " +
                                source.file);
}

void SpriteLibrary::AddFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && IsPicture(entry.path())) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes a name clash report the same two files
  // in the same order each time.
  std::sort(files.begin(), files.end());
  // Only the stem counts, not the subfolder or extension: "icons/ok.png" and "menu/ok.svg" clash.
  for (const std::filesystem::path& file : files)
    AddSource(file.stem().string(), Source{file.string(), nullptr});
}

void SpriteLibrary::AddResources(const Resources& resources, std::string_view folder) {
  for (const std::string& file : resources.List(folder)) {
    std::filesystem::path path(file);
    if (!IsPicture(path)) continue;
    AddSource(path.stem().string(), Source{std::string(folder) + "/" + path.filename().string(), &resources});
  }
}

bool SpriteLibrary::Has(std::string_view name) const {
  // True means a file is recorded under the name, not that it can be read or decoded.
  return m_Sources.contains(name);
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, source] : m_Sources)
    names.push_back(name);
  return names;
}

std::shared_ptr<Sprite> SpriteLibrary::Get(std::string_view name) {
  if (auto loaded = m_Loaded.find(name); loaded != m_Loaded.end()) return loaded->second;
  if (auto shown = m_Shown.find(name); shown != m_Shown.end()) {
    // lock() either takes a share in the sprite or gives null if its last holder has let go; then
    // the picture is decoded again below.
    if (std::shared_ptr<Sprite> sprite = shown->second.lock()) return sprite;
  }
  auto source = m_Sources.find(name);
  if (source == m_Sources.end())
    throw std::invalid_argument("there is no sprite called '" + std::string(name) + "'");
  std::shared_ptr<Sprite> sprite = Load(source->first, source->second);
  const Image& pixels = sprite->texture->Pixels();
  // The product is taken in 64 bits. A 512 x 512 picture has 262144 pixels and is only watched,
  // while one of 256 x 512 stays loaded. The assignment, unlike emplace, replaces an expired entry
  // left from an earlier load.
  if (static_cast<int64_t>(pixels.width) * pixels.height >= kKeptWhileShown)
    m_Shown[source->first] = sprite;
  else
    m_Loaded.emplace(source->first, sprite);
  return sprite;
}

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& name, const Source& source) const {
  std::optional<std::string> bytes;
  if (source.resources) {
    bytes = source.resources->Read(source.file);
  } else {
    std::ifstream in(source.file, std::ios::binary);
    if (in) bytes = std::string(std::istreambuf_iterator<char>(in), {});
  }
  // An empty file is not caught here: it reads as an empty string and goes on to the parser or
  // decoder.
  if (!bytes) throw std::invalid_argument("sprite '" + name + "': " + source.file + " cannot be read");
  if (std::filesystem::path(source.file).extension() == ".svg") return FromSvg(name, *bytes);
  return Decoded(name, *bytes);
}

std::shared_ptr<Sprite> SpriteLibrary::FromSvg(std::string name, const std::string& svg) {
  // The layout is read first, so an SVG of a bad or too large size is refused before the decoder
  // runs.
  SvgLayout layout = ReadSvgLayout(name, svg);
  std::shared_ptr<Sprite> sprite = Decoded(name, svg);
  sprite->unitPixels = layout.unitPixels;
  sprite->border = layout.border;
  return sprite;
}

std::shared_ptr<Sprite> SpriteLibrary::FromBytes(std::string name, const std::string& bytes) {
  // Skips blanks and the bytes of a UTF-8 byte order mark to find the first real character. A '<'
  // means SVG; anything else, empty input included, goes to the decoder.
  size_t start = bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (start != std::string::npos && bytes[start] == '<') return FromSvg(std::move(name), bytes);
  return Decoded(name, bytes);
}

void FieldTraits<std::shared_ptr<Sprite>>::Parse(std::shared_ptr<Sprite>& value, std::string_view text,
                                                 const FieldContext& context) {
  if (text.empty()) {
    // Empty text clears a sprite the field held before.
    value.reset();
    return;
  }
  if (!context.templates) throw std::invalid_argument("a sprite is named only inside a template");
  value = context.templates->Sprites().Get(text);
}

}  // namespace engine
