#pragma once

namespace gv {

namespace detail {
void RegisterSharedReset(void (*reset)());
}

/// The one instance of a controller, reached through T::Shared(). The owner (the app, or a test
/// fixture through its Engine) installs it when the scene is set up; Engine teardown clears every
/// slot, so each test starts from a fresh game.
template <typename T>
class SharedSlot {
 public:
  static T* Get() { return instance_; }
  static void Install(T* instance) {
    static const bool registered = (detail::RegisterSharedReset(&Reset), true);
    (void)registered;
    instance_ = instance;
  }
  /// Clears the slot only when it still holds this instance (a newer one may have taken over).
  static void Uninstall(T* instance) {
    if (instance_ == instance) instance_ = nullptr;
  }

 private:
  static void Reset() { instance_ = nullptr; }
  static inline T* instance_ = nullptr;
};

/// Empties every SharedSlot.
void ClearAllShared();

}  // namespace gv
