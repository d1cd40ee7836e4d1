#pragma once

#include <memory>

#include "core/engine/SharedSlot.h"

namespace gv {

/// The one instance of T for objects that are created on first use rather than installed by an
/// owner (the data sets, the default cloud writer). The instance is owned here and destroyed when
/// the Engine is torn down, so the next Engine (the next test) starts from a fresh one.
template <typename T>
class LazyShared {
 public:
  static T* Get() {
    if (!instance_) {
      static const bool registered = (detail::RegisterSharedReset(&Reset), true);
      (void)registered;
      instance_ = std::make_unique<T>();
    }
    return instance_.get();
  }
  /// The instance when one was made in this game, else nullptr (teardown code that must not make
  /// one anew).
  static T* Existing() { return instance_.get(); }

 private:
  static void Reset() { instance_.reset(); }
  static inline std::unique_ptr<T> instance_;
};

}  // namespace gv
