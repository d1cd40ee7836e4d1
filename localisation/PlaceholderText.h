#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gv {

/// The text with every "{i}" replaced by the i-th value, in one pass, so a value is never filled
/// again; a placeholder without a value stays as it is, so a translation that lacks one still
/// reads sensibly.
std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values);

}  // namespace gv
