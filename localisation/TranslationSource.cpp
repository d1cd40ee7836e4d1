#include "localisation/TranslationSource.h"

#include <memory>

#include "core/engine/Engine.h"
#include "core/engine/SharedSlot.h"
#include "localisation/TranslationController.h"

namespace gv {

namespace {
// The controller that answers while the scene has none (tests, tools, the boot scene): the
// shipped table in the device's language, read again after every engine teardown.
struct DefaultController {
  TranslationController controller;
};

const TranslationSource& DefaultSource() {
  static std::unique_ptr<DefaultController> storage;
  if (DefaultController* loaded = SharedSlot<DefaultController>::Get()) return loaded->controller;
  storage = std::make_unique<DefaultController>();
  if (Engine::HasCurrent()) {
    storage->controller.SetTable(TranslationTable::ReadFile(
        Engine::Current().Templates().ResolveDataPath(TranslationController::kDefaultTableFile)));
  }
  SharedSlot<DefaultController>::Install(storage.get());
  return storage->controller;
}
}  // namespace

const TranslationSource& TranslationSource::Shared() {
  if (const TranslationSource* installed = SharedSlot<const TranslationSource>::Get()) return *installed;
  if (const TranslationController* inScene = TranslationController::Shared()) return *inScene;
  return DefaultSource();
}

void TranslationSource::Install(const TranslationSource* source) {
  SharedSlot<const TranslationSource>::Install(source);
}

}  // namespace gv
