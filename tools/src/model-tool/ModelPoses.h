#pragma once
// Proposes the camera and part poses of a model from the bounds of its phases and parts:
//   - a phase turns its part a little (towards the side it adds, or a three-quarter view) and the
//     camera frames what is built of the part so far;
//   - a sub-part that slides into its place is built beside the model, on the ground;
//   - while a sub-part is installed its parent part turns the place it goes to towards the camera;
//   - the finished model is framed whole.
// Cameras look at a pivot from `distance` behind it, pitched down by `rotationX`; the framing keeps
// whole box in view with a margin.
#include "ModelGeometry.h"
#include "ModelJson.h"

namespace Kestrum::Tools::ModelTool {

struct PoseOptions {
    /// Vertical field of view of the game's model camera, in degrees.
    float fieldOfView = 40.0f;
    /// Width over height of the part of the screen the model is seen in.
    float aspect = 0.75f;
    /// Pitch of phase cameras; flat phases look down more steeply.
    float pitch = 30.0f;
    /// Pitch of the camera on the finished model.
    float finishedPitch = 25.0f;
    /// Turn of a phase whose new bricks have no clear side, alternating in sign.
    float threeQuarterTurn = 20.0f;
    /// Room between the model and a sub-part built beside it, in studs.
    float gap = 2.0f;
};

/// Writes "camera" and "pose" of every part and phase, and the first of "cameras", into `document`
/// (the document `description` was read from). Answers how many stages got poses.
int ProposePoses(const ModelDescription& description, OrderedJson& document, const PoseOptions& options = {});

/// Writes each building brick's place in the build order as its "modelID". Answers the count.
int NumberBricks(const ModelDescription& description, OrderedJson& document);

}  // namespace Kestrum::Tools::ModelTool
