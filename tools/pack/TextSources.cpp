#include "pack/TextSources.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "base/Files.h"
#include "base/Strings.h"
#include "base/Utf.h"

namespace pack::texts {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  throw TextError(file + ":" + std::to_string(line) + ": " + what);
}

bool IsIdentifier(std::string_view key) {
  if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0]))) return false;
  return std::all_of(key.begin(), key.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string Unescape(std::string_view text, const std::string& file, int line) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i >= text.size()) Fail(file, line, "a backslash ends the line");
    if (text[i] == 'n')
      out += '\n';
    else if (text[i] == '\\')
      out += '\\';
    else
      Fail(file, line, std::string("unknown escape \\") + text[i]);
  }
  if (!base::IsValidUtf8(out)) Fail(file, line, "the text is not UTF-8");
  return out;
}

// Calls `each(line number, line)` for every line that is neither blank nor a comment.
template <class F>
void ForEachLine(std::string_view text, F each) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::string_view trimmed = base::Trim(line);
    if (trimmed.empty() || trimmed.starts_with('#')) continue;
    each(number, line);
  }
}

}  // namespace

Source ParseSource(std::string_view text, std::string name, std::string file) {
  Source source{std::move(name), std::move(file), {}};
  ForEachLine(text, [&](int line, std::string_view content) {
    size_t first = content.find(',');
    size_t second = first == std::string_view::npos ? first : content.find(',', first + 1);
    if (second == std::string_view::npos) Fail(source.file, line, "expected \"key, id, English\"");
    std::string key(base::Trim(content.substr(0, first)));
    std::string_view idText = base::Trim(content.substr(first + 1, second - first - 1));
    if (!IsIdentifier(key)) Fail(source.file, line, "\"" + key + "\" is not a key (letters, digits and _)");
    int32_t id = -1;
    if (!idText.empty()) {
      auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
      if (ec != std::errc{} || end != idText.data() + idText.size() || id < 0)
        Fail(source.file, line, "\"" + std::string(idText) + "\" is not a text id");
    }
    std::string english = Unescape(base::Trim(content.substr(second + 1)), source.file, line);
    source.texts.push_back(SourceText{std::move(key), id, std::move(english), line});
  });
  return source;
}

std::map<std::string, std::pair<std::string, int>> ParseTranslation(std::string_view text,
                                                                    const std::string& file) {
  std::map<std::string, std::pair<std::string, int>> out;
  ForEachLine(text, [&](int line, std::string_view content) {
    size_t comma = content.find(',');
    if (comma == std::string_view::npos) Fail(file, line, "expected \"key, text\"");
    std::string key(base::Trim(content.substr(0, comma)));
    std::string value = Unescape(base::Trim(content.substr(comma + 1)), file, line);
    auto [it, added] = out.try_emplace(key, std::move(value), line);
    if (!added)
      Fail(file, line,
           "key " + key + " is translated twice (first on line " + std::to_string(it->second.second) + ")");
  });
  return out;
}

Numbered Number(const std::vector<Source>& sources) {
  struct Where {
    const Source* source;
    int line;
  };
  std::map<std::string, Where> keys;
  std::map<int32_t, std::pair<const SourceText*, Where>> byId;
  std::vector<std::pair<const SourceText*, Where>> unfixed;
  for (const Source& source : sources) {
    for (const SourceText& text : source.texts) {
      Where here{&source, text.line};
      auto [k, added] = keys.try_emplace(text.key, here);
      if (!added)
        Fail(source.file, text.line,
             "key " + text.key + " is also on " + k->second.source->file + ":" +
                 std::to_string(k->second.line));
      if (text.id < 0) {
        unfixed.emplace_back(&text, here);
        continue;
      }
      auto [i, fresh] = byId.try_emplace(text.id, &text, here);
      if (!fresh)
        Fail(source.file, text.line,
             "id " + std::to_string(text.id) + " is also given to " + i->second.first->key + " on " +
                 i->second.second.source->file + ":" + std::to_string(i->second.second.line));
    }
  }
  int32_t next = kFirstFreeId;
  for (const auto& [text, where] : unfixed) {
    while (byId.contains(next))
      ++next;
    byId.emplace(next, std::make_pair(text, where));
  }
  Numbered out;
  int32_t count = byId.empty() ? 0 : byId.rbegin()->first + 1;
  out.keys.resize(static_cast<size_t>(count));
  out.english.resize(static_cast<size_t>(count));
  for (int32_t id = 0; id < count; ++id) {
    auto it = byId.find(id);
    if (it == byId.end()) {
      // A gap: a key no source can use, since a source's keys never start with '~'.
      out.keys[static_cast<size_t>(id)] = "~" + std::to_string(id);
      continue;
    }
    out.keys[static_cast<size_t>(id)] = it->second.first->key;
    out.english[static_cast<size_t>(id)] = it->second.first->english;
    out.ids[it->second.first->key] = id;
  }
  return out;
}

std::vector<Source> ReadSources(const fs::path& folder, const fs::path& shownRelativeTo) {
  std::vector<fs::path> files;
  if (fs::is_directory(folder)) {
    for (const auto& item : fs::directory_iterator(folder)) {
      if (item.is_regular_file() && item.path().extension() == ".txt") files.push_back(item.path());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<Source> sources;
  for (const fs::path& file : files) {
    std::string shown = fs::relative(file, shownRelativeTo).generic_string();
    auto text = base::ReadFile(file);
    if (!text) throw TextError(shown + ": cannot be read");
    sources.push_back(ParseSource(*text, file.stem().string(), shown));
  }
  return sources;
}

std::string WriteStringFile(const std::vector<std::string>& strings) {
  std::string out;
  auto count = static_cast<uint32_t>(strings.size());
  for (int i = 0; i < 4; ++i)
    out += static_cast<char>((count >> (8 * i)) & 0xFF);
  for (const std::string& s : strings) {
    std::u16string units = base::Utf8ToUtf16(s);
    uint64_t length = units.size() * 2;
    do {
      uint8_t b = length & 0x7F;
      length >>= 7;
      out += static_cast<char>(length ? (b | 0x80) : b);
    } while (length);
    for (char16_t u : units) {
      out += static_cast<char>(u & 0xFF);
      out += static_cast<char>(u >> 8);
    }
  }
  return out;
}

constexpr std::string_view kHeaderMark = "// Made from the texts source ";

std::string HeaderOf(const Source& source, const Numbered& numbered) {
  std::string out = std::string(kHeaderMark) + source.name + ". Do not edit: change the source.\n";
  out += "#pragma once\n\n#include <cstdint>\n\nnamespace TextIdx {\n\n";
  for (const SourceText& text : source.texts)
    out += "inline constexpr std::int32_t " + text.key + " = " + std::to_string(numbered.ids.at(text.key)) +
           ";\n";
  out += "\n}  // namespace TextIdx\n";
  return out;
}

std::vector<std::string> WriteHeaders(const fs::path& folder, const fs::path& out) {
  std::vector<Source> sources = ReadSources(folder, folder.parent_path());
  Numbered numbered = Number(sources);
  std::set<std::string> made;
  std::vector<std::string> written;
  for (const Source& source : sources) {
    std::string name = source.name + ".h";
    made.insert(name);
    std::string header = HeaderOf(source, numbered);
    auto old = base::ReadFile(out / name);
    if (old && *old == header) continue;
    base::WriteFileAtomic(out / name, header);
    written.push_back(name);
  }
  // A header whose source was removed would keep old ids compiling. Only headers this writer made go.
  if (fs::is_directory(out)) {
    for (const auto& item : fs::directory_iterator(out)) {
      std::string name = item.path().filename().string();
      if (!item.is_regular_file() || item.path().extension() != ".h" || made.contains(name)) continue;
      auto text = base::ReadFile(item.path());
      if (text && text->starts_with(kHeaderMark)) fs::remove(item.path());
    }
  }
  return written;
}

}  // namespace pack::texts
