#pragma once
// One render material per material type, colour and print, made on first use and shared by every
// brick of that combination, so that bricks of one colour draw together.
#include <map>
#include <memory>
#include <string>

#include "game/bricks/BrickMaterialType.h"

namespace Kestrum::Engine {
class Material;
}

namespace Kestrum::ApplicationState::GameState::Bricks {

class BricksMaterialsPool {
public:
    static constexpr const char* MaterialPathFormat = "Materials/Bricks/Brick{0}Material";
    static constexpr const char* PrintPathFormat = "Textures/BricksPrints/{0}";

    static BricksMaterialsPool& Instance();

    /// The shared material of the combination.
    std::shared_ptr<Engine::Material> Get(BrickMaterialType materialType, const std::string& colorName,
                                          const std::string& printName);
    /// Number of materials made so far.
    std::size_t Count() const;
    /// Drops every material, so a test can start over; the game never calls it.
    void ClearForTests() { _materials.clear(); }

private:
    std::map<BrickMaterialType, std::map<std::string, std::map<std::string, std::shared_ptr<Engine::Material>>>>
        _materials;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
