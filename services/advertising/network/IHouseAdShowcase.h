#pragma once
// What a house ad turns on screen: a model of the game's catalogue. The ad network sits below the
// catalogue and the model files, so the program registers this in ServicesProvider; without it the
// house ad shows a stack of bricks.
#include <cstdint>
#include <string>

namespace Kestrum::Engine {
class GameObject;
class Transform;
}  // namespace Kestrum::Engine

namespace Kestrum::Meta::Advertising::Network {

class IHouseAdShowcase {
public:
    virtual ~IHouseAdShowcase() = default;
    /// Builds a model under `parent` (its renderers are framed by the ad's camera) and answers its
    /// name for the headline; null when there is nothing to show. `pick` counts the ads shown so
    /// far, so that the models take turns.
    virtual Engine::GameObject* CreateShowcase(Engine::Transform& parent, std::uint32_t pick, std::string& title) = 0;
};

}  // namespace Kestrum::Meta::Advertising::Network
