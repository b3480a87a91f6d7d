/*
 * Turns a loaded model file into a flat list of findings. CheckModel first copies what the loader
 * reported, then builds one ModelGeometry from the description and hands it to a fixed run of
 * checks. The checks share a Reporter that appends to the result list, so findings come out in the
 * order of the calls. Places travel as JSON paths and become a line and a pointer only when a
 * finding is added. The tree check is the one that instantiates the model in the engine's world,
 * and it matches the resulting objects to geometry nodes by position.
 */
#include "ModelChecks.h"

#include <algorithm>
#include <map>
#include <set>

#include "Catalogue.h"
#include "ModelGeometry.h"
#include "SpawnReport.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/bricks/BricksColorsLibrary.h"
#include "game/bricks/BricksMaterialsPool.h"
#include "game/model/GameModel.h"
#include "game/model/JsonLocator.h"

namespace Kestrum::Tools::ModelTool {

namespace {

using ApplicationState::GameState::Bricks::BrickMaterial;
using ApplicationState::GameState::Bricks::BricksColorsLibrary;
using ApplicationState::GameState::Bricks::BricksMaterialsPool;
using ApplicationState::GameState::Model::GameModel;
using ApplicationState::GameState::Model::LineOf;
using ApplicationState::GameState::Model::ModelTemplateLoader;
using ApplicationState::GameState::Model::ToPointer;

// Keeps references to the file and the result list, so both must outlive it. The file's text is
// what a JSON path is looked up in to find its line.
class Reporter {
public:
    Reporter(const ModelFile& file, std::vector<Finding>& out) : _file(file), _out(out) {}

    void Add(const JsonPath& at, const std::string& message, bool warning) {
        Finding f;
        f.problem.line = LineOf(_file.text, at);
        // An empty path means the model as a whole and is shown as "/".
        f.problem.place = at.empty() ? "/" : ToPointer(at);
        f.problem.message = message;
        f.warning = warning;
        _out.push_back(std::move(f));
    }
    int LineOfPath(const JsonPath& at) const { return LineOf(_file.text, at); }

private:
    const ModelFile& _file;
    std::vector<Finding>& _out;
};

/// Pairs the objects the loader built with the places in the file they come from.
void MapObjects(const StageNode& node, Engine::Transform& object,
                std::map<const Engine::GameObject*, JsonPath>& places) {
    places[&object.gameObject()] = node.path;
    // A group's child objects are matched to its bricks, those of any other stage to its nested
    // stages. Both loops stop at the shorter list, so an object without a counterpart gets no
    // place, and CheckTree then reports it at the model's root.
    if (node.IsGroup()) {
        for (std::size_t i = 0; i < node.bricks.size() && i < object.children().size(); ++i)
            places[&object.children()[i]->gameObject()] = node.bricks[i]->path;
        return;
    }
    for (std::size_t i = 0; i < node.children.size() && i < object.children().size(); ++i)
        MapObjects(*node.children[i], *object.children()[i], places);
}

// Instantiates the description, lets the model validate itself, and translates each object it
// complains about back to a place in the file. The objects come from Validate's output list and
// the wording from the log lines it writes meanwhile.
void CheckTree(const ModelFile& file, const ModelGeometry& geometry, Reporter& report) {
    // The model's own check, run on the tree as the game gets it.
    QuietConsole quiet;
    auto source = ModelTemplateLoader::MakeTemplate("ModelToolCheck", *file.description);
    GameModel* model = Engine::InstantiateAs<GameModel>(*source);
    // Without an instance there is nothing to validate or destroy, so this check adds no findings
    // and the later ones still run.
    if (!model) return;
    Engine::GameObject* root = &model->gameObject();
    std::map<const Engine::GameObject*, JsonPath> places;
    // When the model has cameras, the root's first child is not a stage: stage 0 is then matched
    // with child 1, stage 1 with child 2. Without cameras stage 0 is matched with child 0. A
    // change in how the loader orders the root's children must be followed here.
    std::size_t first = file.description->cameras.empty() ? 0 : 1;
    for (std::size_t i = 0; i < geometry.Stages().size() && first + i < root->transform().children().size(); ++i)
        MapObjects(*geometry.Stages()[i], *root->transform().children()[first + i], places);

    std::vector<Engine::GameObject*> objects;
    std::vector<Engine::LogEntry> lines;
    {
        // Only the lines that start with one of these four texts are kept, because they are paired
        // by index with the objects below. Rewording such a message in the model's check, or
        // adding a new kind, means changing this list too; any other line let in would shift the
        // pairs after it.
        Engine::LogCapture capture;
        model->Validate(&objects);
        for (const auto& entry : capture.Entries()) {
            const std::string& m = entry.message;
            if (m.rfind("Empty bricks group", 0) == 0 || m.rfind("Incorrect phase settings", 0) == 0 ||
                m.rfind("Incorrect part settings", 0) == 0 || m.rfind("Missed connection direction", 0) == 0)
                lines.push_back(entry);
        }
    }
    // Object i takes the text and level of line i. With three objects and two lines, the third
    // gets the general message and counts as an error.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto it = places.find(objects[i]);
        JsonPath at = it == places.end() ? JsonPath{} : it->second;
        std::string message = i < lines.size() ? lines[i].message : "the model's check found a problem here";
        bool warning = i < lines.size() && lines[i].level == Engine::LogLevel::Warning;
        if (message.rfind("Incorrect", 0) == 0) message += " (each needs \"camera\" and \"pose\")";
        report.Add(at, message, warning);
    }
    // The tree lives in the shared world, so it is removed by hand. This comes last because the
    // collected objects and the keys of the places map point into it.
    Engine::World::Instance()->DestroyImmediate(root);
}

// Checks nesting by the direct parent only. A stage at the top level has no parent, which is fine
// for a part but gives a warning for a phase or a group. Parts may stand inside parts to any
// depth.
void CheckStructure(const ModelGeometry& geometry, Reporter& report) {
    for (StageNode* node : geometry.AllStages()) {
        const StageNode* parent = node->parent;
        if (node->IsGroup() && (!parent || !parent->IsPhase()))
            report.Add(node->path, "a group belongs in a phase: the game neither frames nor poses it otherwise", true);
        if (node->IsPhase() && (!parent || !parent->IsPart()))
            report.Add(node->path, "a phase belongs in a part: its pose has no part to move otherwise", true);
        if (node->IsPart() && parent && !parent->IsPart())
            report.Add(node->path, "a part belongs in the model or in a part", true);
    }
}

// Checks each material of each brick: its main one and the entries of its materials list. Ignored
// bricks are included, since the loop doesn't look at the build index.
void CheckLooks(const ModelFile& file, const ModelGeometry& geometry, Reporter& report) {
    const BricksColorsLibrary standard = BricksColorsLibrary::Load(BricksColorsLibrary::StandardLibraryPath);
    const BricksColorsLibrary cartoon = BricksColorsLibrary::Load(BricksColorsLibrary::CartoonLibraryPath);
    auto known = [](const BricksColorsLibrary& library, const std::string& name) {
        return std::any_of(library.Colors.begin(), library.Colors.end(), [&](const auto& c) { return c.Name == name; });
    };
    std::map<std::string, bool> prints;
    auto check = [&](const BrickMaterial& material, const JsonPath& at, const char* colorKey, const char* printKey) {
        JsonPath colorAt = at;
        colorAt.emplace_back(std::string(colorKey));
        // The second library is asked only about colours the first one knows, so a colour missing
        // from both gives one finding, not two.
        if (!known(standard, material.ColorName))
            report.Add(colorAt,
                       Engine::Format("unknown colour \"{0}\" (not in {1})", material.ColorName,
                                      BricksColorsLibrary::StandardLibraryPath),
                       false);
        else if (!known(cartoon, material.ColorName))
            report.Add(colorAt,
                       Engine::Format("colour \"{0}\" is missing from {1}", material.ColorName,
                                      BricksColorsLibrary::CartoonLibraryPath),
                       false);
        if (material.PrintName.empty()) return;
        auto found = prints.find(material.PrintName);
        // The result is remembered per print name, found or not, so a print used on many bricks is
        // searched for once. The finding itself is still added for each brick that uses it.
        if (found == prints.end()) {
            std::string path = Engine::Format(BricksMaterialsPool::PrintPathFormat, material.PrintName);
            found = prints.emplace(material.PrintName, Engine::Resources::Find(path, {".png"}).has_value()).first;
        }
        if (!found->second) {
            JsonPath printAt = at;
            printAt.emplace_back(std::string(printKey));
            report.Add(printAt,
                       Engine::Format("no print texture \"{0}\"",
                                      Engine::Format(BricksMaterialsPool::PrintPathFormat, material.PrintName)),
                       false);
        }
    };
    for (const auto& brick : geometry.Bricks()) {
        check(brick->brick->material, brick->path, "color", "print");
        for (std::size_t i = 0; i < brick->brick->materials.size(); ++i) {
            // The path grows to the exact entry, for example stages, 0, bricks, 2, materials, 1,
            // and the check then appends "color" or "print".
            JsonPath slot = brick->path;
            slot.emplace_back(std::string("materials"));
            slot.emplace_back(i);
            check(brick->brick->materials[i], slot, "color", "print");
        }
    }
    (void)file;
}

/// A model's numbers are what stored progress refers to: a file whose numbers no longer follow
/// the build order was edited after numbering.
void CheckNumbers(const ModelFile& file, const ModelGeometry& geometry, Reporter& report) {
    // The walk below needs an object to start from; the document is null when the text didn't
    // parse as JSON.
    if (!file.document.is_object()) return;
    int stale = 0;
    JsonPath firstStale;
    int firstNumber = 0, firstPlace = 0;
    for (const auto& brick : geometry.Bricks()) {
        if (brick->buildIndex < 0) continue;
        // Follows the brick's path through the raw document, because the number is read as written
        // in the file. Each step checks type and presence first: a const JSON value must not be
        // indexed with a missing key or position.
        const OrderedJson* node = &file.document;
        for (const auto& step : brick->path) {
            if (const auto* key = std::get_if<std::string>(&step))
                node = node->is_object() && node->contains(*key) ? &(*node)[*key] : nullptr;
            else
                node = node->is_array() && std::get<std::size_t>(step) < node->size()
                           ? &(*node)[std::get<std::size_t>(step)]
                           : nullptr;
            if (!node) break;
        }
        // A brick without a whole-number modelID is skipped here rather than counted as stale.
        if (!node || !node->contains("modelID") || !(*node)["modelID"].is_number_integer()) continue;
        int number = (*node)["modelID"].get<int>();
        if (number != brick->buildIndex) {
            // The first mismatch supplies the place and numbers, the rest only raise the count. If
            // bricks numbered 0, 1, 2 lose the first one, the others stand at places 0 and 1: the
            // finding names modelID 1 at place 0 and counts 2 bricks.
            if (stale++ == 0) {
                firstStale = brick->path;
                firstStale.emplace_back(std::string("modelID"));
                firstNumber = number;
                firstPlace = brick->buildIndex;
            }
        }
    }
    if (stale > 0)
        report.Add(
            firstStale,
            Engine::Format("modelID {0} is not the brick's place in the build order ({1}); {2} brick(s) so: stored "
                           "progress refers to these numbers, run `model-tool number` only before a release",
                           firstNumber, firstPlace, stale),
            true);
}

void CheckOverlaps(const ModelGeometry& geometry, Reporter& report) {
    // Bricks share faces; only overlaps deeper than this count.
    constexpr float Tolerance = 0.05f;
    struct Box {
        glm::vec3 min, max;
        const BrickNode* brick;
    };
    std::vector<Box> boxes;
    // Each box loses the tolerance on every side, so two boxes must overlap by more than 0.1 on
    // all three axes to be reported. Bricks of unknown shape have no colliders and take no part.
    for (const auto& brick : geometry.Bricks())
        for (const auto& c : brick->colliders) boxes.push_back({c.min() + Tolerance, c.max() - Tolerance, brick.get()});
    // Sorting by the low x edge lets the inner loop stop at the first box that starts beyond the
    // current one's end, as all later boxes start at least as far along. Only y and z are left to
    // compare.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.min.x < b.min.x; });
    std::set<std::pair<const BrickNode*, const BrickNode*>> reported;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].min.x < boxes[i].max.x; ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            // The boxes of one brick may overlap each other freely.
            if (a.brick == b.brick) continue;
            if (a.min.y >= b.max.y || b.min.y >= a.max.y || a.min.z >= b.max.z || b.min.z >= a.max.z) continue;
            // The brick built later gets the finding and the earlier one is named in it. For
            // bricks with different build indexes the order doesn't depend on which box came
            // first, so several overlapping boxes of the pair give one finding.
            const BrickNode* first = a.brick->buildIndex <= b.brick->buildIndex ? a.brick : b.brick;
            const BrickNode* second = first == a.brick ? b.brick : a.brick;
            if (!reported.insert({first, second}).second) continue;
            report.Add(second->path,
                       Engine::Format("the {0} overlaps the {1} at line {2}", second->brick->shape, first->brick->shape,
                                      report.LineOfPath(first->path)),
                       true);
        }
    }
}

/// A step whose bricks arrive under a pile of later ones is one a player digs for.
void CheckSpawning(const ModelGeometry& geometry, const std::vector<int>& sequence, Reporter& report) {
    for (const BuriedStep& step : ReportSpawning(geometry, sequence).buried)
        report.Add(step.group->path,
                   Engine::Format(
                       "step {0} ({1}): its bricks arrive under {2} later bricks of batch {3} (at most {4}); cut the "
                       "spawn sequence between steps (\"spawn auto\" does)",
                       step.step, step.name, step.above, step.batch, BuriedAbove),
                   true);
}

/// The catalogue entry of a model file named after its id ("Models/60002.json").
void CheckCatalogue(const ModelFile& file, const ModelGeometry& geometry, Reporter& report) {
    // A file whose name yields no model id has no entry to compare with, so the whole check is
    // skipped.
    const std::optional<int> named = ModelIdOf(file.path);
    if (!named) return;
    const int id = *named;
    int count = file.description->BuildingBrickCount();
    auto config = Engine::Resources::LoadJson("LocalConfigs/ModelsLocalConfig");
    if (config && config->is_object() && config->contains("ModelsConfigs") && (*config)["ModelsConfigs"].is_array()) {
        for (const auto& entry : (*config)["ModelsConfigs"]) {
            // The loop goes on after a match, so duplicate entries for one id are each compared. A
            // missing brick count reads as 0 and is reported unless the model builds no bricks.
            if (!entry.is_object() || entry.value("id", 0) != id) continue;
            int listed = entry.value("bricksCount", 0);
            if (listed != count)
                report.Add({},
                           Engine::Format(
                               "LocalConfigs/ModelsLocalConfig lists {0} bricks for model {1}; the model builds {2}",
                               listed, id, count),
                           false);
        }
    }
    if (auto sequence = CatalogueSpawnSequence(id)) CheckSpawning(geometry, *sequence, report);
    auto assets = Engine::Resources::LoadJson(Engine::Format("AssetsConfig/Models/{0}", id));
    if (assets && assets->is_object() && assets->contains("modelConfig") && (*assets)["modelConfig"].is_object()) {
        int listed = (*assets)["modelConfig"].value("bricksCount", 0);
        if (listed != count)
            report.Add(
                {}, Engine::Format("AssetsConfig/Models/{0} lists {1} bricks; the model builds {2}", id, listed, count),
                false);
    }
}

}  // namespace

std::vector<Finding> CheckModel(const ModelFile& file, ToolEngine& engine, bool withCatalogue) {
    std::vector<Finding> out;
    for (const auto& p : file.problems) out.push_back({p, false});
    for (const auto& w : file.warnings) out.push_back({w, true});
    // Without a description there is nothing to build geometry from, so the loader's findings are
    // the whole result.
    if (!file.description) return out;
    Reporter report(file, out);
    // The geometry points into the description, so the file must stay alive and unchanged while
    // the checks run.
    ModelGeometry geometry(*file.description);
    if (file.description->cameras.empty())
        report.Add({}, "no \"cameras\": the game moves the camera to the first one when the model is finished", false);
    (void)engine;
    CheckTree(file, geometry, report);
    CheckStructure(geometry, report);
    CheckLooks(file, geometry, report);
    CheckNumbers(file, geometry, report);
    CheckOverlaps(geometry, report);
    if (withCatalogue) CheckCatalogue(file, geometry, report);
    return out;
}

}  // namespace Kestrum::Tools::ModelTool
