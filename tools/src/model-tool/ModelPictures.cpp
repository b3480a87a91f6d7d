/*
 * Draws models offscreen and writes PNG files: one per building phase plus the finished model, a
 * single icon, or one sheet of the whole catalogue. Each of these jobs starts its own ToolEngine,
 * checks that it is ready and sets up a ModelStudio, which fills the scene with a camera rig, a
 * sun and, if wanted, a floor. From there the order matters: Show builds the model,
 * RestoreProgress puts its bricks in place, the camera is set, and Capture draws a frame and reads
 * it back. The studio keeps one model at a time, so pictures are made one after another in the
 * same scene.
 */
#include "ModelPictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bricks/GameBrick.h"
#include "game/camera/ModelCameraSettings.h"
#include "game/model/GameModel.h"
#include "game/model/ModelPhase.h"
#include "game/model/ModelPositionSettings.h"
#include "game/model/ModelTemplateLoader.h"

namespace Kestrum::Tools::ModelTool {

namespace {

using ApplicationState::GameState::Bricks::GameBrick;
using ApplicationState::GameState::Model::ModelDescription;
using ApplicationState::GameState::Model::ModelPhase;
using ApplicationState::GameState::Model::ModelRootStage;
using ApplicationState::GameState::Model::ModelTemplateLoader;

// Goes depth first, listing a phase before anything inside it; this order sets the picture numbers
// in RenderPhases. The two casts are independent, so a node that is both a phase and a root stage
// is listed and then searched. An empty reference fails both casts and is skipped.
void CollectPhases(const ModelRootStage& stage, std::vector<ModelPhase*>& out) {
    for (const auto& child : stage.Stages) {
        auto* node = child.Get();
        if (auto* phase = dynamic_cast<ModelPhase*>(node)) out.push_back(phase);
        if (auto* root = dynamic_cast<ModelRootStage*>(node)) CollectPhases(*root, out);
    }
}

// Replaces each byte that isn't a letter or digit, so "Left door/2" becomes "Left-door-2".
// Different names can end up the same; the running number in RenderPhases keeps their files apart.
// The cast is needed because isalnum is undefined for negative char values.
std::string FileSafe(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    return text;
}

}  // namespace

void Picture::Paste(const Picture& other, int x, int y) {
    for (int row = 0; row < other.height; ++row) {
        int ty = y + row;
        // Pixels outside this picture are dropped, so the other one may start at a negative
        // position or stick out on any side.
        if (ty < 0 || ty >= height) continue;
        for (int col = 0; col < other.width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width) continue;
            const std::uint8_t* s = &other.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(other.width) +
                                                 static_cast<std::size_t>(col)) *
                                                4];
            std::uint8_t* d =
                &rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) + static_cast<std::size_t>(tx)) *
                      4];
            float a = s[3] / 255.0f;
            // Straight alpha blending: a source value of 200 with alpha 128 over 100 gives 200 *
            // 0.502 + 100 * 0.498, rounded to 150.
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>(std::lround(s[k] * a + d[k] * (1.0f - a)));
            // The larger alpha wins, so pasting never makes an opaque picture see-through.
            d[3] = static_cast<std::uint8_t>(std::max<int>(d[3], s[3]));
        }
    }
}

bool Picture::WritePng(const std::string& path) const { return Engine::WritePng(path, rgba, width, height); }

ModelStudio::ModelStudio(ToolEngine& engine, const Look& look) : _engine(engine), _look(look) {
    using Engine::RenderSettings;
    // The render settings are static and outlive the studio, so they are reset before the values
    // of this look go on top.
    RenderSettings::Reset();
    RenderSettings::skyTopColor = {0.36f, 0.62f, 0.92f, 1.0f};
    RenderSettings::skyHorizonColor = {0.84f, 0.91f, 0.97f, 1.0f};
    RenderSettings::skyGroundColor = {0.84f, 0.91f, 0.97f, 1.0f};
    RenderSettings::ambientSkyColor = {0.50f, 0.56f, 0.70f, 1.0f};
    RenderSettings::ambientIntensity = 0.9f;
    RenderSettings::ambientGroundColor = {0.38f, 0.35f, 0.32f, 1.0f};
    RenderSettings::fog = false;
    RenderSettings::shadowDistance = 200.0f;
    RenderSettings::exposure = 0.85f;

    _pivot = Engine::GameObject::Create("ModelCamera");
    // The camera hangs under the pivot, so SetCamera can turn it around the point it looks at by
    // turning the pivot alone.
    auto* cameraObject = Engine::GameObject::Create("Camera", &_pivot->transform());
    cameraObject->SetTag("MainCamera");
    _camera = cameraObject->AddComponent<Engine::Camera>();
    _camera->SetFieldOfView(FieldOfView);
    _camera->SetNearClipPlane(0.3f);
    _camera->SetFarClipPlane(500.0f);
    _camera->SetClearFlags(look.sky ? Engine::CameraClearFlags::Skybox : Engine::CameraClearFlags::SolidColor);
    _camera->SetBackgroundColor(look.background);

    auto* sun = Engine::GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, 115.0f, 0.0f});
    auto* light = sun->AddComponent<Engine::Light>();
    light->SetColor({1.0f, 0.96f, 0.90f, 1.0f});
    light->SetIntensity(1.55f);
    light->SetShadows(Engine::LightShadows::Soft);
    light->SetShadowStrength(0.8f);
    light->SetShadowSoftness(2.5f);

    if (look.floor) {
        _floor = Engine::GameObject::Create("Floor");
        _floor->transform().SetLocalScale({20.0f, 1.0f, 20.0f});
        _floor->AddComponent<Engine::MeshFilter>(Engine::Primitives::Plane());
        auto floorMaterial = std::make_shared<Engine::Material>();
        floorMaterial->SetColor({0.93f, 0.91f, 0.86f, 1.0f});
        floorMaterial->SetFloat("_Smoothness", 0.15f);
        auto* floorRenderer = _floor->AddComponent<Engine::MeshRenderer>(floorMaterial);
        floorRenderer->SetCastShadows(false);
    }
}

// Only the template reference is released here. The scene objects are raw pointers that this class
// doesn't delete, and the engine is held by reference, so it has to outlive the studio.
ModelStudio::~ModelStudio() = default;

// The pointer returned holds until the next call, which destroys that model. It can be null, and
// callers test it before using the model.
GameModel* ModelStudio::Show(const ModelDescription& description, const std::string& name) {
    if (_model) {
        // The old model has to be gone at once: a deferred removal could leave its bricks in the
        // next frame beside the new ones.
        Engine::World::Instance()->DestroyImmediate(&_model->gameObject());
        _model = nullptr;
    }
    // Kept in a member so that the template lives on beside the instance made from it.
    _template = ModelTemplateLoader::MakeTemplate(name, description);
    _model = Engine::InstantiateAs<GameModel>(*_template);
    return _model;
}

// The pivot stands on the point looked at and carries pitch and yaw; the camera backs away from it
// along its own z axis. With no rotation, a position of (0, 0, 0) and a distance of 10, the camera
// stands at (0, 0, -10) and looks along +z.
void ModelStudio::SetCamera(const CameraDescription& camera, float yaw) {
    _pivot->transform().SetLocalPosition(camera.position);
    _pivot->transform().SetLocalEulerAngles({camera.rotationX, yaw, 0.0f});
    _camera->transform().SetLocalPosition({0.0f, 0.0f, -camera.distance});
    // glm takes w first, so this is the identity: the camera adds no turn to that of the pivot.
    _camera->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ModelStudio::FrameShownBricks(float pitch, float yaw, float margin) {
    std::optional<Engine::Bounds> box;
    if (_model)
        for (auto* renderer : _model->gameObject().GetComponentsInChildren<Engine::MeshRenderer>(false)) {
            Engine::Bounds b = renderer->bounds();
            if (box)
                box->Encapsulate(b);
            else
                box = b;
        }
    // Without a model or any renderer a default box is framed, so the camera still gets a valid
    // place.
    Engine::Bounds framed = box.value_or(Engine::Bounds());
    glm::quat rotation = Engine::EulerToQuat({pitch, yaw, 0.0f});
    glm::vec3 right = rotation * glm::vec3(1, 0, 0), up = rotation * glm::vec3(0, 1, 0),
              forward = rotation * glm::vec3(0, 0, 1);
    // Half the view angle as a slope, narrowed by the margin so that space is left around the
    // bricks: tan(20°) / 1.08 is about 0.337. The horizontal slope follows from the picture's
    // aspect.
    float tanV = std::tan(glm::radians(FieldOfView * 0.5f)) / margin;
    float tanH = tanV * _camera->aspect();
    float distance = 1.0f;
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        glm::vec3 v = framed.extents * sign;
        // Seen from distance d, a corner lies at depth d + z and fits when x <= tanH * (d + z),
        // thus d >= x / tanH - z, and likewise for y. The farthest demand of the eight corners
        // wins, with 1 as the least. A corner with y = 1 and z = -1 needs 1 / 0.337 + 1, about
        // 3.97.
        float x = std::abs(glm::dot(v, right)), y = std::abs(glm::dot(v, up)), z = glm::dot(v, forward);
        distance = std::max({distance, x / tanH - z, y / tanV - z});
    }
    CameraDescription camera;
    camera.position = framed.center;
    camera.rotationX = pitch;
    camera.distance = distance;
    SetCamera(camera, yaw);
}

// Bodies without a mesh renderer are passed over.
void ModelStudio::SetOutline(const std::vector<Engine::GameObject*>& bodies, bool enabled) {
    for (auto* body : bodies)
        if (auto* renderer = body->GetComponent<Engine::MeshRenderer>())
            renderer->SetOutline(enabled, {1.0f, 0.78f, 0.1f, 1.0f}, 4.0f);
}

bool ModelStudio::Capture(Picture& picture) {
    if (_floor && _model) {
        // The floor under the lowest brick shown.
        float lowest = 0.0f;
        // Lets the first renderer set the height, so a model that floats wholly above zero gets
        // the floor right under it and not at zero.
        bool any = false;
        for (auto* renderer : _model->gameObject().GetComponentsInChildren<Engine::MeshRenderer>(false)) {
            float y = renderer->bounds().min().y;
            lowest = any ? std::min(lowest, y) : y;
            any = true;
        }
        // The small gap keeps the floor from lying in the same plane as the undersides of the
        // lowest bricks, where the two would flicker into each other.
        _floor->transform().SetPosition({0.0f, lowest - 0.002f, 0.0f});
    }
    // The canvases are brought up to date before the step, so a label changed just before the call
    // is in this frame. The pixels are read only after the step has drawn it.
    Engine::Canvas::ForceUpdateCanvases();
    _engine.Step();
    auto* graphics = _engine.engine().graphics();
    // The size comes back with the pixels, so callers pass an empty picture. False when there is
    // no graphics device or the read fails.
    return graphics && graphics->ReadPixels(picture.rgba, picture.width, picture.height);
}

std::vector<std::string> RenderPhases(const ModelDescription& description, const std::string& stem,
                                      const std::string& directory, int width, int height, std::string& error) {
    std::vector<std::string> written;
    ToolEngine engine(true, width, height);
    if (!engine.Ready()) {
        error = "no offscreen GPU";
        return written;
    }
    std::error_code ec;
    // A failure here isn't reported by itself; it shows when the pictures can't be written into
    // the directory.
    std::filesystem::create_directories(directory, ec);
    ModelStudio studio(engine, {});
    GameModel* model = studio.Show(description, stem);
    if (!model) {
        error = "the model can't be built";
        return written;
    }
    std::vector<ModelPhase*> phases;
    CollectPhases(*model, phases);
    int number = 0;
    for (ModelPhase* phase : phases) {
        auto bricks = phase->GetBuildingBricks();
        // Skipped before the number is raised, so phases without bricks leave no gap in the file
        // numbers.
        if (bricks.empty()) continue;
        int last = 0;
        for (auto* b : bricks) last = std::max(last, b->ModelID());
        std::vector<int> ids;
        // Every id from 0 up to the phase's highest is restored, so what came before is in the
        // picture too: a phase with bricks 4 to 7 restores 0 to 7. This counts on ids rising in
        // build order.
        for (int id = 0; id <= last; ++id) ids.push_back(id);
        model->RestoreProgress(ids);
        // The part as it stands while the phase is built (the replay moves a finished part home).
        if (phase->PhasePartPositionSettings && phase->ParentStage()) {
            glm::vec3 position;
            glm::quat rotation;
            // Has to come after RestoreProgress, which would move the part again, and before the
            // camera is placed, because FrameShownBricks measures the bricks where they stand.
            phase->PhasePartPositionSettings->LoadPosition(position, rotation, model->transform());
            phase->ParentStage()->transform().SetPositionAndRotation(position, rotation);
        }
        if (phase->PhaseCameraSettings) {
            const auto* c = phase->PhaseCameraSettings.Get();
            studio.SetCamera({c->Position(), c->RotationX(), c->Distance()});
        } else {
            // A phase without a camera of its own is seen from 30 degrees above, at a distance
            // that fits all shown bricks.
            studio.FrameShownBricks(30.0f, 0.0f);
        }
        std::vector<Engine::GameObject*> bodies;
        for (auto* b : bricks)
            if (auto* renderer = b->MainRenderer()) bodies.push_back(&renderer->gameObject());
        studio.SetOutline(bodies, true);
        Picture picture;
        bool ok = studio.Capture(picture);
        // Turned off again even when the capture failed, or this phase's bricks would still be
        // marked in the later pictures.
        studio.SetOutline(bodies, false);
        // A phase with no parent stage gets "Model" as the part in its file name.
        std::string part = phase->ParentStage() ? phase->ParentStage()->gameObject().name() : std::string("Model");
        char index[16];
        // The third phase drawn for stem "car", part "Left door" and phase "Step 1" becomes
        // "car-03-Left-door-Step-1.png". The number rises even if the picture then fails, so it
        // stays tied to the phase.
        std::snprintf(index, sizeof index, "%02d", ++number);
        std::string file = (std::filesystem::path(directory) / (stem + "-" + index + "-" + FileSafe(part) + "-" +
                                                                FileSafe(phase->gameObject().name()) + ".png"))
                               .string();
        // A failed picture is left out and the loop goes on; the caller sees it only as a missing
        // entry in the list.
        if (ok && picture.WritePng(file)) written.push_back(file);
    }
    std::vector<int> all;
    // Here the ids come from the model's own bricks and not from a range, so exactly the bricks to
    // be built are restored.
    for (auto* b : model->GetBuildingBricks()) all.push_back(b->ModelID());
    model->RestoreProgress(all);
    if (!model->Cameras.empty() && model->Cameras[0]) {
        const auto* c = model->Cameras[0].Get();
        studio.SetCamera({c->Position(), c->RotationX(), c->Distance()});
    } else {
        studio.FrameShownBricks(25.0f, 0.0f);
    }
    Picture picture;
    std::string file = (std::filesystem::path(directory) / (stem + "-finished.png")).string();
    if (studio.Capture(picture) && picture.WritePng(file)) written.push_back(file);
    // An error is set only if nothing at all was written; some files and no error can still mean
    // that others failed.
    if (written.empty()) error = "no picture could be written";
    return written;
}

namespace {

/// The finished model, framed from the finished camera's pitch and a three-quarter turn.
void ShowFinished(ModelStudio& studio, const ModelDescription& description) {
    // Used without a test, so a model must have been shown successfully before.
    GameModel* model = studio.Model();
    std::vector<int> all;
    for (auto* b : model->GetBuildingBricks()) all.push_back(b->ModelID());
    model->RestoreProgress(all);
    // The pitch is kept between 10 and 50 degrees, so a camera at 70 gives 50 and one at 5 gives
    // 10. Without cameras it is 25.
    float pitch = description.cameras.empty() ? 25.0f : std::clamp(description.cameras[0].rotationX, 10.0f, 50.0f);
    studio.FrameShownBricks(pitch, 30.0f);
}

}  // namespace

bool RenderIcon(const ModelDescription& description, const std::string& path, int size, std::string& error) {
    ToolEngine engine(true, size, size);
    if (!engine.Ready()) {
        error = "no offscreen GPU";
        return false;
    }
    ModelStudio::Look look;
    look.floor = false;
    look.sky = false;
    // Zero alpha as well as zero colour: with sky and floor off, this is what the camera clears to
    // around the model.
    look.background = glm::vec4(0.0f);
    ModelStudio studio(engine, look);
    if (!studio.Show(description, "Icon")) {
        error = "the model can't be built";
        return false;
    }
    ShowFinished(studio, description);
    Picture picture;
    if (!studio.Capture(picture)) {
        error = "the picture can't be read back";
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent, so there is no directory to make.
    if (std::filesystem::path(path).has_parent_path())
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!picture.WritePng(path)) {
        error = "can't be written";
        return false;
    }
    return true;
}

// All or nothing: the sheet is written only after the last tile, so one model that can't be
// loaded, built or read back ends the run without a file.
bool RenderContactSheet(const std::string& path, int tileSize, int columns, std::string& error) {
    auto config = Engine::Resources::LoadJson("LocalConfigs/ModelsLocalConfig");
    if (!config || !config->is_object() || !config->contains("ModelsConfigs") ||
        !(*config)["ModelsConfigs"].is_array()) {
        error = "LocalConfigs/ModelsLocalConfig has no catalogue";
        return false;
    }
    struct Entry {
        int id, order;
        std::string name;
    };
    std::vector<Entry> entries;
    for (const auto& e : (*config)["ModelsConfigs"])
        if (e.is_object()) entries.push_back({e.value("id", 0), e.value("order", 0), e.value("name", std::string())});
    // The stable sort keeps entries with the same order value as the catalogue lists them, which
    // includes those without one, as they all count as 0.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    if (entries.empty()) {
        error = "the catalogue is empty";
        return false;
    }

    // A tile size of 256 gives a label of 36 and a tile height of 292; below 196 the label stays
    // at 28 so the text still fits.
    const int labelHeight = std::max(28, tileSize / 7);
    const int tileHeight = tileSize + labelHeight;
    // The frame covers the picture and its label together, so one capture brings back a whole
    // tile.
    ToolEngine engine(true, tileSize, tileHeight);
    if (!engine.Ready()) {
        error = "no offscreen GPU";
        return false;
    }
    ModelStudio::Look look;
    look.sky = false;
    look.background = {0.95f, 0.96f, 0.98f, 1.0f};
    ModelStudio studio(engine, look);

    // The label strip under each picture.
    auto* canvasObject = Engine::GameObject::Create("Labels");
    canvasObject->AddComponent<Engine::Canvas>();
    auto* strip = Engine::RectTransform::Create("Strip", &canvasObject->transform());
    // Anchored along the whole bottom edge with the pivot on it, so the strip takes the frame's
    // width and grows upwards by the label height.
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetPivot({0.5f, 0.0f});
    strip->SetSizeDelta({0.0f, static_cast<float>(labelHeight)});
    strip->SetAnchoredPosition({0.0f, 0.0f});
    strip->gameObject().AddComponent<Engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    auto* textRect = Engine::RectTransform::Create("Text", &strip->transform());
    textRect->SetAnchors({0, 0}, {1, 1});
    textRect->SetSizeDelta({-12.0f, 0.0f});
    auto* text = textRect->gameObject().AddComponent<Engine::Text>();
    // A label height of 36 gives a font size of 16; 12 is the least.
    text->SetFontSize(std::max(12, labelHeight * 4 / 9));
    text->SetColor({0.16f, 0.18f, 0.26f, 1.0f});
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);

    // Rounds up so that a part-filled last row counts: 7 models in 3 columns make (7 + 2) / 3 = 3
    // rows. There must be at least one column.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    Picture sheet;
    sheet.width = tileSize * columns;
    sheet.height = tileHeight * rows;
    // Opaque white, which is what the unused places in the last row keep.
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4, 255);
    int index = 0;
    for (const Entry& entry : entries) {
        // The default place of a model, used unless its assets file names another template.
        std::string resource = Engine::Format("Models/{0}", entry.id);
        if (auto assets = Engine::Resources::LoadJson(Engine::Format("AssetsConfig/Models/{0}", entry.id));
            assets && assets->is_object() && assets->contains("modelAssets") && (*assets)["modelAssets"].is_object())
            resource = (*assets)["modelAssets"].value("gameModelTemplate", resource);
        auto description = ModelTemplateLoader::LoadDescription(resource);
        if (!description) {
            error = Engine::Format("model {0} ({1}) can't be loaded", entry.id, resource);
            return false;
        }
        if (!studio.Show(*description, entry.name)) {
            error = Engine::Format("model {0} can't be built", entry.id);
            return false;
        }
        // Set before the capture, which updates the canvas; the one text object serves every tile
        // in turn.
        text->SetText(Engine::Format("{0} · {1} bricks", entry.name, description->BuildingBrickCount()));
        ShowFinished(studio, *description);
        Picture tile;
        if (!studio.Capture(tile)) {
            error = "a picture can't be read back";
            return false;
        }
        // Tiles fill the rows from left to right: with 3 columns, index 4 goes to column 1 of row
        // 1, at x = tileSize and y = tileHeight.
        sheet.Paste(tile, (index % columns) * tileSize, (index / columns) * tileHeight);
        ++index;
    }
    std::error_code ec;
    if (std::filesystem::path(path).has_parent_path())
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!sheet.WritePng(path)) {
        error = "can't be written";
        return false;
    }
    return true;
}

}  // namespace Kestrum::Tools::ModelTool
