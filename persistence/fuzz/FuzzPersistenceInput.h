#pragma once

#include <cstddef>
#include <cstdint>

namespace gv {

/// Feeds one input, as text, to every reader of saved text: the two dictionary readers, the data
/// string reader with its version and stamp reads, the save code reader, and LoadFromDataString
/// of both data sets, each
/// on a fresh Engine with an empty in-memory store (no Engine may exist when it is called). The
/// development log is emptied afterwards.
///
/// Besides surviving the input it checks what must hold for any text, and aborts when something
/// does not: a dictionary read from the text writes a text that reads back to the same
/// dictionary, a save code read from the text gives a data string whose own code reads back to
/// it, and a data set that loaded the text gives a data string that, loaded again,
/// changes nothing.
void FuzzPersistenceInput(const uint8_t* data, size_t size);

}  // namespace gv
