#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace gv::corpus {

/// One way to spoil an authored field.
enum class Corruption {
  WrongType,         ///< a number becomes text, text a flag, a list or record text
  Missing,           ///< the field is taken out
  Empty,             ///< "", [] or {}
  Negative,          ///< a number's sign flipped (-1 for a zero)
  Zero,              ///< a number becomes 0
  Huge,              ///< a number becomes 1e30 (a whole number 2e9)
  Infinite,          ///< 1e39: beyond a float, so it would narrow to infinity (JSON cannot hold NaN)
  UnknownReference,  ///< a template, controller or clip name that names nothing
  ReferenceCycle,    ///< a template that copies itself
};
inline constexpr int kCorruptionCount = 9;

std::string_view CorruptionName(Corruption corruption);

/// Whether the readers must say so: a value no field may take. A missing field, an empty one and
/// a zero or negative number may be what a designer meant, so they only have to be survived.
bool NeedsLogLine(Corruption corruption);

/// Names that a text field may refer to: every template, animation controller and clip.
struct ContentNames {
  std::set<std::string, std::less<>> templates;    ///< "course/tiles/start"
  std::set<std::string, std::less<>> animations;   ///< "skater/character", clips "skater/board/idle"
};

/// One corrupted field of one content file.
struct CorpusCase {
  std::string file;     ///< relative to the data folder: "templates/course/tiles/start.json"
  std::string pointer;  ///< the JSON pointer of the spoiled value
  std::string field;    ///< the field's name as a log line gives it ("length", "tiles")
  Corruption corruption = Corruption::WrongType;
};

/// Every case of a file: each field with each corruption that applies to its value. A tuned value
/// written with its reason ({"value": 3, "why": "..."}) is one field; the reasons are not read.
std::vector<CorpusCase> CasesOf(const std::string& file, const nlohmann::json& document, const ContentNames& names);

/// The document with the case's field spoiled.
nlohmann::json Apply(const nlohmann::json& document, const CorpusCase& corpusCase);

/// The template name of a file under templates/ ("templates/course/x.json" -> "course/x"); empty
/// for other files.
std::string TemplateNameOf(std::string_view file);

}  // namespace gv::corpus
