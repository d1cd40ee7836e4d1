#pragma once

#include <string>

#include "core/scene/Component.h"
#include "core/scene/Refs.h"
#include "core/templates/FieldTable.h"

namespace gv {

class UiImage;

/// Swaps a picture between two sprites every `blinkLength` seconds.
class BlinkingImage final : public ComponentOf<BlinkingImage> {
 public:
  static constexpr std::string_view kTypeName = "BlinkingImage";
  static const FieldTable<BlinkingImage>& Fields();  ///< see RegisterFrameworkComponents
  static constexpr uint32_t kHooks = kHookFrame;

  CompRef<UiImage> image;
  float blinkLength = 0.5f;  ///< seconds per sprite
  std::string s1;
  std::string s2;
  bool isS1 = true;
  float t = 0.0f;  ///< seconds to the next swap

  void Advance(float frameTime);
  void OnFrame() override;
};

}  // namespace gv
