#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gv::base64 {

/// Standard base64 with '=' padding, the form JSON bodies carry binary data in.
std::string Encode(const std::vector<uint8_t>& bytes);
/// The bytes of padded standard base64 text; nothing for any other character, a length that is
/// not a multiple of four or padding anywhere but the end.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace gv::base64
