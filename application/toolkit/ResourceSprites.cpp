/*
 * Loads picture files through a texture and copies their pixels into a UI texture that backs the
 * sprite. Lookups by resource path go through a cache first, while FromFile makes a new sprite at
 * each call.
 */
#include "application/toolkit/ResourceSprites.h"

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiTexture.h"

namespace Kestrum::Toolkit {

std::shared_ptr<Engine::Sprite> ResourceSprites::FromFile(const std::filesystem::path& file) {
    auto texture = Engine::Texture2D::FromFile(file);
    if (!texture) return nullptr;
    auto pixels = texture->GetRawPixels();
    return Engine::Sprite::Create(Engine::UiTexture::Create(texture->width(), texture->height(),
                                                            Engine::TextureFormat::Rgba8, std::move(pixels)));
}

std::shared_ptr<Engine::Sprite> ResourceSprites::Load(std::string_view resourcePath) {
    // Holds the sprites strongly, so a loaded picture stays in memory for the rest of the run. The
    // transparent comparison lets a string view be looked up without building a string.
    static std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> loaded;
    if (auto it = loaded.find(resourcePath); it != loaded.end()) return it->second;
    auto file = Engine::Resources::Find(resourcePath, {".png", ".jpg", ".jpeg"});
    if (!file) {
        Engine::Log::Error("[ResourceSprites] No picture at {0}", std::string(resourcePath));
        return nullptr;
    }
    auto sprite = FromFile(*file);
    // Failures aren't kept: the next request for that path tries again.
    if (sprite) loaded.emplace(std::string(resourcePath), sprite);
    return sprite;
}

}  // namespace Kestrum::Toolkit
