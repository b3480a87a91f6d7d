#pragma once
// A model template as data: what a model file describes, before it becomes an object tree.
//
// Model file format (JSON, one file per model, version 1):
//   {
//     "version": 1,
//     "name": "Starter house",
//     "cameras": [ {"position": [x, y, z], "rotationX": 30, "distance": 12} ],   // [0]: the finished model
//     "stages": [ STAGE, ... ]                                                    // usually parts
//   }
//   STAGE is an object with "type" "part", "phase" or "group" and an optional "name".
//   part:  "stages" (non-empty), "modelPosition", "modelRotation" (its installed local pose),
//          "position", "rotation" (its pose in the template; default: the installed pose),
//          "connectDirection" (default [0, -1, 0]), "skipInstalling" (default false),
//          "camera" (camera while the part is installed), "pose" (pose of the parent part meanwhile).
//   phase: "stages" (non-empty), "camera" (camera while the phase is built),
//          "pose" (pose of the parent part while the phase is built).
//   group: "bricks" (at least one brick that is built).
//   A pose is {"position": [x, y, z] (relative to the model root), "rotation": [x, y, z] (world Euler degrees)}.
//   A brick: "shape" (a brick shape's id, "brick_2x4", or its renderer name, "Brick2x4"), "material" (Solid, Trans,
//   Pearl, Rubber, Metal, Chrome; default Solid), "color" (default "White"), "print" (default none), "position",
//   "rotation" (local to the group), "connectDirection" (default [0, -1, 0]), "instructionRotation"
//   (default: the shape's), "ignored" (default false), "modelID" (kept only by ignored bricks),
//   "name", and "materials" (one {"material", "color", "print"} per material slot, for bricks drawn
//   with several materials).
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/bricks/BrickMaterial.h"

namespace Kestrum::ApplicationState::GameState::Model {

struct CameraDescription {
    glm::vec3 position{0.0f};
    float rotationX = 0.0f;
    float distance = 10.0f;
};

struct PoseDescription {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
};

struct BrickDescription {
    std::string name;
    std::string shape;
    Bricks::BrickMaterial material;
    std::vector<Bricks::BrickMaterial> materials;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 connectDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 instructionRotation{0.0f};
    bool ignored = false;
    int modelID = 0;
};

enum class StageKind { Part, Phase, Group };

struct StageDescription {
    StageKind kind = StageKind::Group;
    std::string name;
    // Parts.
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 modelPosition{0.0f};
    glm::vec3 modelRotation{0.0f};
    glm::vec3 connectDirection{0.0f, -1.0f, 0.0f};
    bool skipInstalling = false;
    // Parts and phases.
    std::optional<CameraDescription> camera;
    std::optional<PoseDescription> pose;
    std::vector<StageDescription> stages;
    // Groups.
    std::vector<BrickDescription> bricks;
};

struct ModelDescription {
    std::string name;
    std::vector<CameraDescription> cameras;
    std::vector<StageDescription> stages;

    /// Bricks that are built, over the whole model.
    int BuildingBrickCount() const;
};

}  // namespace Kestrum::ApplicationState::GameState::Model
