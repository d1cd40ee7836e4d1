#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace gv {

class TemplateLibrary;

/// The authoring step of the course: fills in the fields of tiles, obstacle blocks, modifiers and
/// pieces that are derived from the rest of the template (pickup groups, rival lists, modifier
/// start sizes, block variants and spawns, pipe and loop sizes, coin spacing).
struct DerivedTemplate {
  nlohmann::ordered_json document;    ///< the template with every derived field written, keys in authored order
  std::vector<std::string> problems;  ///< why some field could not be derived (the file needs fixing)
  bool changed = false;               ///< document differs from the input
};

/// Derives the fields of the template `name` from its JSON `document`. The template is (re)built
/// in `library` from the document, so nested templates are read from the library as they stand.
DerivedTemplate DeriveTemplate(TemplateLibrary& library, std::string_view name, const nlohmann::ordered_json& document);

/// The course's JSON layout: two-space indents, short arrays and small objects on one line, so
/// that authored files stay readable after the tool rewrites them.
std::string FormatTemplateJson(const nlohmann::ordered_json& document);

}  // namespace gv
