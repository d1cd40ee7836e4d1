#pragma once

#include <cstdint>

#include "core/graphics/Image.h"
#include "core/scene/Component.h"

namespace gv {

/// A picture made at run time (a QR code), filling its node's layout rectangle at its place in
/// the interface's drawing order. It is drawn opaque and without smoothing, a pixel of the
/// picture as a sharp square however large it is shown, so keep the rectangle's shape the
/// picture's. Nothing is drawn while it holds no picture.
class UiPicture final : public ComponentOf<UiPicture> {
 public:
  static constexpr std::string_view kTypeName = "UiPicture";

  void SetPicture(Image picture) {
    picture_ = std::move(picture);
    ++revision_;
  }
  const Image& Picture() const { return picture_; }
  /// Counts the SetPicture calls, so the renderer knows when to upload the picture again.
  uint64_t Revision() const { return revision_; }

 private:
  Image picture_;
  uint64_t revision_ = 0;
};

}  // namespace gv
