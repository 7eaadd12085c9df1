// Event hubs: listeners added or removed during a raise take effect from the next raise.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/EventHub.h"

namespace ob {
namespace {

TEST(EventHubTest, RaiseCallsListenersInOrder) {
    EventHub<int> hub;
    std::vector<int> seen;
    hub.add([&](int v) { seen.push_back(v); });
    hub.add([&](int v) { seen.push_back(v * 10); });
    hub.raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(EventHubTest, ChangesDuringARaiseApplyToTheNextOne) {
    EventHub<> hub;
    int first = 0, second = 0, added = 0;
    EventHub<>::ListenerId secondId = 0;
    hub.add([&] {
        ++first;
        hub.remove(secondId);
        hub.add([&] { ++added; });
    });
    secondId = hub.add([&] { ++second; });
    hub.raise();
    EXPECT_EQ(second, 1);  // removed mid-raise, still called this once
    EXPECT_EQ(added, 0);
    hub.raise();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(first, 2);
}

TEST(EventHubTest, RaisingAnEmptyOrClearedHubDoesNothing) {
    EventHub<int> hub;
    hub.raise(1);
    int calls = 0;
    hub.add([&](int) { ++calls; });
    hub.clear();
    hub.raise(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(hub.size(), 0u);
}

}  // namespace
}  // namespace ob
