#include "game/bricks/BricksMaterialsPool.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "game/bricks/BricksColorsLibrary.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

BricksMaterialsPool& BricksMaterialsPool::Instance() {
    static BricksMaterialsPool pool;
    return pool;
}

std::size_t BricksMaterialsPool::Count() const {
    std::size_t n = 0;
    for (auto& [type, colors] : _materials)
        for (auto& [color, prints] : colors) n += prints.size();
    return n;
}

std::shared_ptr<Engine::Material> BricksMaterialsPool::Get(BrickMaterialType materialType, const std::string& colorName,
                                                           const std::string& printName) {
    auto& slot = _materials[materialType][colorName][printName];
    if (slot) return slot;
    auto base = Engine::Material::Load(Engine::Format(MaterialPathFormat, ToString(materialType)));
    std::shared_ptr<Engine::Texture2D> print;
    if (!printName.empty()) {
        std::string path = Engine::Format(PrintPathFormat, printName);
        if (Engine::Resources::Find(path, {".png", ".jpg", ".jpeg", ".tga", ".bmp"}))
            print = Engine::Texture2D::Load(path);
        if (!print) Engine::Log::Error("Can't load print texture by path {0}", path);
    }
    // Without its base material the type still gets a material of its own (the engine's lit plastic).
    auto material = base ? std::make_shared<Engine::Material>(*base) : std::make_shared<Engine::Material>();
    material->SetName(ToString(materialType) + colorName + printName);
    material->SetColor(BricksColorsLibrary::Instance().GetColor(colorName));
    material->SetMainTexture(print);
    if (materialType == BrickMaterialType::Trans) {
        glm::vec4 c = material->color();
        c.a = 0.6f;
        material->SetColor(c);
    }
    slot = material;
    return slot;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
