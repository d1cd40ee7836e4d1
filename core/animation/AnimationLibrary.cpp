/*
 * Loads animation content by name and caches the result. Controller and Clip answer from their
 * maps or read the file, while the two FromText methods parse given text and replace the entry.
 * Both routes meet in BuildController and BuildClip, which take an optional document, so a missing
 * file and malformed text are handled alike. fallbacks_ holds the names whose latest controller
 * build failed, which lets ReadController report the field that asked for one.
 */
#include "core/animation/AnimationLibrary.h"

#include <fstream>
#include <sstream>

#include "core/animation/AnimationClipReader.h"
#include "core/animation/AnimatorControllerReader.h"
#include "core/log/DevLog.h"

namespace gv {

using nlohmann::json;

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view name) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  const std::string file = ControllerFile(name);
  auto controller = BuildController(name, file, LoadFile(file));
  // The fallback is cached like a real controller, so a broken file is not opened again on the
  // next request.
  controllers_.emplace(std::string(name), controller);
  return controller;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const std::string file = ClipFile(name);
  auto clip = BuildClip(name, file, LoadFile(file));
  // A null clip is stored too; the lookup above then finds the name and returns nullptr without
  // another read.
  clips_.emplace(std::string(name), clip);
  return clip;
}

// The file name only labels log messages here; no file is opened. Because the entry is assigned, a
// later Controller call with this name returns this content.
std::shared_ptr<const AnimatorController> AnimationLibrary::AddControllerFromText(std::string_view name,
                                                                                 std::string_view jsonText) {
  const std::string file = ControllerFile(name);
  auto controller = BuildController(name, file, ParseObject(file, jsonText));
  controllers_.insert_or_assign(std::string(name), controller);
  return controller;
}

// Text that does not parse stores nullptr, even over a clip that was readable before.
std::shared_ptr<const AnimationClip> AnimationLibrary::AddClipFromText(std::string_view name, std::string_view jsonText) {
  const std::string file = ClipFile(name);
  auto clip = BuildClip(name, file, ParseObject(file, jsonText));
  clips_.insert_or_assign(std::string(name), clip);
  return clip;
}

// An absent, unreadable or empty name leaves out as it was, but a name whose controller failed to
// load sets it to the fallback. The error is raised for each field that asks, even when the
// controller came from the cache.
void AnimationLibrary::ReadController(FieldReader& fields, const json& object, std::string_view field,
                                      std::shared_ptr<const AnimatorController>& out) {
  std::string name;
  if (!fields.Read(object, field, name)) return;
  if (name.empty()) {
    fields.Error(field, "expected the name of an animator controller");
    return;
  }
  out = Controller(name);
  // The controller's own file has its line; this one says who asked for it.
  if (fallbacks_.count(name) > 0) fields.Error(field, "controller \"" + name + "\" cannot be read; a single idle state plays");
}

std::optional<json> AnimationLibrary::LoadFile(const std::string& file) const {
  std::ifstream in(resolvePath_(file), std::ios::binary);
  if (!in) {
    DevLog::Error(file, "file not found");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseObject(file, text.str());
}

std::optional<json> AnimationLibrary::ParseObject(const std::string& file, std::string_view text) {
  // The last argument turns exceptions off, so a syntax error yields a discarded value. Valid JSON
  // with another top level, such as a list, is refused as well.
  json document = json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    DevLog::Error(file, "not a JSON object (malformed file)");
    return std::nullopt;
  }
  return document;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::BuildController(std::string_view name,
                                                                           const std::string& file,
                                                                           const std::optional<json>& document) {
  std::shared_ptr<const AnimatorController> controller;
  if (document) {
    FieldReader fields(file);
    // The reader also receives this library and the behaviour registry. It may return null for a
    // document that parsed, which leads to the same fallback as having no document.
    controller = AnimatorControllerReader(fields, *this, behaviours_).Read(*document);
  }
  if (!controller) {
    DevLog::Error(file, "playing a single idle state in place of this controller");
    controller = AnimatorController::MakeFallback(file);
    fallbacks_.emplace(name);
  } else if (const auto it = fallbacks_.find(name); it != fallbacks_.end()) {
    // A name that failed earlier can be rebuilt from text; without this removal ReadController
    // would go on reporting it as unreadable.
    fallbacks_.erase(it);
  }
  return controller;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::BuildClip(std::string_view name, const std::string& file,
                                                                 const std::optional<json>& document) {
  // The cause was already logged when the document failed to load or parse, so nothing is added
  // here.
  if (!document) return nullptr;
  FieldReader fields(file);
  return AnimationClipReader(fields).Read(std::string(name), *document);
}

}  // namespace gv
