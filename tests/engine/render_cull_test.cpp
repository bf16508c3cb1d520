// tests/engine/render_cull_test.cpp: what the renderer leaves undrawn (beyond the target, beyond a mask with
// a black edge) is only ever what could not show, read from real pixels.
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

constexpr Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};

// 20 x 20 pixels: a 2-pixel border of one grey around an inside of another.
Picture framedMask(int border, int inside) {
    return makePicture(20, 20, [=](int x, int y) {
        const bool in = x >= 2 && x < 18 && y >= 2 && y < 18;
        const int v = in ? inside : border;
        return Rgba{v, v, v, 255};
    });
}

Ref<Rect> square(const Ref<Group>& parent, double x, double y, double size, Color color) {
    auto r = newRect(parent, x, y, size, size);
    r->setFillColor(color);
    return r;
}

struct Probe {
    int x, y;
    Rgba want;
};

struct CullCase {
    const char* name;
    void (*build)(const Ref<Group>& root);
    std::vector<Probe> probes;
};

void PrintTo(const CullCase& c, std::ostream* os) {
    *os << c.name;
}

const CullCase cullCases[] = {
    {"a node mostly beyond the screen shows its part on it",
     [](const Ref<Group>& root) {
         square(root, -30, 50, 80, {1, 0, 0, 1});
     },
     {{5, 50, red}, {15, 50, white}}},
    {"a hole mask far from the node shows all of it, its white edge extending",
     [](const Ref<Group>& root) {
         square(root, 50, 50, 100, {1, 0, 0, 1})->mask = Mask{inMemory(framedMask(255, 0)), 500, 0, 1, 1, 0};
     },
     {{50, 50, red}, {2, 2, red}, {97, 97, red}}},
    {"a black-edged mask far from the node hides all of it",
     [](const Ref<Group>& root) {
         square(root, 50, 50, 100, {1, 0, 0, 1})->mask = Mask{inMemory(framedMask(0, 255)), 500, 0, 1, 1, 0};
     },
     {{50, 50, white}, {2, 2, white}}},
    {"a turned, enlarged black-edged mask shows all of its window and nothing past its edge",
     [](const Ref<Group>& root) {
         // The window is 32 x 32 units turned by 30 degrees about the centre; its box reaches 21.9 units out.
         square(root, 50, 50, 100, {1, 0, 0, 1})->mask = Mask{inMemory(framedMask(0, 255)), 0, 0, 2, 2, 30};
     },
     {{50, 50, red}, {63, 50, red}, {50, 37, red}, {56, 61, red}, {50, 80, white}, {80, 50, white}}},
    {"a draw after a masked one is not held inside that mask's box",
     [](const Ref<Group>& root) {
         square(root, 25, 50, 50, {1, 0, 0, 1})->mask = Mask{inMemory(framedMask(0, 255)), 0, 0, 1, 1, 0};
         square(root, 75, 50, 50, {0, 0, 1, 1});
     },
     {{25, 50, red}, {5, 50, white}, {75, 50, blue}, {95, 30, blue}, {55, 70, blue}}},
    {"a group's black-edged mask hides a child beyond it and shows one inside",
     [](const Ref<Group>& root) {
         auto group = newGroup(root);
         group->mask = Mask{inMemory(framedMask(0, 255)), 50, 50, 1, 1, 0};
         square(group, 50, 50, 10, {1, 0, 0, 1});
         square(group, 10, 10, 10, {0, 0, 1, 1})->blendMode = BlendMode::Multiply;
     },
     {{50, 50, red}, {10, 10, white}}},
};

class CullTest : public RenderTest, public ::testing::WithParamInterface<CullCase> {
protected:
    CullTest() { runtime_.stage().background = {1, 1, 1, 1}; }
};

TEST_P(CullTest, LeavesOutOnlyWhatCannotShow) {
    GetParam().build(root());
    const Picture f = frame();
    for (const Probe& p : GetParam().probes)
        EXPECT_TRUE(near(pixelAt(*f, p.x, p.y), p.want)) << "at " << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Render, CullTest, ::testing::ValuesIn(cullCases));

TEST_F(CullTest, NodesBeyondTheScreenAreDrawnWhereTheTargetHoldsThem) {
    // The screen shows none of the group, yet a capture of it and a snapshot of it must.
    auto away = newGroup(root());
    away->x = 400;
    square(away, 0, 0, 20, {1, 0, 0, 1});
    const Picture shot = renderer().captureNode(runtime_.stage(), *away);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(pixelAt(*shot, shot->width / 2, shot->height / 2), red));

    auto snap = newSnapshot(root(), 400, 50, 40, 40);
    square(snap->groupRef(), 0, 0, 20, {0, 0, 1, 1});
    frame();
    const Picture held = renderer().readSnapshot(*snap);
    ASSERT_TRUE(held);
    EXPECT_TRUE(near(pixelAt(*held, 20, 20), blue)) << "drawn while the snapshot is off the screen";
    snap->x = 50;
    EXPECT_TRUE(near(at(50, 50), blue));
}

// A fill that shows nowhere stops before its picture is looked up: a page waiting beyond the screen costs no
// file read, placeholder or upload until it comes into view.
TEST_F(CullTest, APictureBeyondTheScreenIsLookedUpOnceItShows) {
    PictureSource file;
    file.file = "tex/waiting_page.png";
    auto page = newImage(root(), file, 400, 50, 80, 60);
    frame();
    EXPECT_FALSE(runtime_.pictures().missing().count("tex/waiting_page.png"));
    page->x = 50;
    EXPECT_LT(at(10, 20)[0], 100) << "its placeholder's ink outline";
    EXPECT_TRUE(runtime_.pictures().missing().count("tex/waiting_page.png"));
}

TEST_F(CullTest, AMaskedDrawInsideARegionCaptureKeepsTheRegionsEdge) {
    // The region reaches past the screen; only the screen's part gets the scene. A masked draw in it must
    // neither widen that part nor narrow what follows it.
    square(root(), 50, 50, 100, {1, 0, 0, 1})->mask = Mask{inMemory(framedMask(0, 255)), 0, 0, 3, 3, 0};
    square(root(), 50, 50, 100, {0, 0, 1, 0.5});
    const Picture p = renderer().captureRegion(runtime_.stage(), {50, 0, 150, 100});
    ASSERT_TRUE(p);
    EXPECT_EQ(pixelAt(*p, 75, 50)[3], 0) << "beyond the screen stays clear";
    EXPECT_TRUE(near(pixelAt(*p, 2, 50), {128, 0, 127, 255}, 4)) << "the window, under the veil";
    EXPECT_TRUE(near(pixelAt(*p, 40, 5), {127, 127, 255, 255}, 4)) << "past the window, the veil alone";
}

}  // namespace
}  // namespace engine::testing
