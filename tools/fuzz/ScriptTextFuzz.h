#pragma once

#include <cstddef>
#include <cstdint>

namespace gv {

/// Feeds one input, as the text of an input script, to the script reader, and aborts when what
/// must hold for any text does not: a refused text names the script and a line; a read script
/// has its entries in time order, each at a finite time not before the start, on a line of the
/// text, with exactly one thing to do.
void FuzzScriptText(const uint8_t* data, size_t size);

}  // namespace gv
