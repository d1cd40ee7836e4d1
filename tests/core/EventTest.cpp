/*
 * Checks that Event calls its handlers in subscription order, tolerates changes to its handler
 * list during a raise, and does not share handlers with a copy. Each handler records its call in a
 * local variable, and the recorded sequence is compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/events/Event.h"

namespace gv {
namespace {

TEST(EventTest, RaisesInSubscriptionOrderAndNothingWithoutSubscribers) {
  Event<int> event;
  event.Raise(1);  // no subscriber: nothing happens
  std::vector<int> calls;
  // The factors tell the handlers apart: raising 2 gives 20 from the first and 200 from the
  // second.
  event.Subscribe([&](int v) { calls.push_back(v * 10); });
  event.Subscribe([&](int v) { calls.push_back(v * 100); });
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{20, 200}));
}

TEST(EventTest, HandlersMayUnsubscribeAndSubscribeWhileRaised) {
  Event<> event;
  std::vector<char> calls;
  // Both tokens are declared before the handlers because the first lambda captures them by
  // reference and reads them only when raised, after both have been assigned.
  EventToken second = 0;
  EventToken first = 0;
  first = event.Subscribe([&] {
    calls.push_back('a');
    event.Unsubscribe(first);   // itself
    event.Unsubscribe(second);  // a later handler: not called this time
    event.Subscribe([&] { calls.push_back('c'); });  // waits for the next raise
  });
  second = event.Subscribe([&] { calls.push_back('b'); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<char>{'a'}));
  event.Raise();
  EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
  EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(EventTest, ACopyStartsWithoutHandlers) {
  Event<> original;
  int calls = 0;
  original.Subscribe([&] { ++calls; });
  Event<> copy(original);
  copy.Raise();
  EXPECT_EQ(calls, 0);
  original.Raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace gv
