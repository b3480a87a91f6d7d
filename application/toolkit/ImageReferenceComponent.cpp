/*
 * Turns a label and key into a request for a sprite and shows the image once the sprite arrives.
 * One request is held at a time: a new one disposes of the old, and destroying the component
 * disposes of the last.
 */
#include "application/toolkit/ImageReferenceComponent.h"

#include "application/toolkit/ResourceSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Kestrum::Infrastructure::Assets {

std::shared_ptr<Engine::Sprite> AssetTraits<Engine::Sprite>::Load(const std::filesystem::path& file) {
    return Toolkit::ResourceSprites::FromFile(file);
}

}  // namespace Kestrum::Infrastructure::Assets

namespace Kestrum::Toolkit {

void ImageReferenceComponent::UpdateImage(const Infrastructure::Assets::ImageReferenceModel& imageReferenceModel) {
    if (_assetRequest) _assetRequest->Dispose();
    if (_image) _image->gameObject().SetActive(false);
    // The callback captures this reference and not the component; it is tested there because the
    // image may be gone by the time the load ends.
    Engine::Ref<Engine::Image> image = _image;
    _assetRequest = Infrastructure::Assets::AssetRequest<Engine::Sprite>::Create(
        imageReferenceModel.Label, imageReferenceModel.Asset, [image](std::shared_ptr<Engine::Sprite> sprite) {
            if (!image) return;
            image->SetSprite(std::move(sprite));
            image->gameObject().SetActive(true);
        });
    _assetRequest->BindWithObject(gameObject());
}

void ImageReferenceComponent::OnDestroy() {
    if (_assetRequest) _assetRequest->Dispose();
    _assetRequest.reset();
}

}  // namespace Kestrum::Toolkit
