// tests/engine/render_textures_test.cpp: the premultiplied pixels a texture is uploaded with.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>

#include "engine/render/textures.h"

namespace engine {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

struct PremultiplyCase {
    const char* what;
    Pixel in, want;
};

// GoogleTest finds this by argument-dependent lookup, so a case is listed by its words rather than
// by the bytes of the struct.
void PrintTo(const PremultiplyCase& c, std::ostream* os) {
    *os << c.what;
}

class Premultiply : public ::testing::TestWithParam<PremultiplyCase> {};

TEST_P(Premultiply, ScalesTheColourByItsAlpha) {
    Pixel p = GetParam().in;
    // The count is in pixels, not bytes: 1 covers the four channels of p, which is changed in
    // place and so must be a copy of the parameter.
    premultiply(p.data(), 1);
    EXPECT_EQ(p, GetParam().want);
}

// Truncation would fail the half case: 101 * 128 / 255 is 50.7 and must give 51, and 1 * 128 / 255
// is just over 0.5 and must give 1.
INSTANTIATE_TEST_SUITE_P(
    Textures, Premultiply,
    ::testing::Values(PremultiplyCase{"opaque stays", {200, 100, 7, 255}, {200, 100, 7, 255}},
                      PremultiplyCase{"clear loses its colour", {200, 100, 7, 0}, {0, 0, 0, 0}},
                      PremultiplyCase{"half rounds to nearest", {255, 101, 1, 128}, {128, 51, 1, 128}},
                      PremultiplyCase{"faint keeps a trace", {255, 255, 0, 1}, {1, 1, 0, 1}}));

}  // namespace
}  // namespace engine
