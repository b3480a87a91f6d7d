#pragma once
// One render material per material type, colour and print, made on first use and shared by every
// brick of that combination, so that bricks of one colour draw together. Loose bricks, ghosts and
// instruction pictures use a second, marked material of the combination that can show the colour
// family's symbol on the studs (the "Colour symbols" setting); bricks in the model never do.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/bricks/BrickMaterialType.h"
#include "game/bricks/ColorFamily.h"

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
    /// The shared marked material of the combination: the same look, plus the colour's symbol on the
    /// studs while symbols are shown.
    std::shared_ptr<Engine::Material> GetMarked(BrickMaterialType materialType, const std::string& colorName,
                                                const std::string& printName);
    /// Gives `material` the symbol of `colorName`'s family (none for a colour without a family) and
    /// follows SetSymbolsShown from now on, for as long as the material lives.
    void MarkWithSymbol(const std::shared_ptr<Engine::Material>& material, const std::string& colorName);
    /// The same with the symbol of `family`.
    void MarkWithSymbol(const std::shared_ptr<Engine::Material>& material, ColorFamily family);

    /// Symbols on or off on every marked material, at once.
    void SetSymbolsShown(bool shown);
    bool SymbolsShown() const { return _symbolsShown; }

    /// Number of materials made so far.
    std::size_t Count() const;
    /// Drops every material and hides the symbols, so a test can start over; the game never calls it.
    void ClearForTests();

private:
    using MaterialMap =
        std::map<BrickMaterialType, std::map<std::string, std::map<std::string, std::shared_ptr<Engine::Material>>>>;
    void ApplySymbolStrength(Engine::Material& material) const;

    MaterialMap _materials;
    MaterialMap _markedMaterials;
    /// Every material with a symbol, the ghosts' own copies among them.
    std::vector<std::weak_ptr<Engine::Material>> _symbolMaterials;
    bool _symbolsShown = false;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
