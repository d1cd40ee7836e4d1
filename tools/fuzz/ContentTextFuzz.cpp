/*
 * Turns one fuzz input into a call of one content reader, on an engine that stays alive between
 * inputs. Inputs share the app's template and animation libraries, while a tuning module is read
 * into a new ConstantsController each time.
 */
#include "tools/fuzz/ContentTextFuzz.h"

#include <string_view>

#include "app/common/GameApp.h"
#include "core/animation/AnimationSystem.h"
#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "localisation/TranslationTable.h"
#include "run/tuning/ConstantsController.h"

namespace gv {
namespace {

// The readers before the tuning modules, in the order the first byte picks them.
enum Reader : size_t { kTemplate, kAnimatorController, kAnimationClip, kTranslationTable, kFirstTuningModule };

}  // namespace

size_t ContentReaderCount() { return kFirstTuningModule + ConstantsController::ModuleNames().size(); }

void FuzzContentText(GameApp& app, const uint8_t* data, size_t size) {
  if (size == 0) return;
  // The four fixed readers come first, so 0 is the template reader and 4 the first tuning module;
  // the count is at least four, so the modulo never divides by zero.
  const size_t reader = data[0] % ContentReaderCount();
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  Engine& engine = app.GetEngine();
  switch (reader) {
    case kTemplate:
      engine.Templates().AddFromText("fuzz/template", text);
      break;
    case kAnimatorController:
      engine.GetSystem<AnimationSystem>()->Library().AddControllerFromText("fuzz", text);
      break;
    case kAnimationClip:
      engine.GetSystem<AnimationSystem>()->Library().AddClipFromText("fuzz", text);
      break;
    case kTranslationTable:
      TranslationTable::ReadText(text, "localisation/translations.json");
      break;
    default: {
      const std::string_view module = ConstantsController::ModuleNames()[reader - kFirstTuningModule];
      ConstantsController tuning;
      tuning.ReadModuleText(module, text, "tuning/" + std::string(module) + ".json", engine.Templates());
    }
  }
  // The app outlives this call, so lines left here would pile up from input to input.
  DevLog::Clear();
}

}  // namespace gv
