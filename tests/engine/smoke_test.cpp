/*
 * Fails unless the engine links and `Group::make()` gives something non-null.
 */
#include <gtest/gtest.h>
#include "engine/display/node.h"
TEST(Smoke, Builds) { EXPECT_TRUE(engine::Group::make()); }
