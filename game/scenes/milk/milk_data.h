// game/scenes/milk/milk_data.h: the milk carton's pictures, its faces' roles and print layers, and the
// print's timing and jitter.
#pragma once

#include <array>
#include <string_view>

#include "engine/display/paint.h"

namespace vg::scenes::milk_data {

enum class FaceType { Normal, Big, Back, Flap, TopL, TopR, RoofL, RoofR, Inside, Photo, DeckelTop, Deckel };
// Where a face's image or red print lies.
enum class Layer { None, Image, Red, Subtract };

struct FaceRole {
    FaceType type;
    double threshold;  // how far the face must turn toward the viewer before its prints show
    Layer image;
    bool imageMultiply;
    bool red;  // a red print in the red group
};

// Faces 1 to 20 of the carton model; every later face is a plain face with a primer only. Faces 7 to 12 and
// 14 print their red in the red group like the others, so their red sits on the carton.
inline constexpr std::array<FaceRole, 20> faceRoles{{
    {FaceType::Big, 8000, Layer::Image, true, true},
    {FaceType::Big, 8000, Layer::Image, true, true},
    {FaceType::Back, 8000, Layer::Image, false, true},
    {FaceType::Big, 8000, Layer::Image, true, true},
    {FaceType::Flap, 2000, Layer::Image, true, true},
    {FaceType::Normal, 5000, Layer::Image, true, true},
    {FaceType::TopL, 0, Layer::Subtract, false, true},
    {FaceType::RoofR, 3000, Layer::Subtract, false, true},
    {FaceType::Normal, 0, Layer::Subtract, false, true},
    {FaceType::RoofL, 3000, Layer::Subtract, false, true},
    {FaceType::Normal, 0, Layer::Subtract, false, true},
    {FaceType::TopR, 0, Layer::Subtract, false, true},
    {FaceType::Flap, 2000, Layer::Image, true, true},
    {FaceType::Normal, 0, Layer::Subtract, false, true},
    {FaceType::Inside, 0, Layer::Image, true, true},
    {FaceType::Inside, 0, Layer::Image, true, true},
    {FaceType::Photo, 3000, Layer::Image, true, false},
    {FaceType::DeckelTop, 2000, Layer::Subtract, false, false},
    {FaceType::Deckel, 10000, Layer::None, false, false},
    {FaceType::Deckel, 10000, Layer::None, false, false},
}};
inline constexpr FaceRole plainFace{FaceType::Normal, 0, Layer::None, false, false};
inline constexpr int sheetFaces = 16;  // faces with a frame of their own in the primer, image and red sheets

struct SheetFile {
    std::string_view file;
    int columns;  // and as many rows
    int frames;
};
inline constexpr int frameSize = 512;
inline constexpr SheetFile primerSheet{"tex/milk/grundierung_sheet.2.png", 4, 16};
inline constexpr SheetFile imageSheet{"tex/milk/image_sheet_sprenkel.png", 4, 16};
inline constexpr SheetFile redSheet{"tex/milk/red_sheet_sprenkel.png", 4, 16};
inline constexpr SheetFile lidSheet{"tex/milk/deckel_sheet_sprenkel.png", 2, 4};
inline constexpr SheetFile printSheet{"tex/milk/riso_animation_sheet.jpg", 6, 36};
inline constexpr int lidPrimerFrame = 3;
inline constexpr int lidImageFrame = 2;
inline constexpr double lidPrimerScale = 0.35;
inline constexpr double photoScale = 0.6;
inline constexpr double textureSpan = 480;  // model units one texture covers

// The printing animations of the two big faces, 16 steps each; the last step removes them.
inline constexpr std::array<int, 16> printFramesFace1{18, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
inline constexpr std::array<int, 16> printFramesFace2{18, 19, 20, 21, 22, 23, 24, 25,
                                                      26, 27, 28, 29, 30, 31, 32, 33};

inline constexpr std::string_view signatureSheet = "tex/milk/signature_sheet.png";
inline constexpr int signatureFrameSize = 100;
inline constexpr int signatureColumns = 5;
inline constexpr int signatureFrames = 20;  // of 25

inline constexpr std::string_view photo = "userphoto.png";  // in the documents, when a photo was taken
inline constexpr std::string_view photoStandIn = "tex/milk/face_sprenkel.png";
inline constexpr engine::Color photoTint{0.15, 0.25, 0.8, 1};
inline constexpr std::string_view yellow = "tex/milk/yellow.png";
inline constexpr std::string_view outside = "tex/milk/outside.png";
inline constexpr double outsideSize = 300;
inline constexpr std::string_view paper = "tex/milk/paper_multi.png";
inline constexpr std::string_view printMask = "tex/milk/print_mask.2.jpg";
inline constexpr std::string_view asterisk = "tex/milk/asterisk.png";

inline constexpr double startYaw = -0.5, startPitch = 0.2, zoom = 0.03;  // quarter turns
inline constexpr double introDelayMs = 500, introMs = 1000;
inline constexpr double scaleTurned = 0.5, scaleFaceOn = 0.65;
inline constexpr double frameScale = 0.5;  // the ground and its strips, whatever the carton's scale
inline constexpr int framesPerTick = 6;
inline constexpr double primerGrowth = 0.1;  // primers reach past their face, as ink does

inline constexpr double movieBelowPitch = -0.2;
inline constexpr double lowestPitch = -0.75, highestPitch = 0.2;
inline constexpr double yawPerDegree = 1.7 / 90;
inline constexpr double pressReach = 50, pressSlide = 5;

}  // namespace vg::scenes::milk_data
