// tests/engine/render_blend_test.cpp: blend modes, inherited alpha and visibility, read from real pixels.
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

// One colour drawn in one mode, with the pixel expected from it.
struct BlendCase {
    const char* what;
    BlendMode mode;
    Color color;
    Rgba want;  // over a mid-grey background
};

// The background of 0.5 reads back as 128. Tests that need other contrasts replace it before
// drawing.
class BlendTest : public RenderTest {
protected:
    BlendTest() { runtime_.stage().background = {0.5, 0.5, 0.5, 1}; }
};

TEST_F(BlendTest, ModesCombineWithWhatIsBeneath) {
    // Over 0.5, multiplying by 0.5 gives 0.25, or 64. At half alpha the result lies midway between
    // 0.5 and 0.25, so 0.375, or 96. Screen gives 1 - 0.5 · 0.5 = 0.75, or 191, and adding 1 stops
    // at 255.
    const BlendCase cases[] = {
        {"normal", BlendMode::Normal, {0.2, 0.4, 0.6, 1}, {51, 102, 153, 255}},
        {"normal half alpha", BlendMode::Normal, {1, 0, 0, 0.5}, {191, 64, 64, 255}},
        {"multiply darkens", BlendMode::Multiply, {0.5, 0.5, 0.5, 1}, {64, 64, 64, 255}},
        {"multiply half alpha", BlendMode::Multiply, {0.5, 0.5, 0.5, 0.5}, {96, 96, 96, 255}},
        {"multiply by white keeps", BlendMode::Multiply, {1, 1, 1, 1}, {128, 128, 128, 255}},
        {"screen lightens", BlendMode::Screen, {0.5, 0.5, 0.5, 1}, {191, 191, 191, 255}},
        {"add lightens", BlendMode::Add, {0.25, 0.25, 0.25, 1}, {191, 191, 191, 255}},
        {"add saturates", BlendMode::Add, {1, 0, 0, 1}, {255, 128, 128, 255}},
    };
    auto r = newRect(root(), 50, 50, 40, 40);
    for (const BlendCase& c : cases) {
        r->setFillColor(c.color);
        r->blendMode = c.mode;
        EXPECT_TRUE(near(at(50, 50), c.want, 4)) << c.what;
        // The rectangle covers 30 to 70, so this corner must keep the plain background whatever
        // the mode.
        EXPECT_TRUE(near(at(5, 5), {128, 128, 128, 255}, 1)) << c.what;
    }
}

TEST_F(BlendTest, EraseRemovesAlphaInASnapshot) {
    runtime_.stage().background = {1, 0, 0, 1};
    auto snap = newSnapshot(root(), 50, 50, 100, 100);
    snap->clearColor = {1, 1, 1, 1};
    // The origin of the snapshot's group is its centre, which lands on pixel (50, 50).
    auto hole = newRect(snap->groupRef(), 0, 0, 20, 20);
    // The hole's black must not appear anywhere: erasing uses the alpha and leaves the colour out.
    hole->setFillColor({0, 0, 0, 1});
    hole->blendMode = BlendMode::Erase;
    auto f = frame();
    EXPECT_TRUE(near(pixelAt(*f, 50, 50), {255, 0, 0, 255}));  // the background shows through the hole
    EXPECT_TRUE(near(pixelAt(*f, 10, 10), {255, 255, 255, 255}));
    // On screen the red background fills the hole and hides its alpha, so the snapshot's own
    // pixels are read to see the zero.
    const Picture held = renderer().readSnapshot(*snap);
    ASSERT_TRUE(held);
    EXPECT_EQ(pixelAt(*held, 50, 50)[3], 0);
    EXPECT_EQ(pixelAt(*held, 10, 10)[3], 255);
}

TEST_F(BlendTest, AlphaMultipliesDownGroupsAndIsClamped) {
    runtime_.stage().background = {1, 1, 1, 1};
    auto group = newGroup(root());
    auto r = newRect(group, 50, 50, 40, 40);
    r->setFillColor({0, 0, 0, 1});
    struct Case {
        double groupAlpha, alpha;
        int want;
    };
    // Black over white gives 255 · (1 - alpha), so 0.5 · 0.5 leaves 191. The pair 4.3 and 0.5
    // shows that each factor is clamped before multiplying: 1 · 0.5 gives 128, while clamping only
    // the product 2.15 would give 0.
    const Case cases[] = {{0.5, 0.5, 191}, {1, 4.3, 0}, {4.3, 0.5, 128}, {1, -0.1, 255}, {0, 1, 255}};
    for (const Case& c : cases) {
        group->alpha = c.groupAlpha;
        r->alpha = c.alpha;
        EXPECT_TRUE(near(at(50, 50), {c.want, c.want, c.want, 255}, 2)) << c.groupAlpha << " x " << c.alpha;
    }
}

TEST_F(BlendTest, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    auto group = newGroup(root());
    auto r = newRect(group, 50, 50, 40, 40);
    r->setFillColor({0, 0, 1, 1});
    group->isVisible = false;
    EXPECT_TRUE(near(at(50, 50), {128, 128, 128, 255}, 1));
    group->isVisible = true;
    // Now only the child is hidden, under a visible group, so each flag is tested by itself.
    r->isVisible = false;
    EXPECT_TRUE(near(at(50, 50), {128, 128, 128, 255}, 1));
    r->isVisible = true;
    EXPECT_TRUE(near(at(50, 50), {0, 0, 255, 255}));
}

TEST_F(BlendTest, GroupBlendModeReachesChildrenThatKeepNormal) {
    auto group = newGroup(root());
    group->blendMode = BlendMode::Multiply;
    auto r = newRect(group, 50, 50, 40, 40);
    r->setFillColor({0.5, 0.5, 0.5, 1});
    // Drawn as Normal, this grey would equal the background at 128. Only multiplying gives 64.
    EXPECT_TRUE(near(at(50, 50), {64, 64, 64, 255}, 4));
}

}  // namespace
}  // namespace engine::testing
