// A brick's kind, looks, physics switches, sounds and install animation; the shared materials.
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "game/bricks/BricksColorsLibrary.h"
#include "game/bricks/BricksMaterialsPool.h"
#include "support/GameServicesFixture.h"
#include "support/ModelTestSupport.h"

using namespace Kestrum::ApplicationState::GameState::Bricks;
using Kestrum::Engine::LogCapture;
using Kestrum::Engine::LogLevel;
using Kestrum::Tests::BrickJson;

namespace {

// Builds real bricks from small JSON models and checks what they report, draw, collide with and
// play. A test wraps its brick entries with OneGroup, instantiates the model and reaches the
// bricks by index. This recorder stands in for the sound link, so a sound shows up as an entry in
// a list that the test can read. The colour library and the materials pool outlive a single test,
// so the fixture resets both on the way in and out.
class RecordingSound : public Kestrum::Infrastructure::Links::ISoundLink {
public:
    struct Played {
        Kestrum::Infrastructure::Links::GameSound sound;
        float volume;
    };
    std::vector<Played> played;
    // Sound and volume are kept; the unnamed flag and last number are dropped, so a test can't
    // check them from here.
    void Play(Kestrum::Infrastructure::Links::GameSound s, bool, float volume, float) override {
        played.push_back({s, volume});
    }
};

// Wraps the entries in the nesting part, phase, group. The argument is the inside of a JSON array,
// so callers join several bricks with commas, and the tests rely on Brick(i) following that order.
std::string OneGroup(const std::string& bricks) {
    return R"({"stages": [{"type": "part", "camera": {}, "pose": {}, "stages": [{"type": "phase", "camera": {}, "pose": {},
        "stages": [{"type": "group", "bricks": [)" +
           bricks + "]}]}]}]}";
}

class GameBrickTest : public Kestrum::Tests::GameServicesFixture {
protected:
    void SetUp() override {
        GameServicesFixture::SetUp();
        // Registered after the base set-up, so nothing done there can replace the recorder.
        Kestrum::Infrastructure::Services::ServicesProvider::RegisterService<
            Kestrum::Infrastructure::Links::ISoundLink>(sound);
        BricksColorsLibrary::ResetForTests();
        BricksMaterialsPool::Instance().ClearForTests();
    }
    void TearDown() override {
        // Clears in the reverse order of SetUp, with the base last, so the materials go while the
        // base fixture still stands.
        BricksColorsLibrary::ResetForTests();
        BricksMaterialsPool::Instance().ClearForTests();
        GameServicesFixture::TearDown();
    }
    // The test framework builds a new fixture object for each test, so the list of played sounds
    // starts empty every time.
    std::shared_ptr<RecordingSound> sound = std::make_shared<RecordingSound>();
};

}  // namespace

TEST_F(GameBrickTest, TheKindIsTheShapeMaterialColourAndPrint) {
    auto m = Kestrum::Tests::InstantiateModel(
        OneGroup(BrickJson("brick_2x4", "Red", R"("material": "Trans")") + "," +
                 BrickJson("tile_2x2", "Blue", R"("print": "Face")") + "," +
                 BrickJson("brick_2x4", "Red", R"("material": "Trans", "rotation": [0, 90, 0])")));
    // The kind is put together from shape, material, colour and print: brick_2x4 gives Brick2x4,
    // then Trans, then Red. A brick without a material entry counts as Solid, and one without a
    // print adds nothing at the end.
    EXPECT_EQ(m.Brick(0)->ColoredID(), "Brick2x4TransRed");
    EXPECT_EQ(m.Brick(1)->ColoredID(), "Tile2x2SolidBlueFace");
    EXPECT_EQ(m.Brick(2)->ColoredID(), m.Brick(0)->ColoredID());  // turned, still the same kind
}

TEST_F(GameBrickTest, BricksOfOneCombinationShareOneMaterial) {
    auto m = Kestrum::Tests::InstantiateModel(
        OneGroup(BrickJson("brick_2x4", "Red") + "," + BrickJson("brick_1x2", "Red") + "," +
                 BrickJson("brick_2x4", "Blue") + "," + BrickJson("brick_2x4", "Red", R"("material": "Trans")")));
    auto red = m.Brick(0)->MainRenderer()->sharedMaterial();
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(m.Brick(1)->MainRenderer()->sharedMaterial(), red);
    EXPECT_NE(m.Brick(2)->MainRenderer()->sharedMaterial(), red);
    // Four bricks make three materials: solid red, shared by the 2x4 and the 1x2, then solid blue
    // and transparent red. Shape plays no part in the sharing.
    EXPECT_EQ(BricksMaterialsPool::Instance().Count(), 3u);
    EXPECT_EQ(red->color(), BricksColorsLibrary::Instance().GetColor("Red"));
    // A transparent brick's material has alpha 0.6 whatever the library says, and draws as transparent.
    auto trans = m.Brick(3)->MainRenderer()->sharedMaterial();
    EXPECT_FLOAT_EQ(trans->color().a, 0.6f);
    EXPECT_TRUE(trans->transparent());
}

TEST_F(GameBrickTest, ColourNamesAreExactAndAMissingPrintIsReported) {
    LogCapture log;
    // The lookup is case-sensitive, and an unknown name yields the error colour along with a log
    // entry instead of failing.
    EXPECT_EQ(BricksColorsLibrary::Instance().GetColor("red"), BricksColorsLibrary::ErrorColor);
    EXPECT_TRUE(log.Contains("There is no color in library: red", LogLevel::Error));
    // A missing print still yields a material, just without a texture. The Face lookup at the end
    // shows that prints do load, so the null here comes from the name.
    auto material = BricksMaterialsPool::Instance().Get(BrickMaterialType::Solid, "Red", "NoSuchPrint");
    EXPECT_TRUE(log.Contains("Can't load print texture by path Textures/BricksPrints/NoSuchPrint", LogLevel::Error));
    EXPECT_EQ(material->mainTexture(), nullptr);
    EXPECT_NE(BricksMaterialsPool::Instance().Get(BrickMaterialType::Solid, "Red", "Face")->mainTexture(), nullptr);
}

TEST_F(GameBrickTest, TheCartoonColoursFollowTheColourStyleUntilTheProcessEnds) {
    remoteConfig->modelsConfig = R"({"ColorStyle": 1, "ModelsConfigs": [{"id": 1, "unlockType": "BuyForCurrency"}]})";
    MakeModels();
    // SetUp has dropped any loaded library, so the cartoon style set above decides which one is
    // loaded. Once loaded it stays: the second config asks for style 0 and the path doesn't
    // change. Without the reset in TearDown, later tests would get cartoon colours.
    BricksColorsLibrary::Instance();
    EXPECT_EQ(BricksColorsLibrary::LoadedPath(), "BricksColorsCartoonLibrary");
    remoteConfig->modelsConfig = R"({"ColorStyle": 0, "ModelsConfigs": [{"id": 1, "unlockType": "BuyForCurrency"}]})";
    MakeModels();
    BricksColorsLibrary::Instance();
    EXPECT_EQ(BricksColorsLibrary::LoadedPath(), "BricksColorsCartoonLibrary");
}

TEST_F(GameBrickTest, AGhostIsMadeOnceAndLaterCallsOnlyRecolourItsOutline) {
    auto m = Kestrum::Tests::InstantiateModel(OneGroup(BrickJson("brick_2x2", "Blue")));
    GameBrick* brick = m.Brick(0);
    auto* renderer = brick->MainRenderer();
    auto normal = renderer->sharedMaterial();
    brick->SetGhostMaterial({1, 1, 1, 1});
    auto ghost = renderer->sharedMaterial();
    // The normal material is shared through the pool, so a ghost needs its own. Tinting the shared
    // one would turn other bricks of that colour into ghosts.
    ASSERT_NE(ghost, normal);
    glm::vec4 c = normal->color();
    // The colour moves 60% of the way to mid grey: a channel of 1.0 becomes 0.7 and one of 0.0
    // becomes 0.3.
    EXPECT_NEAR(ghost->color().r, c.r + (0.5f - c.r) * 0.6f, 1e-5f);
    EXPECT_NEAR(ghost->color().a, 0.6f, 1e-5f);
    EXPECT_NEAR(ghost->GetFloat(BrickMaterial::AlphaScale), 0.6f, 1e-5f);
    ASSERT_TRUE(brick->IsOutlineEnabled());
    EXPECT_FLOAT_EQ(renderer->outline()->width(), 5.0f);

    brick->SetGhostMaterial({0, 1, 0, 1});
    // Comparing pointers shows that the second call made no new material; the new colour went to
    // the outline alone.
    EXPECT_EQ(renderer->sharedMaterial(), ghost);
    EXPECT_EQ(renderer->outline()->color(), glm::vec4(0, 1, 0, 1));

    brick->ApplyMaterial();  // back to a brick
    EXPECT_EQ(renderer->sharedMaterial(), normal);
    EXPECT_FALSE(brick->IsOutlineEnabled());
    brick->SetBlackedMaterial();
    EXPECT_EQ(renderer->sharedMaterial(), Kestrum::Engine::Material::Load(BrickMaterial::BlackedMaterialPath));
}

TEST_F(GameBrickTest, SeveralMaterialSlotsGrowTheRenderersArray) {
    auto m = Kestrum::Tests::InstantiateModel(OneGroup(
        BrickJson("brick_2x2", "Blue",
                  R"("materials": [{"color": "Red"}, {"color": "Blue"}, {"material": "Chrome", "color": "White"}])")));
    GameBrick* brick = m.Brick(0);
    auto* renderer = brick->MainRenderer();
    const auto& slots = renderer->sharedMaterials();
    // Slots follow the order of the materials list. The size is asserted first because index 2 is
    // read next.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[2], BricksMaterialsPool::Instance().Get(BrickMaterialType::Chrome, "White", ""));
}

TEST_F(GameBrickTest, AWheelDrawsItsTyreAndHubInAMaterialEach) {
    auto m = Kestrum::Tests::InstantiateModel(OneGroup(
        BrickJson(
            "wheel_2x1", "Black",
            R"("material": "Rubber", "materials": [{"material": "Rubber", "color": "Black"}, {"color": "Yellow"}])") +
        "," + BrickJson("wheel_2x1", "Black", R"("material": "Rubber", "position": [3, 0, 0])")));
    auto& pool = BricksMaterialsPool::Instance();
    GameBrick* hubbed = m.Brick(0);
    ASSERT_EQ(hubbed->MainRenderer()->sharedMaterials().size(), 2u);
    EXPECT_EQ(hubbed->MainRenderer()->sharedMaterials()[1], pool.Get(BrickMaterialType::Solid, "Yellow", ""));
    // The kind comes from the brick's main material and colour. The yellow hub doesn't show in it,
    // so a hub colour doesn't set wheels apart by kind.
    EXPECT_EQ(hubbed->ColoredID(), "Wheel2x1RubberBlack");
    // Without a hub colour the hub takes the tyre's, so no part of the wheel goes undrawn.
    GameBrick* plain = m.Brick(1);
    ASSERT_EQ(plain->MainRenderer()->sharedMaterials().size(), 2u);
    EXPECT_EQ(plain->MainRenderer()->sharedMaterials()[1], pool.Get(BrickMaterialType::Rubber, "Black", ""));
    // Two slots help only if the mesh has two parts to draw, so both submeshes must exist and hold
    // triangles.
    const auto& mesh = *plain->MainRenderer()->gameObject().GetComponent<Kestrum::Engine::MeshFilter>()->sharedMesh();
    ASSERT_EQ(mesh.subMeshCount(), 2);
    EXPECT_GT(mesh.TriangleCount(0), 0u);
    EXPECT_GT(mesh.TriangleCount(1), 0u);
}

TEST_F(GameBrickTest, PhysicsSwitchesAndLeavingTheSpawnVolume) {
    auto m = Kestrum::Tests::InstantiateModel(OneGroup(BrickJson("slope45_2x2", "Red")));
    GameBrick* brick = m.Brick(0);
    ASSERT_NE(brick->MainRigidbody(), nullptr);
    EXPECT_TRUE(brick->MainRigidbody()->isKinematic());  // numbered model bricks stand still
    auto colliders = brick->MainColliders();
    // Without this, the loops over the main colliders further down would pass on an empty list.
    ASSERT_FALSE(colliders.empty());
    ASSERT_NE(brick->SimpleCollider(), nullptr);
    EXPECT_FALSE(brick->SimpleCollider()->enabled());

    // The simple collider and the detailed main ones take turns: here the simple one is on and the
    // main ones are off, and Spawn swaps them back.
    brick->EnablePhysics(true, true);
    EXPECT_FALSE(brick->MainRigidbody()->isKinematic());
    EXPECT_TRUE(brick->SimpleCollider()->enabled());
    for (auto* c : brick->MainColliders()) EXPECT_FALSE(c->enabled());
    brick->Spawn();
    for (auto* c : brick->MainColliders()) EXPECT_TRUE(c->enabled());
    EXPECT_FALSE(brick->SimpleCollider()->enabled());

    brick->EnableSpawnTriggering(true);
    for (auto* c : brick->MainColliders()) EXPECT_TRUE(c->isTrigger());
    // The same object is passed twice, first untagged and then tagged. The first exit leaves the
    // triggers on, so it is the tag that makes the colliders solid again.
    auto* other = Kestrum::Engine::GameObject::Create("Floor");
    brick->HandleTriggerExit(*other);
    EXPECT_TRUE(brick->MainCollider()->isTrigger());  // not the spawn volume
    other->SetTag(GameBrick::TagSpawnCollider);
    brick->HandleTriggerExit(*other);
    for (auto* c : brick->MainColliders()) EXPECT_FALSE(c->isTrigger());

    brick->EnablePicking(false);
    EXPECT_FALSE(brick->PickingCollider()->enabled());
    // Disabling picking switches the collider off but leaves it on its layer.
    EXPECT_EQ(brick->PickingCollider()->gameObject().layer(), Kestrum::Engine::Layers::PickableBrick);
}

TEST_F(GameBrickTest, CollisionSoundsScaleWithTheImpact) {
    auto m = Kestrum::Tests::InstantiateModel(OneGroup(BrickJson("brick_1x1", "Red")));
    GameBrick* brick = m.Brick(0);
    // An impact of 15 plays at half volume, while 45, three times as hard, plays at 1.0 and not
    // 1.5. The zero impact plays nothing, so three calls leave two entries.
    brick->HandleCollision(45.0f);
    brick->HandleCollision(15.0f);
    brick->HandleCollision(0.0f);
    ASSERT_EQ(sound->played.size(), 2u);
    EXPECT_EQ(sound->played[0].sound, Kestrum::Infrastructure::Links::GameSound::BrickFallType1);
    EXPECT_FLOAT_EQ(sound->played[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(sound->played[1].volume, 0.5f);
}

TEST_F(GameBrickTest, TheInstallAnimationPressesTheBrickInOnceAndRunsTheTokenAtTheEnd) {
    auto m = Kestrum::Tests::InstantiateModel(OneGroup(BrickJson("brick_1x1", "Red", R"("position": [0, 2, 0])")));
    GameBrick* brick = m.Brick(0);
    auto token = std::make_shared<AnimationToken>();
    int finished = 0;
    token->FinishCallback = [&] { ++finished; };
    brick->AnimateInstall(token, 1.0f);
    // Checked before any frame has run: the call itself moves the brick back by half a unit, from
    // y = 2 to 2.5.
    EXPECT_EQ(brick->transform().localPosition(), glm::vec3(0, 2.5f, 0));  // pulled back against (0, -1, 0)
    Step(3);
    glm::vec3 during = brick->transform().localPosition();
    brick->AnimateInstall(token, 3.0f);  // ignored: the first animation goes on
    // A restart would have thrown the brick back to its pulled-out position. The single callback
    // and single sound checked below confirm that the second call, though it passes the same
    // token, started nothing.
    EXPECT_EQ(brick->transform().localPosition(), during);
    ASSERT_TRUE(StepUntil([&] { return !brick->IsInstallAnimating(); }, 300));
    // Exact equality: the animation must end on the authored position itself, or installed bricks
    // would sit slightly off.
    EXPECT_EQ(brick->transform().localPosition(), glm::vec3(0, 2, 0));
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(sound->played.size(), 1u);
    EXPECT_EQ(sound->played[0].sound, Kestrum::Infrastructure::Links::GameSound::PasteBrick);
}
