#include "lobby/shelves/ModelIconCache.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"

namespace Kestrum::ApplicationState::LobbyState::Shelves {

namespace {

struct Cache {
    /// A path that could not be read keeps nullopt, so it is not tried again.
    std::map<std::string, std::optional<ModelIcon>> icons;
    int loads = 0;
};

Cache& TheCache() {
    // Kept to the end of the process on purpose: the icons are shared by every lobby of the run.
    static auto* cache = new Cache;
    return *cache;
}

std::vector<std::uint8_t> Greyscale(const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> grey(rgba.size());
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Rec. 601 luma, lifted a little so a locked icon reads as pale rather than dark.
        const int luma = (299 * rgba[i] + 587 * rgba[i + 1] + 114 * rgba[i + 2]) / 1000;
        const auto lifted = static_cast<std::uint8_t>(60 + luma * 195 / 255);
        grey[i] = grey[i + 1] = grey[i + 2] = lifted;
        grey[i + 3] = rgba[i + 3];
    }
    return grey;
}

}  // namespace

const ModelIcon* ModelIconCache::Get(const std::string& resourcePath) {
    Cache& cache = TheCache();
    if (auto it = cache.icons.find(resourcePath); it != cache.icons.end()) return it->second ? &*it->second : nullptr;
    ++cache.loads;
    auto texture = Engine::Texture2D::Load(resourcePath);
    if (!texture || texture->width() <= 0 || texture->height() <= 0 || texture->GetRawPixels().empty()) {
        Engine::Log::Error("[ModelIconCache] The icon {0} is missing", resourcePath);
        cache.icons.emplace(resourcePath, std::nullopt);
        return nullptr;
    }
    const int w = texture->width();
    const int h = texture->height();
    ModelIcon icon;
    icon.colour =
        Engine::Sprite::Create(Engine::UiTexture::Create(w, h, Engine::TextureFormat::Rgba8, texture->GetRawPixels()));
    icon.greyscale = Engine::Sprite::Create(
        Engine::UiTexture::Create(w, h, Engine::TextureFormat::Rgba8, Greyscale(texture->GetRawPixels())));
    auto [it, added] = cache.icons.emplace(resourcePath, std::move(icon));
    return &*it->second;
}

int ModelIconCache::LoadCount() { return TheCache().loads; }

void ModelIconCache::ClearForTests() {
    TheCache().icons.clear();
    TheCache().loads = 0;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
