/*
 * Reads a data folder's JSON files into memory and answers which templates refer to which. The
 * constructor does the disk reading and fills the documents and the known names; the queries then
 * work from those alone. A reference is not declared anywhere: a string value counts as one when
 * it equals a known template name.
 */
#include "tools/corpus/ContentFolder.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace gv::corpus {

namespace {

// Walks arrays and objects to any depth. Iterating a JSON object yields its values, so keys are
// not collected.
void CollectTexts(const nlohmann::json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_array() || value.is_object()) {
    for (const auto& item : value) CollectTexts(item, out);
  }
}

/// The name of a .json file below a folder ("animation/skater/board.json" below "animation/" is
/// "skater/board"); empty for a file elsewhere.
std::string NameBelow(const std::string& file, std::string_view folder) {
  // The cut at the end assumes the .json ending, which the constructor's filter ensures.
  if (file.rfind(folder, 0) != 0) return {};
  return file.substr(folder.size(), file.size() - folder.size() - std::string_view(".json").size());
}

}  // namespace

ContentFolder::ContentFolder(const std::string& root, const std::vector<std::string>& leftOut) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  for (const std::string& file : files) {
    bool skipped = false;
    for (const std::string& folder : leftOut) skipped = skipped || file.rfind(folder, 0) == 0;
    if (skipped) {
      ++leftOutCount_;
      continue;
    }
    std::ifstream in(fs::path(root) / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a syntax error yields a discarded value, so one bad file does not stop
    // the rest from loading.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
      unreadable_.push_back(file);
      continue;
    }
    documents_.emplace(file, std::move(document));
    // Clips are tried before "animation/" because their paths start with that too:
    // "animation/clips/run.json" must become "run", not "clips/run".
    if (const std::string name = TemplateNameOf(file); !name.empty()) {
      names_.templates.insert(name);
    } else if (const std::string clip = NameBelow(file, "animation/clips/"); !clip.empty()) {
      names_.animations.insert(clip);
    } else if (const std::string controller = NameBelow(file, "animation/"); !controller.empty()) {
      names_.animations.insert(controller);
    }
  }
}

std::vector<std::string> ContentFolder::TemplatesNamedBy(std::string_view templateName) const {
  const auto it = documents_.find("templates/" + std::string(templateName) + ".json");
  if (it == documents_.end()) return {};
  std::vector<std::string> texts;
  CollectTexts(it->second, texts);
  std::vector<std::string> named;
  for (std::string& text : texts) {
    // A template's mention of its own name is dropped; a name mentioned twice is returned twice.
    if (names_.templates.count(text) > 0 && text != templateName) named.push_back(std::move(text));
  }
  return named;
}

// Searches depth first. A name is queued only when first added to seen, so templates that refer to
// each other in a circle cannot keep the loop running.
bool ContentFolder::Reaches(const std::string& from, const std::string& to) const {
  std::set<std::string> seen{from};
  std::vector<std::string> open{from};
  while (!open.empty()) {
    const std::string next = std::move(open.back());
    open.pop_back();
    if (next == to) return true;
    for (std::string& named : TemplatesNamedBy(next)) {
      if (seen.insert(named).second) open.push_back(std::move(named));
    }
  }
  return false;
}

}  // namespace gv::corpus
