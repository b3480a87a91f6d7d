#pragma once
// A small model for the picking and dragging tests, seen straight from the front (the model
// camera looks along +z at the pivot, 14 units away):
//   step one:  two red 2x2 bricks, spot 0 at the left on the drag plane, spot 1 at the right
//              and far behind it;
//   step two:  a third red 2x2 brick and a white 1x4 brick (not needed during step one).
#include <string>

namespace Kestrum::Tests {

inline const std::string PlayModelText = R"({
  "version": 1,
  "name": "Play model",
  "cameras": [{"position": [0, 1, 0], "rotationX": 0, "distance": 14}],
  "stages": [
    {"type": "part", "name": "Part",
     "camera": {"position": [0, 1, 0], "rotationX": 0, "distance": 14},
     "pose": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
     "stages": [
       {"type": "phase", "name": "Phase",
        "camera": {"position": [0, 1, 0], "rotationX": 0, "distance": 14},
        "pose": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
        "stages": [
          {"type": "group", "name": "First", "bricks": [
            {"shape": "Brick2x2", "color": "Red", "position": [-2.5, 0.4, 0], "modelID": 0},
            {"shape": "Brick2x2", "color": "Red", "position": [2, 0.4, 8], "modelID": 1}]},
          {"type": "group", "name": "Second", "bricks": [
            {"shape": "Brick2x2", "color": "Red", "position": [0, 1.6, 0], "modelID": 2},
            {"shape": "Brick1x4", "color": "White", "position": [0, 0.4, -3], "modelID": 3}]}
        ]}
     ]}
  ]
})";

inline const char* RedKind = "Brick2x2SolidRed";
inline const char* WhiteKind = "Brick1x4SolidWhite";

}  // namespace Kestrum::Tests
