#pragma once
// A stand-alone completion screen for looking at and screenshots: a finished starter model in its
// view, the game screen's overlay, and a completion that starts on the second frame.
//   kestrum --headless --scene completion --frames 200 --screenshot completion.png
// "completion" makes the x2 offer, "completion-single" does not, "completion-merge" takes the
// offer after the sequence (a stand-in video that is always watched) and merges the badges.
namespace Kestrum::Engine {
class Scene;
}

namespace Kestrum::Dev {

void BuildCompletionDevScene(Engine::Scene& scene, bool offerDoubleReward, bool watchVideo = false);

}  // namespace Kestrum::Dev
