#pragma once
// Pictures of the built-in resources as UI sprites.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/ui/Sprite.h"

namespace Kestrum::Toolkit {

class ResourceSprites {
public:
    /// The picture at a resource path ("ItemsIcons/60002"), kept after the first load; null with an
    /// error line when it is missing or not a picture.
    static std::shared_ptr<Engine::Sprite> Load(std::string_view resourcePath);
    /// A picture file (PNG, JPEG) made into a sprite; null with an error line when it can't be read.
    static std::shared_ptr<Engine::Sprite> FromFile(const std::filesystem::path& file);
};

}  // namespace Kestrum::Toolkit
