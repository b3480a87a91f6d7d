// An image loaded by reference: hidden until its picture arrives, then shown with it; a
// reference to no picture keeps it hidden; the request goes with the object.
#include <gtest/gtest.h>

#include "application/toolkit/ImageReferenceComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTexture.h"
#include "support/EngineFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;
using Infrastructure::Assets::ImageReferenceModel;

class ImageReferenceComponentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* object = GameObject::Create("Reward");
        component = object->AddComponent<Toolkit::ImageReferenceComponent>();
        image = GameObject::Create("Picture", &object->transform())->AddComponent<Image>();
        component->_image = image;
    }
    Toolkit::ImageReferenceComponent* component = nullptr;
    Image* image = nullptr;
};

TEST_F(ImageReferenceComponentTest, ShowsThePictureOnceLoadedAndStaysHiddenForAMissingOne) {
    component->UpdateImage(ImageReferenceModel{"ItemsIcons", "60002"});
    EXPECT_FALSE(image->gameObject().activeSelf());
    Step(3);
    ASSERT_TRUE(image->gameObject().activeSelf());
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_GT(image->sprite()->texture()->width(), 0);

    component->UpdateImage(ImageReferenceModel{"ItemsIcons", "no-such-icon"});
    Step(3);
    EXPECT_FALSE(image->gameObject().activeSelf());

    // Gone before the picture arrives: the request goes with it and nothing is called back.
    component->UpdateImage(ImageReferenceModel{"ItemsIcons", "60003"});
    Ref<Image> picture(image);
    Destroy(&component->gameObject());
    Step(3);
    EXPECT_EQ(picture, nullptr);
}

}  // namespace
}  // namespace Kestrum::Tests
