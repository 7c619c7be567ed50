/*
 * Registers XML templates by name and turns each into a TemplateNode tree when it is first asked
 * for. The Add methods record where a text comes from or hand it over; Get looks among the parsed
 * templates, then the registered sources, then the readers, and keeps what it parses. Folders and
 * resources share one flat space of names, so a file's stem must be unique across them.
 */
#include "engine/templates/TemplateLibrary.h"

#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "engine/assets/Resources.h"
#include "engine/graphics/SpriteLibrary.h"
#include "engine/scene/Log.h"
#include "engine/templates/Fields.h"

namespace engine {

namespace {

constexpr std::string_view kExtension = ".xml";

// Elements nested deeper than this are refused: templates may come from downloaded archives.
constexpr int kMaxElementDepth = 256;

// Line numbers by offset, from the positions of the line breaks.
class Lines {
 public:
  explicit Lines(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') m_Breaks.push_back(i);
    }
  }
  int At(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto before = std::lower_bound(m_Breaks.begin(), m_Breaks.end(), static_cast<size_t>(offset));
    return 1 + static_cast<int>(before - m_Breaks.begin());
  }

 private:
  std::vector<size_t> m_Breaks;
};

// Copies an element and then everything below it. The root comes in with depth 0, so depth 256
// passes and 257 throws; testing before the loop over the children is what bounds the recursion.
// The line is set first because the message uses it.
void Convert(const pugi::xml_node& from, const Lines& lines, const std::string& file, int depth,
             TemplateNode& to) {
  to.tag = from.name();
  to.line = lines.At(from.offset_debug());
  if (depth > kMaxElementDepth) {
    throw TemplateError(file + ":" + std::to_string(to.line) + ": elements nest deeper than " +
                        std::to_string(kMaxElementDepth));
  }
  for (const pugi::xml_attribute& attribute : from.attributes()) {
    to.attributes.push_back({attribute.name(), attribute.value()});
  }
  for (const pugi::xml_node& child : from.children()) {
    // Text between elements is dropped here; a template carries its data in attributes and child
    // elements.
    if (child.type() != pugi::node_element) continue;
    Convert(child, lines, file, depth + 1, to.children.emplace_back());
  }
}

std::string Trimmed(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(start, end - start + 1));
}

// "title; size=400 300" -> two parameters, the second with a fallback.
std::vector<Template::Param> ParseParams(std::string_view text) {
  std::vector<Template::Param> params;
  size_t start = 0;
  // Also entered when start equals the size, so an empty text or a trailing ';' gives one blank
  // piece, which is skipped.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    std::string name = Trimmed(piece);
    if (!name.empty()) {
      Template::Param param;
      // Only the first '=' splits: "a=b=c" is a with the fallback "b=c". "a=" has an empty
      // fallback, which differs from having none.
      if (size_t equals = name.find('='); equals != std::string::npos) {
        param.fallback = Trimmed(std::string_view(name).substr(equals + 1));
        name = Trimmed(std::string_view(name).substr(0, equals));
      }
      param.name = name;
      params.push_back(std::move(param));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return params;
}

}  // namespace

// The pointer leads into attributes, so it holds only until that vector changes. Null means
// absent, not empty.
const std::string* TemplateNode::Find(std::string_view name) const {
  for (const Attribute& attribute : attributes) {
    if (attribute.name == name) return &attribute.value;
  }
  return nullptr;
}

const Template::Param* Template::FindParam(std::string_view param) const {
  for (const Param& candidate : params) {
    if (candidate.name == param) return &candidate;
  }
  return nullptr;
}

TemplateLibrary::TemplateLibrary() : m_Sprites(std::make_unique<SpriteLibrary>()) {}
// Defined here because destroying m_Sprites needs the complete SpriteLibrary, which the header
// only declares.
TemplateLibrary::~TemplateLibrary() = default;

void TemplateLibrary::AddFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    LogError("The template folder {} does not exist", folder.string());
    return;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().extension() == kExtension) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes a clash of names report the same pair of
  // files on each run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::string name = file.stem().string();
    // try_emplace leaves an existing entry alone, so on a clash it->second.file still names the
    // earlier source. Files registered before the throw stay registered.
    auto [it, added] = m_Sources.try_emplace(name, Source{file.string(), std::nullopt});
    if (!added) {
      throw TemplateError(file.string() + ":1: a template called " + name + " is also in " + it->second.file);
    }
  }
}

namespace {
constexpr const char* kContentFolders[] = {"theme", "layouts", "scenes", "models", "effects"};
}  // namespace

void TemplateLibrary::AddResources(const Resources& resources) {
  for (const char* folder : kContentFolders) {
    for (const std::string& file : resources.List(folder)) {
      std::filesystem::path path(file);
      if (path.extension() != kExtension) continue;
      std::string name = path.stem().string();
      std::string full = std::string(folder) + "/" + path.filename().string();
      // The stored pointer is what makes Get read this path through Resources instead of opening a
      // file on disk.
      auto [it, added] = m_Sources.try_emplace(name, Source{full, std::nullopt, &resources});
      if (!added)
        throw TemplateError(full + ":1: a template called " + name + " is also in " + it->second.file);
    }
  }
  m_Sprites->AddResources(resources);
}

void TemplateLibrary::AddContentFolders(const std::filesystem::path& contentRoot) {
  for (const char* folder : kContentFolders) {
    std::error_code error;
    // Tested first because a content tree may lack some of these folders, and AddFolder would log
    // an error for each one missing.
    if (std::filesystem::is_directory(contentRoot / folder, error)) AddFolder(contentRoot / folder);
  }
  std::error_code error;
  if (std::filesystem::is_directory(contentRoot / "sprites", error))
    m_Sprites->AddFolder(contentRoot / "sprites");
}

void TemplateLibrary::AddReader(Reader reader) {
  m_Readers.push_back(std::move(reader));
}

void TemplateLibrary::AddSource(std::string name, std::string xml, std::string file) {
  if (file.empty()) file = name + std::string(kExtension);
  // Unlike the folder methods this replaces a template of the same name. The parsed copy has to go
  // too, or Get would keep returning the old one; references to it that Get gave out earlier end
  // here.
  m_Parsed.erase(name);
  m_Sources.insert_or_assign(std::move(name), Source{std::move(file), std::move(xml)});
}

// Asks the readers for the whole text and discards it. Nothing is parsed, so true does not promise
// that Get succeeds.
bool TemplateLibrary::Has(std::string_view name) const {
  if (m_Sources.contains(name) || m_Parsed.contains(name)) return true;
  for (const Reader& reader : m_Readers) {
    if (reader(name)) return true;
  }
  return false;
}

// In name order, from the map. Templates that only a reader supplies are not listed, even once
// parsed.
std::vector<std::string> TemplateLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, source] : m_Sources)
    names.push_back(name);
  return names;
}

// The reference stays good while other templates are added, because the map holds each Template
// through a unique_ptr; AddSource with the same name ends it.
const Template& TemplateLibrary::Get(std::string_view name) {
  if (auto it = m_Parsed.find(name); it != m_Parsed.end()) return *it->second;
  std::string file;
  std::string text;
  if (auto it = m_Sources.find(name); it != m_Sources.end()) {
    file = it->second.file;
    if (it->second.text) {
      text = *it->second.text;
    } else if (it->second.resources) {
      std::optional<std::string> read = it->second.resources->Read(file);
      if (!read) throw TemplateError(file + ":0: cannot be read from the packaged resources");
      text = std::move(*read);
    } else {
      std::ifstream stream(file, std::ios::binary);
      if (!stream) throw TemplateError(file + ":0: cannot be read");
      std::ostringstream contents;
      contents << stream.rdbuf();
      text = contents.str();
    }
  } else {
    bool found = false;
    for (const Reader& reader : m_Readers) {
      if (std::optional<std::string> read = reader(name)) {
        text = std::move(*read);
        file = std::string(name) + std::string(kExtension);
        found = true;
        break;
      }
    }
    if (!found) throw TemplateError("There is no template called " + std::string(name));
  }

  // Counted before parsing, so failed attempts count as well. A failure is not remembered: the
  // next Get reads and parses again.
  ++m_ParseCount;
  pugi::xml_document document;
  // load_buffer works on its own copy, which leaves text intact for working out line numbers
  // below.
  pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!result) {
    throw TemplateError(file + ":" + std::to_string(Lines(text).At(result.offset)) + ": " +
                        result.description());
  }
  pugi::xml_node root = document.document_element();
  if (!root) throw TemplateError(file + ":1: the template has no element");

  auto parsed = std::make_unique<Template>();
  parsed->name = name;
  parsed->file = file;
  Convert(root, Lines(text), file, 0, parsed->root);
  if (const std::string* params = parsed->root.Find("params")) parsed->params = ParseParams(*params);
  const Template& kept = *parsed;
  // Stored only after everything that can throw on bad XML, so no half-built template is kept.
  // Moving the pointer does not move the Template, so kept still refers to it.
  m_Parsed.emplace(std::string(name), std::move(parsed));
  return kept;
}

}  // namespace engine
