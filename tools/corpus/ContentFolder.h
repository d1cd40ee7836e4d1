#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/corpus/FieldCorruption.h"

namespace gv::corpus {

/// The content files of a data folder, read as JSON: tuning, templates, animation, translations.
class ContentFolder {
 public:
  /// Reads every .json file below root except those under the folders left out (relative paths,
  /// "templates/ui/"). A file that does not parse is kept in unreadable.
  ContentFolder(const std::string& root, const std::vector<std::string>& leftOut);

  const std::map<std::string, nlohmann::json>& Documents() const { return documents_; }
  const ContentNames& Names() const { return names_; }
  const std::vector<std::string>& Unreadable() const { return unreadable_; }
  /// Files skipped because they are under a folder left out.
  size_t LeftOutCount() const { return leftOutCount_; }

  /// The templates a template names anywhere in its fields (copies, references), directly.
  std::vector<std::string> TemplatesNamedBy(std::string_view templateName) const;
  /// Whether `from` reaches `to` through the templates it names, itself included.
  bool Reaches(const std::string& from, const std::string& to) const;

 private:
  std::map<std::string, nlohmann::json> documents_;  ///< relative path -> document
  ContentNames names_;
  std::vector<std::string> unreadable_;
  size_t leftOutCount_ = 0;
};

}  // namespace gv::corpus
