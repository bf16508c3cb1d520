// The scene graph: ownership and safe handles, ordering, transforms, bounds, hit tests, sprites.
#include <gtest/gtest.h>

#include "engine/display/node.h"

using namespace engine;

// Builds small node trees in memory, changes them through their handles and reads back order,
// coordinates, bounds and sprite frames. A test that needs a tree makes its own root group, so
// nothing carries over between tests. The expected numbers rest on two rules: a node is centred on
// its position unless its anchors say otherwise, and a child's point goes through its own position
// first, then its group's scale, rotation and position.
TEST(SceneGraph, RemovedNodeKeepsHandleSafeAndRemoveIsIdempotent) {
    auto root = Group::make();
    auto g = newGroup(root);
    auto child = newRect(g, 0, 0, 5, 5);
    EXPECT_FALSE(child.removed());
    g->removeSelf();
    EXPECT_TRUE(g.removed());
    EXPECT_TRUE(child.removed()) << "removing a group removes its subtree";
    g->removeSelf();
    child->removeSelf();
    child->x = 3;  // harmless on a removed node
    EXPECT_EQ(root->numChildren(), 0u);
    Ref<Rect> none;
    EXPECT_TRUE(none.removed());
}

TEST(SceneGraph, InsertAtIndexReparentAndOrder) {
    auto root = Group::make();
    auto a = newRect(root, 0, 0, 1, 1), b = newRect(root, 0, 0, 1, 1), c = Rect::make(1, 1);
    // Indices start at 0 and the front child is last. The order a, b becomes a, c, b here, then c,
    // b, a, then a, c, b again.
    root->insert(1, c);
    EXPECT_EQ(root->indexOf(c.get()), 1);
    a->toFront();
    EXPECT_EQ(root->indexOf(a.get()), 2);
    a->toBack();
    EXPECT_EQ(root->indexOf(a.get()), 0);
    auto other = newGroup(root);
    other->insert(b);
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(root->indexOf(b.get()), -1);
    // Root holds a, c, other before this call and a, other, c after it, so the count stays 3 and
    // the index expected is 2.
    root->insert(99, c);  // clamped, and moving within the same group
    EXPECT_EQ(root->indexOf(c.get()), static_cast<int>(root->numChildren()) - 1);
    other->insert(root);  // a group cannot take its ancestor
    EXPECT_EQ(root->parent(), nullptr);
}

TEST(SceneGraph, ReinsertedRemovedNodeComesBack) {
    auto root = Group::make();
    auto r = newRect(root, 0, 0, 1, 1);
    r->removeSelf();
    root->insert(r);
    EXPECT_FALSE(r.removed());
}

TEST(SceneGraph, ContentConversionThroughRotatedScaledGroups) {
    auto root = Group::make();
    auto g = newGroup(root);
    g->x = 100;
    g->y = 50;
    g->rotation = 90;
    g->xScale = g->yScale = 2;
    auto r = newRect(g, 10, 0, 4, 4);
    // The rectangle's centre is (10, 0) in the group: doubled to (20, 0), turned to (0, 20), then
    // moved by (100, 50) to (100, 70).
    const Point p = r->localToContent({0, 0});
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 70, 1e-9);
    const Point back = r->contentToLocal(p);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // The side of 4 doubles to 8 around (100, 70), so x covers 96 to 104 and y 66 to 74.
    EXPECT_TRUE(r->hits({100, 70}));
    EXPECT_TRUE(r->hits({103.9, 66.1}));
    EXPECT_FALSE(r->hits({105, 70}));
}

TEST(SceneGraph, AnchorsMoveContentRelativeToPosition) {
    auto r = Rect::make(10, 20);
    r->anchorX = 0;
    r->anchorY = 1;
    const Bounds b = r->localBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 0);
    EXPECT_DOUBLE_EQ(b.xMax, 10);
    EXPECT_DOUBLE_EQ(b.yMin, -20);
    EXPECT_DOUBLE_EQ(b.yMax, 0);
}

TEST(SceneGraph, GroupBoundsIncludeHiddenChildren) {
    auto root = Group::make();
    auto g = newGroup(root);
    g->x = 10;
    newRect(g, 0, 0, 10, 10);
    auto hidden = newRect(g, 50, 0, 10, 10);
    hidden->isVisible = false;
    const Bounds b = g->contentBounds();
    // The visible child covers -5 to 5 and the hidden one 45 to 55; the group's x of 10 shifts the
    // union to 5 to 65.
    EXPECT_DOUBLE_EQ(b.xMin, 5);
    EXPECT_DOUBLE_EQ(b.xMax, 65);
    EXPECT_FALSE(g->hits({60, 0})) << "hidden children take no hits";
    EXPECT_TRUE(g->hits({10, 0}));
}

TEST(SceneGraph, PolygonIsCentredOnItsBoundingBox) {
    auto p = Polygon::make({{0, 0}, {10, 0}, {10, 20}});
    EXPECT_DOUBLE_EQ(p->vertices()[0].x, -5);
    EXPECT_DOUBLE_EQ(p->vertices()[0].y, -10);
    EXPECT_DOUBLE_EQ(p->width(), 10);
    EXPECT_DOUBLE_EQ(p->height(), 20);
}

TEST(SceneGraph, LineAppendsInItsOwnCoordinates) {
    auto root = Group::make();
    auto l = newLine(root, {10, 10}, {20, 10});
    l->append({20, 30});
    ASSERT_EQ(l->points().size(), 3u);
    EXPECT_DOUBLE_EQ(l->points()[2].y, 20);
}

TEST(SceneGraph, PropertiesReachTheirFields) {
    auto r = Rect::make(1, 1);
    *r->property(Prop::MaskScaleX) = 0.25;
    *r->property(Prop::FillX) = 0.5;
    *r->property(Prop::X3) = 7;
    ASSERT_TRUE(r->mask);
    EXPECT_DOUBLE_EQ(r->mask->scaleX, 0.25);
    EXPECT_DOUBLE_EQ(r->fill.x, 0.5);
    EXPECT_DOUBLE_EQ(r->corners[2].x, 7);
}

TEST(Sprites, SequencesWithRepeatedFramesLoopAndEnd) {
    auto sheet = newImageSheet({"tex/logo.png"}, 10, 10, 50, 20);
    EXPECT_EQ(sheet->numFrames, 10);
    // Four entries share 400 ms, 100 each: 150 ms falls in entry 2, 250 in entry 3 (sheet frame 2
    // again), and 450 is past the end, where entry 4 stays. frame() counts entries from 1, while
    // sheetFrame() gives the number on the sheet.
    auto s = Sprite::make(sheet, {{"logo", {1, 2, 2, 3}, 400, 1}, {"spin", {5, 6}, 100, 0}});
    std::vector<std::string> phases;
    s->onSprite = [&](const std::string& p) { phases.push_back(p); };
    s->play();
    s->advance(150);
    EXPECT_EQ(s->frame(), 2);
    s->advance(100);
    EXPECT_EQ(s->frame(), 3);
    EXPECT_EQ(s->sheetFrame(), 2);
    s->advance(200);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->frame(), 4);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
    s->setSequence("spin");
    s->setFrame(2);
    EXPECT_EQ(s->sheetFrame(), 6);
    EXPECT_EQ(s->fill.frame, 6);
    s->setFrame(9);
    EXPECT_EQ(s->frame(), 2) << "clamped to the sequence";
}
