/*
 * Turns a JSON model file into a template that builds the model's tree of objects. Parse reads the
 * text into a plain description and gathers the problems it meets, each with its place; a single
 * one is enough to refuse the model. MakeTemplate stores an accepted description, and Build
 * creates the objects from it whenever the template calls for them, without reading the file
 * again. Stage and brick order in the file becomes child order in the tree, which is the build
 * order.
 */
#include "game/model/ModelTemplateLoader.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/resources/Resources.h"
#include "game/bricks/BrickMeshes.h"
#include "game/bricks/GameBrick.h"
#include "game/bricks/shapes/BrickShapeLibrary.h"
#include "game/camera/ModelCameraSettings.h"
#include "game/model/GameModel.h"
#include "game/model/JsonLocator.h"
#include "game/model/ModelBricksGroup.h"
#include "game/model/ModelPart.h"
#include "game/model/ModelPhase.h"
#include "game/model/ModelPositionSettings.h"

namespace Kestrum::ApplicationState::GameState::Model {

using nlohmann::json;

std::string ModelFileProblem::ToString(const std::string& file) const {
    return Engine::Format("{0}:{1}: {2}: {3}", file, line, place, message);
}

int ModelDescription::BuildingBrickCount() const {
    int count = 0;
    // A lambda cannot call itself by name, so the walk receives itself as its first argument.
    auto walk = [&](auto& self, const StageDescription& stage) -> void {
        for (const auto& brick : stage.bricks) count += brick.ignored ? 0 : 1;
        for (const auto& child : stage.stages) self(self, child);
    };
    for (const auto& stage : stages) walk(walk, stage);
    return count;
}

namespace {

/// A shape by its id ("brick_2x4") or by the name of its renderer object ("Brick2x4").
const Bricks::Shapes::BrickShape* FindShape(std::string_view key) {
    const auto& library = Bricks::Shapes::BrickShapeLibrary::Instance();
    // The id has precedence: the names are searched one by one only when no id matches. An unknown
    // key gives null.
    if (const auto* shape = library.Find(key)) return shape;
    for (const auto& shape : library.Shapes())
        if (shape.name == key) return &shape;
    return nullptr;
}

/// A number that stays finite as a float: 1e39 is a double but would turn bricks into NaN.
bool IsFloat(const json& value) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // The largest float is about 3.403e38, so 3.4e38 passes and 3.5e38 does not. The check is made
    // on the double, before any narrowing.
    return std::isfinite(number) && std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max());
}

/// The byte offset where arrays and objects first nest deeper than `limit`, if they do. Checked
/// before parsing, so that no reader of the tree recurses without bound.
std::optional<std::size_t> TooDeep(std::string_view text, int limit) {
    // Counts open brackets in the raw text; those inside strings do not nest anything and are
    // skipped. With a limit of 2, "[[[" answers offset 2, the third bracket.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is jumped over, so that an escaped quote does not
            // end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take the depth below zero; the parser then refuses the
            // text at the first of them.
            --depth;
        }
    }
    return std::nullopt;
}

/// Reads the document with a path to the current value, collecting problems as it goes.
class Reader {
public:
    // The text and both lists are held by reference or view, not copied, so they must outlive the
    // reader.
    Reader(std::string_view text, std::vector<ModelFileProblem>& problems, std::vector<ModelFileProblem>* warnings)
        : _text(text), _problems(problems), _warnings(warnings) {}

    // Where the reader stands in the document. Errors without a place of their own are reported
    // here, so it has to match the value being checked.
    JsonPath path;

    void Error(const std::string& message, const JsonPath& at) { _problems.push_back(Make(message, at)); }
    void Error(const std::string& message) { Error(message, path); }
    void Warn(const std::string& message, const JsonPath& at) {
        if (_warnings) _warnings->push_back(Make(message, at));
    }

    // Enters a member or an element for as long as it is in scope, so early returns leave the path
    // right as well. A copy would pop the path twice, hence no copying.
    struct Step {
        Reader& reader;
        Step(Reader& r, JsonPathStep s) : reader(r) { reader.path.push_back(std::move(s)); }
        ~Step() { reader.path.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
    };

    /// Members other than `known` are reported as warnings.
    void CheckMembers(const json& object, std::initializer_list<std::string_view> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool ok = false;
            for (std::string_view k : known) ok = ok || it.key() == k;
            if (!ok) {
                // The place is a copy of the path with the member added, so the warning points at
                // the member and not at its object.
                JsonPath at = path;
                at.emplace_back(it.key());
                Warn(Engine::Format("unknown member \"{0}\" is ignored", it.key()), at);
            }
        }
    }

    glm::vec3 Vec3(const json& object, const char* key, const glm::vec3& fallback) {
        // The rule for all the typed readers: a missing member quietly gives the fallback, a wrong
        // one gives the fallback and an error. Reading goes on either way, so one run can list
        // many problems.
        if (!object.contains(key)) return fallback;
        // Entered only once the member is known to exist; errors from here on name the member
        // itself.
        Step step(*this, std::string(key));
        const json& value = object[key];
        if (!value.is_array() || value.size() != 3) {
            Error("must be an array of 3 numbers");
            return fallback;
        }
        glm::vec3 out;
        for (std::size_t i = 0; i < 3; ++i) {
            if (!IsFloat(value[i])) {
                Error("must be an array of 3 numbers a float can hold");
                // One bad number discards the whole vector, including the components already read.
                return fallback;
            }
            out[static_cast<int>(i)] = value[i].get<float>();
        }
        return out;
    }
    float Float(const json& object, const char* key, float fallback) {
        if (!object.contains(key)) return fallback;
        Step step(*this, std::string(key));
        const json& value = object[key];
        if (!IsFloat(value)) {
            Error("must be a number a float can hold");
            return fallback;
        }
        return value.get<float>();
    }
    bool Bool(const json& object, const char* key, bool fallback) {
        if (!object.contains(key)) return fallback;
        Step step(*this, std::string(key));
        if (!object[key].is_boolean()) {
            Error("must be true or false");
            return fallback;
        }
        return object[key].get<bool>();
    }
    int Int(const json& object, const char* key, int fallback) {
        if (!object.contains(key)) return fallback;
        Step step(*this, std::string(key));
        const json& value = object[key];
        // A number written as 3.0 is refused, because the parser stores it as a floating-point
        // value. The range is compared in 64 bits, so 2147483648 is refused instead of being cut
        // down to an int.
        if (!value.is_number_integer() || value.get<std::int64_t>() < INT32_MIN ||
            value.get<std::int64_t>() > INT32_MAX) {
            Error("must be a whole number");
            return fallback;
        }
        return value.get<int>();
    }
    std::string String(const json& object, const char* key, const std::string& fallback) {
        if (!object.contains(key)) return fallback;
        Step step(*this, std::string(key));
        if (!object[key].is_string()) {
            Error("must be a string");
            return fallback;
        }
        return object[key].get<std::string>();
    }
    /// The array member `key`; null with an error when it is missing (and `required`) or not an array.
    const json* Array(const json& object, const char* key, bool required) {
        if (!object.contains(key)) {
            // A missing member has no place in the text, so the error is put on the object that
            // should hold it; a member of the wrong type is reported at its own place below.
            if (required) Error(Engine::Format("\"{0}\" is missing", key));
            return nullptr;
        }
        if (!object[key].is_array()) {
            Step step(*this, std::string(key));
            Error("must be an array");
            return nullptr;
        }
        // Points into the parsed document and is valid only as long as that document lives.
        return &object[key];
    }

private:
    ModelFileProblem Make(const std::string& message, const JsonPath& at) const {
        ModelFileProblem p;
        // The line is looked up from the path and the text, and only once there is a problem to
        // report.
        p.line = LineOf(_text, at);
        p.place = ToPointer(at);
        p.message = message;
        return p;
    }

    std::string_view _text;
    std::vector<ModelFileProblem>& _problems;
    std::vector<ModelFileProblem>* _warnings;
};

CameraDescription ReadCamera(Reader& r, const json& value) {
    // The description's own initial values serve as the fallbacks, so each member of a camera may
    // be left out.
    CameraDescription camera;
    if (!value.is_object()) {
        r.Error("a camera must be an object");
        return camera;
    }
    r.CheckMembers(value, {"position", "rotationX", "distance"});
    camera.position = r.Vec3(value, "position", camera.position);
    camera.rotationX = r.Float(value, "rotationX", camera.rotationX);
    camera.distance = r.Float(value, "distance", camera.distance);
    return camera;
}

PoseDescription ReadPose(Reader& r, const json& value) {
    PoseDescription pose;
    if (!value.is_object()) {
        r.Error("a pose must be an object");
        return pose;
    }
    r.CheckMembers(value, {"position", "rotation"});
    pose.position = r.Vec3(value, "position", pose.position);
    pose.rotation = r.Vec3(value, "rotation", pose.rotation);
    return pose;
}

Bricks::BrickMaterial ReadMaterial(Reader& r, const json& value, const char* typeKey, const char* colorKey,
                                   const char* printKey) {
    Bricks::BrickMaterial material;
    if (value.contains(typeKey)) {
        Reader::Step step(r, std::string(typeKey));
        // A value that is not a string and a string that names no type end in the same error. The
        // material then keeps its initial type.
        auto type = value[typeKey].is_string() ? Bricks::ParseBrickMaterialType(value[typeKey].get<std::string>())
                                               : std::nullopt;
        if (type)
            material.MaterialType = *type;
        else
            r.Error("must be one of Solid, Trans, Pearl, Rubber, Metal, Chrome");
    }
    material.ColorName = r.String(value, colorKey, material.ColorName);
    material.PrintName = r.String(value, printKey, material.PrintName);
    return material;
}

BrickDescription ReadBrick(Reader& r, const json& value) {
    BrickDescription brick;
    if (!value.is_object()) {
        r.Error("a brick must be an object");
        return brick;
    }
    r.CheckMembers(value, {"name", "shape", "material", "color", "print", "materials", "position", "rotation",
                           "connectDirection", "instructionRotation", "ignored", "modelID"});
    // The shape is settled before the other members, since the name, the connect direction and the
    // instruction rotation take their fallbacks from it.
    const Bricks::Shapes::BrickShape* shape = nullptr;
    if (!value.contains("shape")) {
        r.Error("\"shape\" is missing");
    } else {
        brick.shape = r.String(value, "shape", "");
        shape = FindShape(brick.shape);
        // A shape that is not a string has been reported by String already; the test keeps it from
        // being reported again as unknown.
        if (!shape && value["shape"].is_string()) {
            Reader::Step step(r, std::string("shape"));
            r.Error(Engine::Format("unknown brick shape \"{0}\"", brick.shape));
        }
    }
    // Without a name, a brick of shape "brick_2x4" is called "Brick2x4". If the shape is unknown,
    // the text of its key is used.
    brick.name = r.String(value, "name", shape ? shape->name : brick.shape);
    brick.material = ReadMaterial(r, value, "material", "color", "print");
    if (const json* slots = r.Array(value, "materials", false)) {
        Reader::Step step(r, std::string("materials"));
        // Leaving the list out is fine, but a list that is present must have an entry.
        if (slots->empty()) r.Error("must list at least one material");
        for (std::size_t i = 0; i < slots->size(); ++i) {
            Reader::Step element(r, i);
            const json& slot = (*slots)[i];
            if (!slot.is_object()) {
                r.Error("a material must be an object");
                // Skips just this entry, so the ones after it are still checked.
                continue;
            }
            r.CheckMembers(slot, {"material", "color", "print"});
            brick.materials.push_back(ReadMaterial(r, slot, "material", "color", "print"));
        }
    }
    brick.position = r.Vec3(value, "position", brick.position);
    brick.rotation = r.Vec3(value, "rotation", brick.rotation);
    brick.connectDirection =
        r.Vec3(value, "connectDirection", shape ? shape->connectDirection : brick.connectDirection);
    brick.instructionRotation =
        r.Vec3(value, "instructionRotation", shape ? shape->instructionRotation : glm::vec3(0.0f));
    brick.ignored = r.Bool(value, "ignored", brick.ignored);
    brick.modelID = r.Int(value, "modelID", brick.modelID);
    return brick;
}

// Declared ahead because ReadStage and ReadStages call each other. The nesting check made before
// parsing bounds how deep they go.
bool ReadStages(Reader& r, const json& owner, std::vector<StageDescription>& out);

/// Counts the bricks that are built under a stage.
int BuildingBricks(const StageDescription& stage) {
    int n = 0;
    for (const auto& b : stage.bricks) n += b.ignored ? 0 : 1;
    for (const auto& s : stage.stages) n += BuildingBricks(s);
    return n;
}

StageDescription ReadStage(Reader& r, const json& value) {
    StageDescription stage;
    if (!value.is_object()) {
        r.Error("a stage must be an object");
        return stage;
    }
    // The type comes first, as it decides which members are known. A "position" on a phase, for
    // example, gets a warning and has no effect.
    std::string type = r.String(value, "type", "");
    if (type == "part") {
        stage.kind = StageKind::Part;
        r.CheckMembers(value, {"type", "name", "position", "rotation", "modelPosition", "modelRotation",
                               "connectDirection", "skipInstalling", "camera", "pose", "stages"});
    } else if (type == "phase") {
        stage.kind = StageKind::Phase;
        r.CheckMembers(value, {"type", "name", "camera", "pose", "stages"});
    } else if (type == "group") {
        stage.kind = StageKind::Group;
        r.CheckMembers(value, {"type", "name", "bricks"});
    } else {
        if (!value.contains("type")) {
            r.Error("\"type\" is missing (part, phase or group)");
        } else {
            Reader::Step step(r, std::string("type"));
            r.Error("must be \"part\", \"phase\" or \"group\"");
        }
        // Nothing below a stage of unknown type is read, so problems in there show up only once
        // the type is right.
        return stage;
    }
    stage.name = r.String(value, "name", type == "part" ? "Part" : type == "phase" ? "Phase" : "Group");
    if (stage.kind == StageKind::Part) {
        // The installed pose is read first because it is the fallback for the starting pose: a
        // part with modelPosition [0, 2, 0] and no position starts in its installed place.
        stage.modelPosition = r.Vec3(value, "modelPosition", stage.modelPosition);
        stage.modelRotation = r.Vec3(value, "modelRotation", stage.modelRotation);
        stage.position = r.Vec3(value, "position", stage.modelPosition);
        stage.rotation = r.Vec3(value, "rotation", stage.modelRotation);
        stage.connectDirection = r.Vec3(value, "connectDirection", stage.connectDirection);
        stage.skipInstalling = r.Bool(value, "skipInstalling", stage.skipInstalling);
    }
    if (stage.kind != StageKind::Group) {
        // Without this member the camera stays unset, and no camera component is added when the
        // stage is built. The pose below works alike.
        if (value.contains("camera")) {
            Reader::Step step(r, std::string("camera"));
            stage.camera = ReadCamera(r, value["camera"]);
        }
        if (value.contains("pose")) {
            Reader::Step step(r, std::string("pose"));
            stage.pose = ReadPose(r, value["pose"]);
        }
        // The answer can be dropped: a failure has left an error in the problem list, which is
        // what refuses the model.
        ReadStages(r, value, stage.stages);
    } else {
        const json* bricks = r.Array(value, "bricks", true);
        if (bricks) {
            Reader::Step step(r, std::string("bricks"));
            if (bricks->empty()) r.Error("must hold at least one brick");
            for (std::size_t i = 0; i < bricks->size(); ++i) {
                Reader::Step element(r, i);
                stage.bricks.push_back(ReadBrick(r, (*bricks)[i]));
            }
        }
    }
    // A stage without a brick to build would leave the player with nothing to pick.
    bool hasChildren = stage.kind == StageKind::Group ? !stage.bricks.empty() : !stage.stages.empty();
    // An empty list has had its own error, hence the test for children. The check is repeated at
    // each level: a group of ignored bricks, alone in a phase that is alone in a part, gives three
    // errors.
    if (hasChildren && BuildingBricks(stage) == 0)
        r.Error(Engine::Format("the {0} \"{1}\" has no brick to build", type, stage.name));
    return stage;
}

bool ReadStages(Reader& r, const json& owner, std::vector<StageDescription>& out) {
    const json* stages = r.Array(owner, "stages", true);
    if (!stages) return false;
    Reader::Step step(r, std::string("stages"));
    if (stages->empty()) {
        r.Error("must hold at least one stage");
        return false;
    }
    for (std::size_t i = 0; i < stages->size(); ++i) {
        Reader::Step element(r, i);
        // A stage with errors is added all the same; the description it spoils is never handed
        // out.
        out.push_back(ReadStage(r, (*stages)[i]));
    }
    return true;
}

}  // namespace

std::optional<ModelDescription> ModelTemplateLoader::Parse(std::string_view text,
                                                           std::vector<ModelFileProblem>& problems,
                                                           std::vector<ModelFileProblem>* warnings) {
    // This has to come before the parser and the recursive readers, which would otherwise follow
    // the nesting as far as it goes.
    if (auto at = TooDeep(text, MaxNesting)) {
        ModelFileProblem p;
        int column = 1;
        LineAndColumn(text, *at, p.line, column);
        p.place = Engine::Format("column {0}", column);
        p.message = Engine::Format("nested deeper than {0} levels", MaxNesting);
        problems.push_back(std::move(p));
        return std::nullopt;
    }
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::out_of_range& e) {
        // A number the parser cannot hold ("1e400"): its place is found by its text.
        ModelFileProblem p;
        std::string what = e.what();
        auto quote = what.find('\'');
        // Takes the text between the first and the last quote of the parser's message, so "...
        // '1e400'" gives 1e400. If there is no quoted text, the place falls back to the start of
        // the file and the whole message is shown.
        std::string number =
            quote == std::string::npos ? std::string() : what.substr(quote + 1, what.rfind('\'') - quote - 1);
        const auto at = number.empty() ? std::string_view::npos : text.find(number);
        int column = 1;
        LineAndColumn(text, at == std::string_view::npos ? 0 : at, p.line, column);
        p.place = Engine::Format("column {0}", column);
        p.message = "a number out of range: " + (number.empty() ? what : number);
        problems.push_back(std::move(p));
        return std::nullopt;
    } catch (const json::parse_error& e) {
        ModelFileProblem p;
        int column = 1;
        // The parser counts bytes from 1, while offsets here start at 0: byte 5 is offset 4. A
        // count of 0 is kept at the start of the text.
        LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0, p.line, column);
        p.place = Engine::Format("column {0}", column);
        std::string what = e.what();
        // Keeps only what follows the first "; " in the parser's message: "unexpected end of
        // input; expected string literal" becomes "expected string literal". A message without it
        // is shown whole.
        auto at = what.find("; ");
        p.message = "not valid JSON: " + (at == std::string::npos ? what : what.substr(at + 2));
        problems.push_back(std::move(p));
        return std::nullopt;
    }
    // The caller's list may already hold entries, so success is judged by whether it has grown,
    // not by whether it is empty.
    std::size_t before = problems.size();
    Reader r(text, problems, warnings);
    ModelDescription model;
    if (!document.is_object()) {
        r.Error("a model file must hold one object");
        return std::nullopt;
    }
    r.CheckMembers(document, {"version", "name", "cameras", "stages"});
    // A file without a version counts as version 1. An unsupported version is an error, but the
    // rest is still read, so its problems are listed too.
    int version = r.Int(document, "version", 1);
    if (version != 1) {
        Reader::Step step(r, std::string("version"));
        r.Error(Engine::Format("version {0} is not supported (1 is)", version));
    }
    // The name may stay empty; Load then uses the resource path in its place.
    model.name = r.String(document, "name", "");
    if (const json* cameras = r.Array(document, "cameras", false)) {
        Reader::Step step(r, std::string("cameras"));
        for (std::size_t i = 0; i < cameras->size(); ++i) {
            Reader::Step element(r, i);
            model.cameras.push_back(ReadCamera(r, (*cameras)[i]));
        }
    }
    ReadStages(r, document, model.stages);
    // Warnings play no part here: unknown members alone do not refuse a model.
    if (problems.size() != before) return std::nullopt;
    return model;
}

std::optional<ModelDescription> ModelTemplateLoader::LoadDescription(const std::string& resourcePath) {
    // The search supplies the extension for the messages, the second call the content; the model
    // needs both.
    auto file = Engine::Resources::Find(resourcePath, {".json"});
    auto text = Engine::Resources::LoadText(resourcePath);
    if (!file || !text) {
        Engine::Log::Error("[ModelTemplateLoader] Model file {0} not found", resourcePath);
        return std::nullopt;
    }
    // The resource path carries no extension, so "models/house" becomes "models/house.json" in the
    // messages.
    std::string label = resourcePath + file->extension().string();
    std::vector<ModelFileProblem> problems;
    std::vector<ModelFileProblem> warnings;
    auto model = Parse(*text, problems, &warnings);
    // Warnings are logged whether or not the model is accepted.
    for (const auto& w : warnings) Engine::Log::Warning("[ModelTemplateLoader] {0}", w.ToString(label));
    for (const auto& p : problems) Engine::Log::Error("[ModelTemplateLoader] {0}", p.ToString(label));
    if (!model)
        Engine::Log::Error("[ModelTemplateLoader] Model {0} is left out: {1} problem(s)", label, problems.size());
    return model;
}

namespace {

using Engine::GameObject;

Camera::ModelCameraSettings* AddCamera(GameObject& object, const CameraDescription& d) {
    auto* camera = object.AddComponent<Camera::ModelCameraSettings>();
    camera->position = d.position;
    camera->rotationX = d.rotationX;
    camera->distance = d.distance;
    return camera;
}

ModelPositionSettings* AddPose(GameObject& object, const PoseDescription& d) {
    auto* pose = object.AddComponent<ModelPositionSettings>();
    pose->Position = d.position;
    pose->Rotation = d.rotation;
    return pose;
}

void BuildBrick(const BrickDescription& d, Engine::Transform& group) {
    // The description holds the shape's key, not a pointer, so the same search as in ReadBrick is
    // made again.
    const Bricks::Shapes::BrickShape* shape = FindShape(d.shape);
    if (!shape) return;  // refused when the file was read
    GameObject* object = GameObject::Create(d.name, &group);
    object->transform().SetLocalPosition(d.position);
    object->transform().SetLocalEulerAngles(d.rotation);
    auto* brick = object->AddComponent<Bricks::GameBrick>();
    auto* body = object->AddComponent<Engine::Rigidbody>();
    // A kinematic body is not moved by forces, so the brick stays where its transform puts it.
    body->SetIsKinematic(true);
    body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
    Engine::Collider* main = nullptr;
    for (const Bricks::Shapes::BrickBox& box : shape->colliders) {
        auto* collider = object->AddComponent<Engine::BoxCollider>(box.center, box.size);
        // The first of the shape's boxes becomes the main collider; the others are only added to
        // the object.
        if (!main) main = collider;
    }
    Bricks::Shapes::BrickBox simpleBox = shape->SimpleCollider();
    auto* simple = object->AddComponent<Engine::BoxCollider>(simpleBox.center, simpleBox.size);
    simple->SetEnabled(false);
    // A shape without boxes uses the simple collider as its main one. It is then not registered as
    // the simple collider below, so one collider never fills both roles.
    if (!main) main = simple;

    // The mesh sits on a child object named after the shape, apart from the brick's body and
    // colliders. Its outline starts switched off.
    GameObject* view = GameObject::Create(shape->name, &object->transform());
    view->AddComponent<Engine::MeshFilter>(Bricks::BrickMeshes::MeshFor(*shape));
    auto* renderer = view->AddComponent<Engine::MeshRenderer>();
    view->AddComponent<Engine::Outline>()->SetEnabled(false);

    // The layer is set for a whole object, so picking gets a child of its own and the brick's
    // other colliders keep theirs. As a trigger, it does not push other bodies away.
    GameObject* picking = GameObject::Create("PickingCollider", &object->transform());
    picking->SetLayer(Engine::Layers::PickableBrick);
    auto* pickingCollider =
        picking->AddComponent<Engine::BoxCollider>(shape->pickingCollider.center, shape->pickingCollider.size);
    pickingCollider->SetIsTrigger(true);

    brick->SetMainCollider(main);
    brick->SetSimpleCollider(simple != main ? simple : nullptr);
    brick->SetPickingCollider(pickingCollider);
    brick->SetMainRenderer(renderer);
    brick->GetBrickMaterial() = d.material;
    std::vector<Bricks::BrickMaterial> slots = d.materials;
    // A shape drawn in several materials (a wheel's tyre and hub) needs one for each of them.
    if (shape->materialSlots > 1) {
        // The first entry must exist before the loop, which repeats the last one. A shape with two
        // slots and no list gets the main material twice; with one listed, that one is repeated.
        // Extra entries are kept.
        if (slots.empty()) slots.push_back(d.material);
        while (slots.size() < static_cast<std::size_t>(shape->materialSlots)) slots.push_back(slots.back());
    }
    // A shape with one slot and no list stays with its main material alone.
    if (!slots.empty()) {
        brick->SetUseAdditionalMaterial(true);
        brick->BrickAdditionalMaterial() = std::move(slots);
    }
    brick->SetConnectDirection(d.connectDirection);
    brick->SetInstructionRotation(d.instructionRotation);
    brick->SetIgnoredByModel(d.ignored);
    brick->SetModelID(d.modelID);
    // Bricks are created as installed, so a freshly built model is complete.
    brick->SetInstalled(true);
}

void BuildStage(const StageDescription& d, Engine::Transform& parent) {
    GameObject* object = GameObject::Create(d.name, &parent);
    switch (d.kind) {
        case StageKind::Part: {
            // The starting pose goes into the transform, while the installed pose is only stored
            // on the part; AnimateInstallPart moves the part there later.
            object->transform().SetLocalPosition(d.position);
            object->transform().SetLocalEulerAngles(d.rotation);
            auto* part = object->AddComponent<ModelPart>();
            part->ModelPosition = d.modelPosition;
            part->ModelRotation = d.modelRotation;
            part->connectDirection = d.connectDirection;
            part->SetSkipInstalling(d.skipInstalling);
            // The settings become components on the part's own object, and the part keeps
            // references to them. An unset camera or pose leaves its reference empty.
            if (d.camera) part->InstallingCameraSettings = AddCamera(*object, *d.camera);
            if (d.pose) part->InstallingRootPartPosition = AddPose(*object, *d.pose);
            break;
        }
        case StageKind::Phase: {
            // Phases and groups are given no local pose here, as the file has no members for it.
            auto* phase = object->AddComponent<ModelPhase>();
            if (d.camera) phase->PhaseCameraSettings = AddCamera(*object, *d.camera);
            if (d.pose) phase->PhasePartPositionSettings = AddPose(*object, *d.pose);
            break;
        }
        case StageKind::Group:
            object->AddComponent<ModelBricksGroup>();
            for (const auto& brick : d.bricks) BuildBrick(brick, object->transform());
            break;
    }
    // Children are created in file order, which Initialize later takes over as the order of the
    // stages. A group has no child stages, so nothing happens for it here.
    for (const auto& child : d.stages) BuildStage(child, object->transform());
}

}  // namespace

void ModelTemplateLoader::Build(const ModelDescription& description, GameObject& root) {
    auto* model = root.AddComponent<GameModel>();
    if (!description.cameras.empty()) {
        // The holder is made only when there are cameras. It carries no stage component, so the
        // search for stages passes it by.
        GameObject* cameras = GameObject::Create("Cameras", &root.transform());
        for (std::size_t i = 0; i < description.cameras.size(); ++i) {
            GameObject* camera = GameObject::Create("Camera" + std::to_string(i), &cameras->transform());
            model->Cameras.emplace_back(AddCamera(*camera, description.cameras[i]));
        }
    }
    for (const auto& stage : description.stages) BuildStage(stage, root.transform());
    // Comes last, because the stages are found by looking through child objects that must exist by
    // then. The null parent marks the root, and the model passes itself as the model of the whole
    // tree.
    model->Initialize(nullptr, model);
}

std::shared_ptr<Engine::Template> ModelTemplateLoader::MakeTemplate(const std::string& name,
                                                                    ModelDescription description) {
    // The description moves into the function, so the template owns it and can build from it again
    // after the caller's copy is gone.
    return std::make_shared<Engine::Template>(
        name, [description = std::move(description)](GameObject& root) { Build(description, root); });
}

std::shared_ptr<Engine::Template> ModelTemplateLoader::Load(const std::string& resourcePath) {
    auto description = LoadDescription(resourcePath);
    // The reasons have been logged by LoadDescription, so null is all the caller gets.
    if (!description) return nullptr;
    // The name is copied out before the next line moves the description away.
    std::string name = description->name.empty() ? resourcePath : description->name;
    return MakeTemplate(name, std::move(*description));
}

}  // namespace Kestrum::ApplicationState::GameState::Model
