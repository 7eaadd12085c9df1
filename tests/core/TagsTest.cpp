// Tags and layer names: the engine knows only its built-in layers until a game registers its own.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "platform/core/Tags.h"

namespace ob::test {
namespace {

// Registered tags are shared by the whole process and nothing here resets them. The first check
// therefore holds only while no earlier code in the same run has registered any.
TEST(TagsTest, EveryTagPassesUntilSomeAreRegisteredThenOnlyThose) {
    EXPECT_TRUE(tags::isKnown("Anything")) << "nothing registered yet";
    constexpr std::array<std::string_view, 2> names{"Alpha", "Beta"};
    tags::registerTags(names);
    EXPECT_TRUE(tags::isKnown("Alpha"));
    EXPECT_TRUE(tags::isKnown("Beta"));
    EXPECT_FALSE(tags::isKnown("alpha")) << "tags match by case";
    EXPECT_FALSE(tags::isKnown("Anything"));
}

TEST(TagsTest, LayersCarryTheBuiltInNamesAndTheOnesGiven) {
    EXPECT_EQ(layers::name(layers::Default), "Default");
    EXPECT_EQ(layers::fromName("Ignore Raycast"), layers::IgnoreRaycast);
    EXPECT_EQ(layers::name(7), "");
    EXPECT_EQ(layers::fromName(""), -1) << "unnamed slots are not found by an empty name";

    // Slot 7 had no name until now, as checked above. The name stays set after this test, because
    // the layer table is shared too.
    layers::setName(7, "Floor");
    EXPECT_EQ(layers::name(7), "Floor");
    EXPECT_EQ(layers::fromName("Floor"), 7);
    layers::setName(7, "Ground");
    EXPECT_EQ(layers::fromName("Floor"), -1) << "a new name replaces the old";

    struct Case {
        // One below the range, the first index past its end, and one far beyond it.
        int layer;
    } outside[] = {{-1}, {layers::kCount}, {1000}};
    for (const Case& c : outside) {
        layers::setName(c.layer, "Nowhere");
        EXPECT_EQ(layers::name(c.layer), "") << c.layer;
    }
    // Finding the name nowhere shows that the writes were dropped and did not land in some valid
    // slot.
    EXPECT_EQ(layers::fromName("Nowhere"), -1);
}

}  // namespace
}  // namespace ob::test
