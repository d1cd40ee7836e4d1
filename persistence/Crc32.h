#pragma once

#include <cstdint>
#include <span>

namespace gv {

/// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320, initial and final value all ones):
/// "123456789" gives 0xCBF43926. It finds every error burst of up to 32 bits, so one mistyped
/// character of a save code (5 bits) is always caught.
uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace gv
