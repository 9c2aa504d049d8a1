/*
 * Checks how an event behaves when its handler list changes, above all while it is being invoked.
 * Handlers are either an object with a method, removed by that same pair, or a callable, removed
 * by the token that Add returned. The tests count or record the calls to see who ran in which
 * round.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Event;

namespace {

struct Screen {
  Event<>* source = nullptr;
  int inits = 0;
  void OnInitialized() {
    // Needs `source` to be set before the event is invoked. The removal happens in the middle of
    // the round, and the other screen must still get its call.
    source->Remove(this, &Screen::OnInitialized);  // removes itself first, then initialises
    ++inits;
  }
  void Other() { ++inits; }
};

TEST(EventTest, HandlerRemovingItselfDuringInvokeRunsOnce) {
  Event<> e;
  Screen a, b;
  a.source = b.source = &e;
  e.Add(&a, &Screen::OnInitialized);
  e.Add(&b, &Screen::OnInitialized);
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(a.inits, 1);
  EXPECT_EQ(b.inits, 1);
  EXPECT_TRUE(e.empty());
}

TEST(EventTest, RemovalIsByObjectAndMethodIdentity) {
  Event<> e;
  Screen a, b;
  e.Add(&a, &Screen::Other);
  e.Add(&b, &Screen::Other);
  e.Remove(&a, &Screen::OnInitialized);  // a different method: nothing removed
  EXPECT_EQ(e.Count(), 2);
  e.Remove(&a, &Screen::Other);
  e.Invoke();
  EXPECT_EQ(a.inits, 0);
  EXPECT_EQ(b.inits, 1);
}

TEST(EventTest, HandlerRemovedByAnotherDuringInvokeIsSkippedAndAddedOneWaits) {
  Event<int> e;
  std::vector<int> calls;
  // Captured by reference because the first handler is added before the second one's token exists;
  // the real value is filled in before any Invoke.
  Event<int>::Token second = 0;
  e.Add([&](int v) {
    calls.push_back(v);
    e.Remove(second);
    e.Add([&](int w) { calls.push_back(100 + w); });
  });
  second = e.Add([&](int v) { calls.push_back(-v); });
  e.Invoke(1);
  // The first handler notes 1 and removes the second, so -1 never appears, and the handler it adds
  // is not called in this round.
  EXPECT_EQ(calls, (std::vector<int>{1}));
  e.Invoke(2);
  // Round two notes 2, then 102 from the handler added in round one. The one added during round
  // two waits again.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 102}));
}

}  // namespace
