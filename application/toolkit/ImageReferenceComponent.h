#pragma once
// An image whose picture is loaded by reference (label and key) over frames: hidden until the
// picture arrives; the request goes with the object.
#include <memory>

#include "application/assets/AssetRequest.h"
#include "application/assets/ImageReferenceModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Sprite.h"

namespace Kestrum::Engine {
class Image;
}

namespace Kestrum::Infrastructure::Assets {
/// Pictures are PNG or JPEG files, made into sprites.
template <>
struct AssetTraits<Engine::Sprite> {
    static std::vector<std::string> Extensions() { return {".png", ".jpg", ".jpeg"}; }
    static std::shared_ptr<Engine::Sprite> Load(const std::filesystem::path& file);
};
}  // namespace Kestrum::Infrastructure::Assets

namespace Kestrum::Toolkit {

/// Settings of ImageReferenceComponent: what a copy made by Instantiate keeps.
struct ImageReferenceComponentSettings {
    Engine::Ref<Engine::Image> _image;
};

class ImageReferenceComponent final : public Engine::Component, public ImageReferenceComponentSettings {
public:
    ImageReferenceComponent() = default;
    ImageReferenceComponent(const ImageReferenceComponent& other)
        : Engine::Component(other), ImageReferenceComponentSettings(other) {}

    /// Hides the image and loads the model's picture into it (an earlier load is dropped).
    void UpdateImage(const Infrastructure::Assets::ImageReferenceModel& imageReferenceModel);

    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override { references(_image); }

private:
    std::shared_ptr<Infrastructure::Assets::AssetRequest<Engine::Sprite>> _assetRequest;
};

}  // namespace Kestrum::Toolkit
