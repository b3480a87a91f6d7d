/*
 * Makes and caches brick materials by type, colour and print. Get builds the plain material from a
 * copy of the type's base, and GetMarked copies that plain one and adds the symbol. Marked
 * materials, including copies made elsewhere and handed to MarkWithSymbol, are also listed weakly,
 * so that SetSymbolsShown can switch them all through one shader value.
 */
#include "game/bricks/BricksMaterialsPool.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "game/bricks/BricksColorsLibrary.h"
#include "game/bricks/ColorSymbolAtlas.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

BricksMaterialsPool& BricksMaterialsPool::Instance() {
    static BricksMaterialsPool pool;
    return pool;
}

namespace {
constexpr const char* MarkTex = "_MarkTex";
constexpr const char* MarkRect = "_MarkRect";
constexpr const char* MarkStrength = "_MarkStrength";
}  // namespace

// Counts both maps. The first GetMarked of a combination can add two, as it also makes the plain
// material; copies marked from outside are not counted.
std::size_t BricksMaterialsPool::Count() const {
    std::size_t n = 0;
    for (const MaterialMap* map : {&_materials, &_markedMaterials})
        for (auto& [type, colors] : *map)
            for (auto& [color, prints] : colors) n += prints.size();
    return n;
}

void BricksMaterialsPool::ClearForTests() {
    _materials.clear();
    _markedMaterials.clear();
    _symbolMaterials.clear();
    _symbolsShown = false;
}

std::shared_ptr<Engine::Material> BricksMaterialsPool::GetMarked(BrickMaterialType materialType,
                                                                 const std::string& colorName,
                                                                 const std::string& printName) {
    auto& slot = _markedMaterials[materialType][colorName][printName];
    if (slot) return slot;
    // A separate copy, because marking the plain material itself would put the symbol on bricks
    // that share it through Get.
    slot = std::make_shared<Engine::Material>(*Get(materialType, colorName, printName));
    slot->SetName(slot->name() + "Marked");
    MarkWithSymbol(slot, colorName);
    return slot;
}

void BricksMaterialsPool::MarkWithSymbol(const std::shared_ptr<Engine::Material>& material,
                                         const std::string& colorName) {
    if (!material) return;
    const ColorEntry* entry = BricksColorsLibrary::Instance().FindEntry(colorName);
    // An unknown colour or one without a family leaves the material untouched and out of the list.
    if (entry && entry->Family) MarkWithSymbol(material, *entry->Family);
}

void BricksMaterialsPool::MarkWithSymbol(const std::shared_ptr<Engine::Material>& material, ColorFamily family) {
    if (!material) return;
    material->SetTexture(MarkTex, ColorSymbolAtlas::Texture());
    material->SetVector(MarkRect, ColorSymbolAtlas::CellRect(family));
    // Takes the current setting at once. SetSymbolsShown returns early when nothing changes, so a
    // material made while symbols are on would otherwise miss it.
    ApplySymbolStrength(*material);
    // Ghost copies come and go with each step: forget the ones that are gone.
    std::erase_if(_symbolMaterials, [](const std::weak_ptr<Engine::Material>& m) { return m.expired(); });
    // Weak, so that the list doesn't keep a ghost's material alive after its brick has let go of
    // it.
    _symbolMaterials.push_back(material);
}

void BricksMaterialsPool::SetSymbolsShown(bool shown) {
    if (_symbolsShown == shown) return;
    _symbolsShown = shown;
    // Texture and cell were set when the material was marked, so switching needs just the
    // strength.
    for (const auto& weak : _symbolMaterials)
        if (auto material = weak.lock()) ApplySymbolStrength(*material);
}

void BricksMaterialsPool::ApplySymbolStrength(Engine::Material& material) const {
    material.SetFloat(MarkStrength, _symbolsShown ? 1.0f : 0.0f);
}

std::shared_ptr<Engine::Material> BricksMaterialsPool::Get(BrickMaterialType materialType, const std::string& colorName,
                                                           const std::string& printName) {
    auto& slot = _materials[materialType][colorName][printName];
    if (slot) return slot;
    auto base = Engine::Material::Load(Engine::Format(MaterialPathFormat, ToString(materialType)));
    std::shared_ptr<Engine::Texture2D> print;
    // An empty print name means no print and logs nothing. A print that can't be loaded logs an
    // error, and the material is still made and cached without it.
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
    // Must follow the library colour, whose alpha it replaces: this type gets 0.6 whatever the
    // library says.
    if (materialType == BrickMaterialType::Trans) {
        glm::vec4 c = material->color();
        c.a = 0.6f;
        material->SetColor(c);
    }
    slot = material;
    return slot;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
