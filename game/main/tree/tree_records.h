// game/main/tree/tree_records.h: the tree's twigs, bones, blossoms, buds and junctions as a build leaves
// them, with every value the frame loop and the tree picking drive afterwards.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/timer.h"
#include "engine/display/node.h"
#include "engine/physics/body.h"
#include "engine/physics/joint.h"

namespace vg {

// One segment of a twig: a transparent rectangle carrying a sensor body.
struct BoneRecord {
    engine::Ref<engine::Rect> rect;
    engine::Body body;
    double startX = 0, startY = 0;
    engine::WeldJoint weld;    // to the next bone towards the base
    engine::PivotJoint pivot;  // the base bone's pin on its parent
};

struct TwigRecord {
    std::string name;
    engine::Ref<engine::Rect> picture;  // the sheet cut, nearly transparent: the mesh draws the twig
    double width = 0, height = 0;
    double startGrow = 0;  // frame of `time` at which growth starts
    double growF = 0;
    bool visible = false;                 // part of the tree: unlocked, or an ancestor of an unlocked ending
    std::vector<BoneRecord> bone;         // [0] is the tip; empty outside the tree
    std::vector<engine::Point> vertices;  // the strip's rest shape, two per bone boundary from the top
    engine::Ref<engine::Mesh> mesh;
    double avoidOffscreenPlusY = 0;  // the picture's top edge
    engine::Point origin;            // the pivot on the parent
};

struct BlossomRecord {
    std::string name;
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Image> multi, add;
    int maskAtFrame = 1;
    double zoomF = 1;
    double fillScale = 0;
    double fillRotation = 0, fillStartRot = 0;
    BoneRecord* bone = nullptr;  // the tip bone of the twig of the same name, when it has bones
    TwigRecord* twig = nullptr;
    double offsetX = 0, offsetY = 0;
    double openF = 0;
    double w = 0, h = 0;
    double rotateOffset = 0;
    bool hidden = false;  // not unlocked: never shows
    double rot = 0;
    bool touched = false;
};

struct BudRecord {
    std::string name;
    engine::Ref<engine::Group> group;  // centre, preview, cover, arrow, left and right petal
    engine::Ref<engine::Image> centre;
    double fillScaleX = 0, fillScaleY = 0, fillX = 0, fillY = 0;
    double openF = 0, finalF = 0;
    double restAt = 0;
    double openSpeed = 0;
    double attentionRot = 0;
    BoneRecord* bone = nullptr;
    TwigRecord* twig = nullptr;
    double rot = 0;
    bool teasing = false;
    double fillOffsetX = 0, fillOffsetY = 0;
    bool readyForAttention = false;
    int closeAtFrame = 0;
    engine::Sheet budSheet;
    engine::Ref<engine::Node> image;  // the preview: a sprite, a still or a question-word card
    std::string questionWord;
    engine::Ref<engine::Image> cover, arrow;
    engine::Ref<engine::Image> left, right;
    double offsetX = 0, offsetY = 0;
    bool shrinkMe = false, allowAttention = false, active = false;
    engine::TimerHandle timer;  // the pending start of the preview once the cover tore
};

struct JunctionRecord {
    std::string name;
    engine::Ref<engine::Snapshot> snapshot;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Text> text;
    BoneRecord* bone = nullptr;
    TwigRecord* twig = nullptr;
    double offsetX = 0, offsetY = 0;
    int gridX = 0, gridY = 0;
    double openF = 0, finalF = 0;
    double openSpeed = 0;
};

// The hint bubble by the blossom of the chapter that revealed the picked bud.
struct ThinkBubble {
    engine::Ref<engine::Shape> node;
    double targetScaleX = 1, targetScaleY = 1;  // a negative x mirrors it
    double offsetX = 0, offsetY = 0;
    engine::Ref<engine::Node> clipToBluete;  // what it follows; none keeps it off screen
    double finalF = 0;
    std::vector<engine::Ref<engine::Node>> cardParts;
};

}  // namespace vg
