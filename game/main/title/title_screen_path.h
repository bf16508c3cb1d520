// game/main/title/title_screen_path.h: the path the tree group travels when the settings page opens or closes
// and when the title gives way to the tree: a hand-recorded swing, smoothed, of 67 steps.
#pragma once

#include <array>

#include "engine/display/node.h"

namespace vg {

struct MotionPath {
    static constexpr int steps = 67;
    std::array<engine::Point, steps> position;  // x: a small sideways swing; y: percent of the travel
    std::array<double, steps> rotation;         // degrees
};

MotionPath shiftMotionPath();

namespace title_screen_path_data {
// 46 recorded points and rotation samples; the last one only serves as the neighbour of the one before.
inline constexpr std::array<engine::Point, 46> recordedPath{
    {{0, 0},           {0.03, 0},        {0.05, 0.01},     {0.22, 1.645},    {0.39, 3.281},
     {0.56, 4.916},    {0.73, 6.552},    {0.9, 8.187},     {1.052, 9.823},   {1.203, 11.458},
     {1.355, 13.094},  {1.507, 14.729},  {1.658, 16.365},  {1.81, 18},       {1.8, 22.592},
     {1.586, 26.065},  {1.371, 29.538},  {1.157, 33.011},  {0.943, 36.484},  {0.729, 39.957},
     {0.514, 43.43},   {0.3, 46.902},    {0.05, 50.375},   {-0.2, 53.848},   {-0.45, 57.321},
     {-0.7, 60.794},   {-0.95, 64.267},  {-1.2, 67.74},    {-1.28, 69.827},  {-1.36, 71.913},
     {-1.598, 74},     {-1.498, 75.858}, {-1.399, 77.716}, {-1.299, 79.574}, {-1.199, 81.431},
     {-1.099, 83.289}, {-1, 85.147},     {-0.9, 87.005},   {-0.777, 88.863}, {-0.654, 90.721},
     {-0.531, 92.579}, {-0.409, 94.436}, {-0.286, 96.294}, {-0.163, 98.152}, {-0.04, 100.01},
     {0, 100}}};
inline constexpr std::array<double, 46> recordedRotation{
    0.01,   0.03,   0.07,   0.06,   0.05,   0.04,   0.03,   0.02,   -0.01,  -0.04,  -0.07,  -0.1,
    -0.13,  -0.16,  -0.32,  -0.352, -0.385, -0.417, -0.449, -0.482, -0.514, -0.546, -0.578, -0.611,
    -0.643, -0.675, -0.708, -0.74,  -0.777, -0.813, -0.85,  -0.791, -0.731, -0.672, -0.613, -0.554,
    -0.494, -0.435, -0.376, -0.316, -0.257, -0.198, -0.139, -0.079, -0.02,  0};
}  // namespace title_screen_path_data

}  // namespace vg
