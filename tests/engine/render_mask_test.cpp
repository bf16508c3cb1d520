// tests/engine/render_mask_test.cpp: bitmap masks read from real pixels: edges that extend, placement,
// nesting.
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

constexpr Rgba red{255, 0, 0, 255}, white{255, 255, 255, 255};

// 20 x 20 pixels: a 2-pixel border of one grey around an inside of another.
Picture framedMask(int border, int inside) {
    return makePicture(20, 20, [=](int x, int y) {
        const bool in = x >= 2 && x < 18 && y >= 2 && y < 18;
        const int v = in ? inside : border;
        return Rgba{v, v, v, 255};
    });
}

Mask maskOf(Picture p, double x = 0, double y = 0, double sx = 1, double sy = 1, double rotation = 0) {
    return Mask{inMemory(std::move(p)), x, y, sx, sy, rotation};
}

class MaskTest : public RenderTest {
protected:
    Ref<Rect> redSquare(const Ref<Group>& parent) {
        auto r = newRect(parent, 50, 50, 100, 100);
        r->setFillColor({1, 0, 0, 1});
        return r;
    }
};

TEST_F(MaskTest, BlackBorderedMaskHidesEverythingBeyondIt) {
    redSquare(root())->mask = maskOf(framedMask(0, 255));
    EXPECT_TRUE(near(at(50, 50), red));
    EXPECT_TRUE(near(at(44, 56), red));    // inside the white part (units 42..58)
    EXPECT_TRUE(near(at(30, 50), white));  // beyond the picture: its black edge extends
    EXPECT_TRUE(near(at(5, 95), white));
}

TEST_F(MaskTest, HoleMaskShowsEverythingBeyondIt) {
    redSquare(root())->mask = maskOf(framedMask(255, 0));
    EXPECT_TRUE(near(at(50, 50), white));
    EXPECT_TRUE(near(at(30, 50), red));
    EXPECT_TRUE(near(at(2, 2), red));
    EXPECT_TRUE(near(at(97, 97), red));
}

TEST_F(MaskTest, PlacementFollowsCentreScaleRotationAndDensity) {
    // A 20 x 10 white bar in black: where the window lands shows which transform was used.
    auto bar = makePicture(20, 10, [](int, int) { return Rgba{255, 255, 255, 255}; });
    auto dense = makePicture(20, 10, [](int, int) { return Rgba{255, 255, 255, 255}; });
    dense->density = 2;  // loaded "@2x": 10 x 5 units
    struct Case {
        const char* what;
        Mask mask;
        int shownX, shownY, hiddenX, hiddenY;
    };
    const Case cases[] = {
        {"centre moved", maskOf(bar, 25, 0), 80, 50, 50, 58},
        {"scaled", maskOf(bar, 0, 0, 2, 3), 68, 63, 50, 70},
        {"rotated", maskOf(bar, 0, 0, 1, 1, 90), 50, 58, 58, 50},
        {"dense picture", maskOf(dense), 53, 51, 58, 50},
    };
    auto square = redSquare(root());
    for (const Case& c : cases) {
        // A black picture frame around the bar, so the clamp-to-edge beyond it is black.
        auto framed = makePicture(c.mask.source.picture->width + 2, c.mask.source.picture->height + 2,
                                  [&](int x, int y) {
                                      const auto& p = *c.mask.source.picture;
                                      const bool in = x >= 1 && y >= 1 && x <= p.width && y <= p.height;
                                      return in ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
                                  });
        framed->density = c.mask.source.picture->density;
        Mask m = c.mask;
        m.source.picture = framed;
        square->mask = m;
        auto f = frame();
        EXPECT_TRUE(near(pixelAt(*f, c.shownX, c.shownY), red)) << c.what;
        EXPECT_TRUE(near(pixelAt(*f, c.hiddenX, c.hiddenY), white)) << c.what;
    }
}

TEST_F(MaskTest, MaskFollowsTheMaskedNodeTransform) {
    auto r = redSquare(root());
    r->xScale = 0.5;
    r->rotation = 90;
    r->mask = maskOf(framedMask(0, 255), 40, 0);  // local x is screen y after the turn; local scale halves it
    EXPECT_TRUE(near(at(50, 70), red));
    EXPECT_TRUE(near(at(50, 50), white));
}

TEST_F(MaskTest, GroupMaskCoversItsChildrenAndMultipliesWithTheirs) {
    auto group = newGroup(root());
    group->x = 50;
    group->y = 50;
    auto grey = makePicture(4, 4, [](int, int) { return Rgba{128, 128, 128, 255}; });
    group->mask = maskOf(grey);
    auto a = newRect(group, -25, 0, 50, 100);
    a->setFillColor({1, 0, 0, 1});
    auto b = newRect(group, 25, 0, 50, 100);
    b->setFillColor({1, 0, 0, 1});
    b->mask = maskOf(grey);
    // Half coverage on the left child; a quarter where both masks act.
    EXPECT_TRUE(near(at(20, 50), {255, 127, 127, 255}, 4));
    EXPECT_TRUE(near(at(80, 50), {255, 191, 191, 255}, 4));
}

TEST_F(MaskTest, MissingMaskFileBecomesARoundWindow) {
    auto r = redSquare(root());
    r->mask = Mask{};
    r->mask->source.file = "tex/no_such_mask.png";
    r->mask->scaleX = r->mask->scaleY = 100.0 / 512;
    EXPECT_TRUE(near(at(50, 50), red));
    EXPECT_TRUE(near(at(3, 3), white));
    EXPECT_TRUE(runtime_.pictures().missing().count("tex/no_such_mask.png"));
}

TEST_F(MaskTest, MaskWithoutPictureMasksNothing) {
    auto r = redSquare(root());
    *r->property(Prop::MaskScaleX) = 0.5;  // tweening a mask property makes an empty mask
    EXPECT_TRUE(near(at(3, 3), red));
}

}  // namespace
}  // namespace engine::testing
