#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gv {

/// Identifies one subscription of one event; 0 is never issued.
using EventToken = uint64_t;

/// Multicast event. Raising is synchronous and calls handlers in subscription order; raising with
/// no subscriber does nothing. A handler may subscribe or unsubscribe (itself or others) while the
/// event is being raised: removed handlers are not called again, added ones wait for the next raise.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  /// Events are copied along with their owners (template copies): a copy starts with no handler,
  /// and assigning over an event keeps its own handlers.
  Event(const Event&) : state_(std::make_shared<State>()) {}
  Event& operator=(const Event&) { return *this; }

  EventToken Subscribe(Handler handler) {
    const EventToken token = ++state_->nextToken;
    state_->handlers.push_back({token, std::move(handler)});
    return token;
  }

  void Unsubscribe(EventToken token) {
    for (auto& entry : state_->handlers) {
      if (entry.token == token) entry.token = 0;
    }
    if (state_->raiseDepth == 0) Compact();
  }

  void Raise(Args... args) {
    // Hold the state so that a handler destroying the event's owner cannot pull it away.
    const std::shared_ptr<State> state = state_;
    ++state->raiseDepth;
    const size_t count = state->handlers.size();
    for (size_t i = 0; i < count; ++i) {
      if (state->handlers[i].token == 0) continue;
      // Copy: the handler may unsubscribe itself, which must not destroy the function it runs in.
      Handler handler = state->handlers[i].handler;
      handler(args...);
    }
    --state->raiseDepth;
    if (state->raiseDepth == 0) CompactState(*state);
  }

  void Clear() {
    for (auto& entry : state_->handlers) entry.token = 0;
    if (state_->raiseDepth == 0) Compact();
  }

  size_t SubscriberCount() const {
    size_t n = 0;
    for (const auto& entry : state_->handlers) n += entry.token != 0 ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    EventToken token;
    Handler handler;
  };
  struct State {
    std::vector<Entry> handlers;
    EventToken nextToken = 0;
    int raiseDepth = 0;
  };

  static void CompactState(State& state) {
    std::erase_if(state.handlers, [](const Entry& e) { return e.token == 0; });
  }
  void Compact() { CompactState(*state_); }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace gv
