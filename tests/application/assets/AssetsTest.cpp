// Assets: model assets by id, asset requests by label and key, the resources database and the pool.
#include <fstream>
#include <sstream>

#include "application/assets/AssetRequest.h"
#include "application/assets/AssetsCoreService.h"
#include "application/assets/ObjectPool.h"
#include "application/assets/resources/ResourceSystem.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/model/ModelFileTemplateReader.h"
#include "support/EngineFixture.h"

namespace {
// An asset type of the test's own, so that requests can be tried on plain text files.
struct TextAsset {
    std::string text;
};
}  // namespace

// Tells the asset code how to find and read this type. It has to stand before the first use of
// AssetRequest<TextAsset>, since a specialization must be declared before the template is
// instantiated for that type.
template <>
struct Kestrum::Infrastructure::Assets::AssetTraits<TextAsset> {
    static std::vector<std::string> Extensions() { return {".txt"}; }
    // Makes a new object at each call, so two loads of one file never share a pointer. A file that
    // can't be opened gives an empty text, not null.
    static std::shared_ptr<TextAsset> Load(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return std::make_shared<TextAsset>(TextAsset{s.str()});
    }
};

using namespace Kestrum::Infrastructure::Assets;
using Kestrum::Engine::GameObject;

namespace {

class AssetsTest : public Kestrum::Tests::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Remembered before it is replaced: the directory is static, and TearDown has to put the
        // real one back for the tests that follow.
        _saved = Kestrum::Engine::Resources::ContentDirectory();
        Kestrum::Engine::Resources::SetContentDirectory(content.Path());
        std::filesystem::create_directories(content.Path() / "Icons");
        std::ofstream(content.Path() / "Icons" / "coin.txt") << "a coin";
        std::ofstream(content.Path() / "Icons" / "gem.txt") << "a gem";
        // Shares its name with coin.txt, so the key "coin" alone is ambiguous and the type's
        // extension must decide.
        std::ofstream(content.Path() / "Icons" / "coin.json") << "{}";
    }
    void TearDown() override {
        Kestrum::Engine::Resources::SetContentDirectory(_saved);
        EngineFixture::TearDown();
    }
    Kestrum::Tests::TempDirectory content;
    std::filesystem::path _saved;
};

// Empty, because the pool only needs a component type to hand out.
class Marker : public Kestrum::Engine::Component {};

}  // namespace

TEST_F(AssetsTest, TwoRequestsForOneAssetLoadIndependentlyAndCallBackOnceEach) {
    int first = 0, second = 0;
    std::string text;
    auto a = AssetRequest<TextAsset>::Create("Icons", "coin", [&](std::shared_ptr<TextAsset> t) {
        ++first;
        text = t->text;
    });
    auto b = AssetRequest<TextAsset>::Create("Icons", "coin", [&](std::shared_ptr<TextAsset>) { ++second; });
    EXPECT_EQ(first, 0);  // asynchronous: nothing before the next frames
    // Enough frames for both the lookup and the load to finish.
    Step(4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(text, "a coin");
    EXPECT_TRUE(a->IsLoaded());
    // Different pointers: the second request loaded a copy of its own, which is why disposing the
    // first leaves it loaded.
    EXPECT_NE(a->Asset(), b->Asset());
    a->Dispose();
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_TRUE(b->IsLoaded());
}

TEST_F(AssetsTest, AKeyWithoutALocationDisposesSilentlyAndNeverCallsBack) {
    int calls = 0;
    // No star.txt exists in Icons. The request object itself is still returned, so a caller sees
    // the failure only in IsDisposed.
    auto r = AssetRequest<TextAsset>::Create("Icons", "star", [&](std::shared_ptr<TextAsset>) { ++calls; });
    Step(4);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(r->IsDisposed);
}

TEST_F(AssetsTest, DestroyingTheBoundObjectBeforeTheLookupReleasesEverything) {
    int calls = 0;
    auto* owner = GameObject::Create("Owner");
    auto r = AssetRequest<TextAsset>::Create("Icons", "gem", [&](std::shared_ptr<TextAsset>) { ++calls; });
    ASSERT_TRUE(r->BindWithObject(*owner));
    auto* other = GameObject::Create("Other");
    Kestrum::Engine::LogCapture log;
    // A request stays with its first object: the second binding is refused and logged, and the
    // first one still holds, as destroying the owner shows.
    EXPECT_FALSE(r->BindWithObject(*other));
    EXPECT_TRUE(log.Contains("Unable to bind to multiple objects at once", Kestrum::Engine::LogLevel::Error));
    // No frame has run since the request was made, so the object goes before the lookup can start;
    // the callback must then never come.
    Kestrum::Engine::Destroy(owner);
    Step(4);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(r->IsDisposed);
    EXPECT_FALSE(r->IsBoundWithObject);

    // Disposing a bound request takes its watcher off the object.
    auto kept = AssetRequest<TextAsset>::Create("Icons", "gem", [](std::shared_ptr<TextAsset>) {});
    kept->BindWithObject(*other);
    // The binding works through this component on the object, which reports the object's end to
    // the request.
    ASSERT_NE(other->GetComponent<OnDestroyComponent>(), nullptr);
    kept->Dispose();
    // A frame passes before the component is looked for, so its removal need not happen inside
    // Dispose itself.
    Step();
    EXPECT_EQ(other->GetComponent<OnDestroyComponent>(), nullptr);
}

TEST_F(AssetsTest, APoolHandsOutItsCopiesThenGrowsAndReusesReleasedOnes) {
    Kestrum::Engine::Template source("Cell", [](GameObject& root) { root.AddComponent<Marker>(); });
    // Two copies are made at once. The first two calls of Get use them up without changing the
    // count, and the third makes it 3.
    ObjectPool<Marker> pool(source, 2, nullptr);
    EXPECT_EQ(pool.Count(), 2u);
    Marker* a = pool.Get();
    Marker* b = pool.Get();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.Count(), 2u);
    Marker* c = pool.Get();
    EXPECT_EQ(pool.Count(), 3u);
    EXPECT_TRUE(c->gameObject().activeSelf());
    pool.Release(b);
    // b is the only free copy at this point, so getting anything else would mean that the pool
    // grew although it had one to spare.
    EXPECT_EQ(pool.Get(), b);
    pool.Release(a);
    int active = 0, all = 0;
    // The flag limits the visit to active copies. With a released, b and c are active, which gives
    // 2 here and 3 without the limit.
    pool.ForEach([&](Marker&) { ++active; }, true);
    pool.ForEach([&](Marker&) { ++all; }, false);
    EXPECT_EQ(active, 2);
    EXPECT_EQ(all, 3);
}

TEST_F(AssetsTest, TheResourcesDatabaseResolvesIdsToPaths) {
    using namespace Vextor::ResourceSystem;
    // Two of the three entries are kept. Id 7 appears twice, and the lookup must answer with the
    // first path, not with "Other".
    auto database = ResourcesDatabase::FromJson(nlohmann::json::parse(
        R"({"_resources": [{"Id": 7, "Guid": "abc", "Path": "Configs/Starter"}, {"Id": -1}, {"Id": 7, "Path": "Other"}]})"));
    ASSERT_EQ(database.Resources().size(), 2u);
    EXPECT_EQ(database.GetResourceItemById(7).Path, "Configs/Starter");
    // An unknown id gives a default item rather than an error, so callers test IsValid before
    // using the path.
    EXPECT_FALSE(database.GetResourceItemById(8).IsValid());
    EXPECT_EQ(database.GetResourceItemById(8), ResourceItem{});

    std::string path;
    // The path starts after the resources folder, whose case doesn't matter, and loses its
    // extension.
    EXPECT_TRUE(ResourcesHelper::TryGetAssetResourcesPath("Assets/Game/resources/Configs/Starter.asset", path));
    EXPECT_EQ(path, "Configs/Starter");
    EXPECT_FALSE(ResourcesHelper::TryGetAssetResourcesPath("Assets/Game/Configs/Starter.asset", path));
    // A resources folder with nothing after it names no asset.
    EXPECT_FALSE(ResourcesHelper::IsResourcesPath("Assets/Resources/"));
    // The id must depend on the guid alone, since links and the database compute it separately.
    EXPECT_EQ(ResourcesHelper::GenerateId("abc"), ResourcesHelper::GenerateId("abc"));
    EXPECT_NE(ResourcesHelper::GenerateId("abc"), ResourcesHelper::GenerateId("abd"));
    ResourceId<TextAsset> a(7, "x"), b(7, "y");
    EXPECT_EQ(a, b);  // the id decides
    EXPECT_EQ(a.ToString(), "7");
    EXPECT_TRUE(ResourceId<TextAsset>().IsInvalid());
}

TEST_F(AssetsTest, ModelAssetsAreFoundByIdAndAMissingIdIsReported) {
    // Back to the shipped content, because the temporary directory holds no models.
    Kestrum::Engine::Resources::SetContentDirectory(_saved);
    AssetsCoreService service(std::make_shared<Kestrum::ApplicationState::GameState::Model::ModelFileTemplateReader>());
    const auto* starter = service.GetModelAssetsConfigById(60002);
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->gameModelTemplatePath, "Models/60002");
    EXPECT_NE(starter->GameModelTemplate(), nullptr);
    Kestrum::Engine::LogCapture log;
    // A missing id is answered with null and an error that names it.
    EXPECT_EQ(service.GetModelAssetsConfigById(12345), nullptr);
    EXPECT_TRUE(log.Contains("[AssetsCoreService] No model assets for id 12345", Kestrum::Engine::LogLevel::Error));
    // Checked first because at() needs a map to look in; it throws when the name is missing.
    ASSERT_NE(service.AssetsReferences(), nullptr);  // names the technical window templates
    EXPECT_EQ(service.AssetsReferences()->at("TechWindowCanvasTemplate"), "TechWindowCanvas");
}
