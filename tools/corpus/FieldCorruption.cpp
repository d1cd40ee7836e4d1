/*
 * Lists the ways each field of a JSON document can be spoiled and carries out one of them on a
 * copy. CasesOf walks the document with a CaseCollector, which picks the corruptions by the type
 * of each value and notes a JSON pointer to it; Apply resolves that pointer and lets Spoiled make
 * the replacement. Spoiled converts values without testing that the corruption suits them, so a
 * case belongs with the document it was collected from, or one of the same shape.
 */
#include "tools/corpus/FieldCorruption.h"

#include <cmath>

namespace gv::corpus {

using nlohmann::json;

std::string_view CorruptionName(Corruption corruption) {
  switch (corruption) {
    case Corruption::WrongType: return "wrong type";
    case Corruption::Missing: return "missing";
    case Corruption::Empty: return "empty";
    case Corruption::Negative: return "negative";
    case Corruption::Zero: return "zero";
    case Corruption::Huge: return "huge";
    case Corruption::Infinite: return "infinite";
    case Corruption::UnknownReference: return "unknown reference";
    case Corruption::ReferenceCycle: return "reference cycle";
  }
  return "?";
}

bool NeedsLogLine(Corruption corruption) {
  switch (corruption) {
    case Corruption::WrongType:
    case Corruption::Huge:
    case Corruption::Infinite:
    case Corruption::UnknownReference:
    case Corruption::ReferenceCycle: return true;
    case Corruption::Missing:
    case Corruption::Empty:
    case Corruption::Negative:
    case Corruption::Zero: return false;
  }
  return false;
}

std::string TemplateNameOf(std::string_view file) {
  constexpr std::string_view kFolder = "templates/";
  constexpr std::string_view kExtension = ".json";
  // The ending is cut by its length and not compared. For "templates/course/x.json" that leaves 23
  // - 10 - 5 = 8 characters, "course/x"; the size test keeps the subtraction from wrapping below
  // zero and refuses an empty name.
  if (file.substr(0, kFolder.size()) != kFolder || file.size() <= kFolder.size() + kExtension.size()) return {};
  return std::string(file.substr(kFolder.size(), file.size() - kFolder.size() - kExtension.size()));
}

namespace {

bool IsReasonedValue(const json& value) { return value.is_object() && value.contains("value") && value.contains("why"); }

class CaseCollector {
 public:
  CaseCollector(const std::string& file, const ContentNames& names)
      : file_(file), ownTemplate_(TemplateNameOf(file)), names_(names) {}

  // inObject says that the value has a key of its own, which is what Missing takes out; list items
  // have none and keep the list's field name. For {"tiles": [3]} the list gets WrongType, Empty
  // and Missing at "/tiles", and the 3 gets WrongType, Negative, Zero, Huge and Infinite at
  // "/tiles/0", also as field "tiles".
  void Walk(const json& value, const std::string& pointer, const std::string& field, bool inObject) {
    // Tested before the plain object, or the field would be called "value". For {"length":
    // {"value": 3, "why": "..."}} the number is spoiled at "/length/value", but Missing points at
    // "/length" and removes the whole record.
    if (IsReasonedValue(value)) {
      AddLeaf(value["value"], pointer + "/value", field);
      if (inObject) Add(pointer, field, Corruption::Missing);
      return;
    }
    if (value.is_object()) {
      AddContainer(pointer, field, inObject);
      for (const auto& [key, member] : value.items()) {
        if (key == "why") continue;  // the reason beside a value is for people
        Walk(member, pointer + "/" + EscapeToken(key), key, true);
      }
    } else if (value.is_array()) {
      AddContainer(pointer, field, inObject);
      for (size_t i = 0; i < value.size(); ++i) Walk(value[i], pointer + "/" + std::to_string(i), field, false);
    } else {
      AddLeaf(value, pointer, field);
      if (inObject) Add(pointer, field, Corruption::Missing);
    }
  }

  std::vector<CorpusCase> Take() { return std::move(cases_); }

 private:
  // JSON pointer escaping, done one character at a time so that the "~" of an escape is not
  // escaped again: "a/b" becomes "a~1b".
  static std::string EscapeToken(const std::string& key) {
    std::string out;
    for (const char c : key) {
      if (c == '~') {
        out += "~0";
      } else if (c == '/') {
        out += "~1";
      } else {
        out += c;
      }
    }
    return out;
  }

  void Add(const std::string& pointer, const std::string& field, Corruption corruption) {
    cases_.push_back({file_, pointer, field, corruption});
  }

  void AddContainer(const std::string& pointer, const std::string& field, bool inObject) {
    if (pointer.empty()) return;  // the document itself
    Add(pointer, field, Corruption::WrongType);
    Add(pointer, field, Corruption::Empty);
    if (inObject) Add(pointer, field, Corruption::Missing);
  }

  void AddLeaf(const json& value, const std::string& pointer, const std::string& field) {
    Add(pointer, field, Corruption::WrongType);
    if (value.is_number()) {
      for (const Corruption c : {Corruption::Negative, Corruption::Zero, Corruption::Huge, Corruption::Infinite}) {
        Add(pointer, field, c);
      }
    } else if (value.is_string()) {
      Add(pointer, field, Corruption::Empty);
      const std::string& text = value.get_ref<const std::string&>();
      const bool namesTemplate = names_.templates.count(text) > 0;
      if (namesTemplate || names_.animations.count(text) > 0) Add(pointer, field, Corruption::UnknownReference);
      // The replacement is the file's own template name, so only a template file can get this
      // case, and only where the field already names a template.
      if (namesTemplate && !ownTemplate_.empty()) Add(pointer, field, Corruption::ReferenceCycle);
    }
  }

  const std::string& file_;
  std::string ownTemplate_;
  const ContentNames& names_;
  std::vector<CorpusCase> cases_;
};

json Spoiled(const json& value, const CorpusCase& corpusCase) {
  switch (corpusCase.corruption) {
    // Text becomes a flag rather than a number: names of kinds may also be written as their number.
    case Corruption::WrongType: return value.is_string() ? json(true) : json("corpus");
    case Corruption::Empty: return value.is_string() ? json("") : value.is_array() ? json::array() : json::object();
    case Corruption::Negative:
      // The sign is forced rather than flipped: 3 gives -3, 0 gives -1 and -3 stays -3. Whole
      // numbers stay whole, so the case tests the range and not the type.
      if (value.is_number_integer()) return value.get<long long>() == 0 ? json(-1) : json(-std::llabs(value.get<long long>()));
      return value.get<double>() == 0.0 ? json(-1.0) : json(-std::fabs(value.get<double>()));
    case Corruption::Zero: return value.is_number_integer() ? json(0) : json(0.0);
    // 2000000000 still fits a signed 32-bit integer (up to 2147483647), and 1e30 a float (up to
    // about 3.4e38), unlike the 1e39 of Infinite.
    case Corruption::Huge: return value.is_number_integer() ? json(2000000000) : json(1e30);
    case Corruption::Infinite: return json(1e39);
    case Corruption::UnknownReference: return json(value.get<std::string>() + "-that-is-not-there");
    case Corruption::ReferenceCycle: return json(TemplateNameOf(corpusCase.file));
    case Corruption::Missing: break;
  }
  return value;
}

}  // namespace

std::vector<CorpusCase> CasesOf(const std::string& file, const json& document, const ContentNames& names) {
  CaseCollector collector(file, names);
  collector.Walk(document, "", "", false);
  return collector.Take();
}

json Apply(const json& document, const CorpusCase& corpusCase) {
  json spoiled = document;
  json::json_pointer at(corpusCase.pointer);
  if (corpusCase.corruption == Corruption::Missing) {
    // back() gives the key unescaped, as erase needs it; with the last token popped, the pointer
    // leads to the object that holds the field.
    const std::string key = at.back();
    at.pop_back();
    spoiled.at(at).erase(key);
    return spoiled;
  }
  spoiled.at(at) = Spoiled(spoiled.at(at), corpusCase);
  return spoiled;
}

}  // namespace gv::corpus
