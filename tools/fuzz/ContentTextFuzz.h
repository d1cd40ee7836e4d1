#pragma once

#include <cstddef>
#include <cstdint>

namespace gv {

class GameApp;

/// Feeds one input to one of the readers of the game's content: its first byte picks the reader
/// (a node template, an animator controller, an animation clip, the translation table, or one of
/// the tuning modules, in ConstantsController::ModuleNames order), the rest is the file's text.
/// The readers log what they refuse and fall back to defaults: no input may crash them, hang them
/// or make them allocate without bound. `app` supplies the component registry, the template
/// and animation libraries; it need not have loaded its scene. The development log is emptied
/// afterwards.
void FuzzContentText(GameApp& app, const uint8_t* data, size_t size);

/// How many readers the first byte chooses among (it is taken modulo this).
size_t ContentReaderCount();

}  // namespace gv
