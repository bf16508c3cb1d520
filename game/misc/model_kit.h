// game/misc/model_kit.h: small 3D models shown on the 2D stage: the model text reader, the builder that turns
// a model into markers, edges and faces inside a chapter's group, and the orbit projection that places them.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/app/random.h"
#include "engine/display/node.h"

namespace vg {

struct ModelPoint {
    double x = 0, y = 0, z = 0;
    bool operator==(const ModelPoint&) const = default;
};

// A model as read: points in model units (y up), faces as 1-based point numbers in file order (an empty face
// keeps its place in the numbering), and the numbers of the edges that are never drawn.
struct ModelDataCube {
    std::vector<ModelPoint> points;
    std::vector<std::vector<int>> faces;
    std::vector<int> hiddenEdges;
};

// How a file's coordinates become model units. Most models are stored at half size; the pyramid's world is
// stored with its z axis pointing the other way and at a smaller scale.
struct ObjReading {
    double scale = 2;
    bool negateZ = false;
};

// Far beyond any model a screen can show, and near enough that scaling and the projection's perspective
// (up to about 10^12 for a point behind the eye) keep every coordinate finite.
inline constexpr double maxModelCoordinate = 1e6;

// Reads the "v" and "f" records of model text; every other line is skipped. Tokens are split at single spaces
// only. A coordinate that is missing, not a number or beyond maxModelCoordinate reads as 0, so later points
// keep their numbers; a face that names a point the text does not have comes out empty, so later faces keep
// theirs.
ModelDataCube readObjModel(std::string_view text, const ObjReading& how = {});
// The same for a file; a file that cannot be read gives an empty model.
ModelDataCube loadObjModel(const std::filesystem::path& file, const ObjReading& how = {});

// One point of the model. The node is what the chapter shows there (a circle from makeModel, or any node the
// chapter appends); a marker without a node is projected all the same.
struct ModelMarker {
    engine::Ref<engine::Node> node;
    double xx = 0, yy = 0, zz = 0;  // model coordinates
    double x = 0, y = 0;            // position in the model group, after a projection
    double z = 0;                   // depth: larger is nearer
    double alpha = 1;
};

// A side of a face: a 2 x 2 rectangle stretched between the markers of its two points.
struct ModelEdge {
    engine::Ref<engine::Rect> node;
    int ca = 0, cb = 0;  // point numbers of its start and end
    double z = 0;
    bool ignore = false;  // one of the model's hidden edges
};

// A face drawn as a picture laid on four corners. The rectangle has no size and stands at the group's origin,
// so its corner offsets are positions in the group.
struct ModelFace {
    engine::Ref<engine::Rect> node;
    int index = 0;  // face number, 1-based
    std::vector<int> points;
    double z = 0;         // mean depth of its corners
    double frontest = 0;  // the smallest depth among its corners
    engine::Bounds bounds;
};

// Everything a chapter keeps of one model: the group it lives in, its objects by number, and the view it was
// last projected with.
struct Model {
    engine::Ref<engine::Group> group;
    std::vector<ModelMarker> markers;
    std::vector<ModelEdge> edges;
    std::vector<ModelFace> faces;
    double yaw = 0, pitch = 0, zoom = 0;
};

struct ModelBuild {
    double markerRadius = 3;
    bool markersVisible = true;
    bool edges = true;  // false: the model gets no edge objects at all
    bool edgesVisible = true;
};

// alpha = 0.5 + (depth + offset) * perDepth.
struct DepthOpacity {
    double offset = 0;
    double perDepth = 0;
};
inline constexpr DepthOpacity kitOpacity{1, 0.002};

struct ModelProjection {
    bool negateDepth = false;  // the pyramid's world counts its depth toward the viewer the other way
    std::optional<DepthOpacity> opacity = kitOpacity;
    double scale = 1;   // applied to the turned point before the perspective
    double shiftY = 0;  // added after the perspective, times the cosine of the pitch so it follows the tilt
};

// Builds markers, edges and faces for the cube into model.group, after removing those of an earlier build.
// Faces get a random shade of red and start hidden; chapters give them their own fills.
void makeModel(Model& model, const ModelDataCube& cube, engine::Random& random, const ModelBuild& how = {});
// Removes every object of the model and empties its lists; the group stays.
void clearModel(Model& model);

// 1/((zoom + 0.0001) * 0.005) + 50: practically parallel at zoom 0, about 1049.5 at zoom 0.2.
double perspectiveDistance(double zoom);
// Places every marker: yaw and pitch in quarter turns, zoom 0 or more.
void projectModel(Model& model, double yaw, double pitch, double zoom, const ModelProjection& how = {});
// Recompute every edge and every face from the markers; call them after projectModel.
void updateModelEdges(Model& model);
void updateModelFaces(Model& model);

// The marker of a point number, or null when the model has no such point.
const ModelMarker* modelMarker(const Model& model, int pointNumber);
// Where a marker shows on the stage: the group's position plus its scale times the marker's position.
engine::Point markerContentPosition(const Model& model, const ModelMarker& marker);

}  // namespace vg
