// model-tool: works on model files (content/Models/*.json) and makes them from layered text.
//
//   model-tool validate FILE...                    the authoring check; non-zero exit on an error
//   model-tool number FILE                         writes each brick's place in the build order
//   model-tool poses FILE [--fov DEG] [--aspect A] proposes camera and part poses, written back
//   model-tool new LAYERS.txt --out FILE           a model file from a layered description
//   model-tool render FILE --out DIR [--size WxH]  a picture per phase and of the finished model
//   model-tool icon FILE --out PNG [--size N]      the lobby icon
//   model-tool contact-sheet --out PNG [--tile N] [--columns N]   every catalogue model at once
//   model-tool catalogue LAYERS.txt... --content DIR               catalogue entries from descriptions
//   model-tool spawn-report FILE... [--spawn N,N,...]              what the box holds at each step; buried steps
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "LayeredModel.h"
#include "ModelChecks.h"
#include "ModelFile.h"
#include "ModelPictures.h"
#include "ModelPoses.h"
#include "SpawnReport.h"
#include "ToolEngine.h"
#include "engine/core/Log.h"

using namespace Kestrum::Tools::ModelTool;

namespace {

// Answers 2, which sets a wrong command line apart from the 1 of a command that ran and failed.
int Usage() {
    std::cerr
        << "usage: model-tool COMMAND ...\n"
           "  validate FILE...                             the authoring check of model files\n"
           "  number FILE                                  numbers the bricks in build order (written back)\n"
           "  poses FILE [--fov DEG] [--aspect A]          proposes camera and part poses (written back)\n"
           "  new LAYERS.txt --out FILE                    makes a model file from a layered description\n"
           "  render FILE --out DIR [--size WxH]           a PNG per phase and of the finished model\n"
           "  icon FILE --out PNG [--size N]               the model's lobby icon\n"
           "  contact-sheet --out PNG [--tile N] [--columns N]   every catalogue model in one PNG\n"
           "  catalogue LAYERS.txt... --content DIR        catalogue entries, assets and names from descriptions\n"
           "  spawn-report FILE... [--spawn N,N,...]       batches, loose bricks in the box, steps buried under later "
           "bricks\n";
    return 2;
}

// The command line after the command's name. Options are keyed with their dashes, as in "--out",
// and `ok` turns false when the last option has no value.
struct Arguments {
    std::vector<std::string> files;
    std::map<std::string, std::string> options;
    bool ok = true;

    bool Has(const std::string& key) const { return options.count(key) > 0; }
    std::string Get(const std::string& key, const std::string& fallback = "") const {
        auto it = options.find(key);
        return it == options.end() ? fallback : it->second;
    }
};

// Every option takes exactly one value, and the next argument is used as that value whatever it
// looks like. An option given twice keeps its last value. Option names aren't checked here; a
// command reads the ones it knows.
Arguments Parse(int argc, char** argv, int from) {
    Arguments a;
    for (int i = from; i < argc; ++i) {
        std::string arg = argv[i];
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        if (arg.rfind("--", 0) == 0) {
            if (i + 1 >= argc) {
                std::cerr << "model-tool: " << arg << " needs a value\n";
                a.ok = false;
                break;
            }
            a.options[arg] = argv[++i];
        } else {
            a.files.push_back(arg);
        }
    }
    return a;
}

// Binary mode keeps the line endings as they are in the file. An empty file still answers true,
// with empty text; false means that the file could not be opened.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

/// Prints the findings; answers the number of errors.
int Report(const ModelFile& file, const std::vector<Finding>& findings) {
    int errors = 0;
    for (const auto& f : findings) {
        std::cout << Describe(file.path, f.problem, f.warning) << "\n";
        // Warnings are printed but don't count, so they don't make a command fail.
        errors += f.warning ? 0 : 1;
    }
    return errors;
}

/// Reads a model file that must be well formed before it is edited.
bool ReadForEditing(const std::string& path, ModelFile& file) {
    // Both are needed: the description is what poses and numbers are worked out from, and the
    // document is what they are written into and saved. On failure the problems are printed and
    // the caller stops before Save, so the file on disk stays as it was.
    file = ModelFile::Read(path);
    if (file.description && file.document.is_object()) return true;
    for (const auto& p : file.problems) std::cout << Describe(file.path, p, false) << "\n";
    std::cout << path << ": not changed\n";
    return false;
}

bool Save(const std::string& path, const OrderedJson& document) {
    std::string error;
    if (ModelFile::Write(path, document, error)) return true;
    std::cout << path << ": " << error << "\n";
    return false;
}

// One engine serves all the files, and a bad file doesn't stop the loop, so one run lists the
// findings of all of them. The exit code is 1 if any file had an error.
int Validate(const Arguments& a) {
    if (a.files.empty()) return Usage();
    ToolEngine engine(false);
    if (!engine.Ready()) return 1;
    int errors = 0;
    for (const auto& path : a.files) {
        ModelFile file = ModelFile::Read(path);
        int found = Report(file, CheckModel(file, engine));
        // `found` counts errors alone, so a file with nothing but warnings is still reported as
        // ok.
        if (found == 0 && file.description)
            std::cout << path << ": ok, " << file.description->BuildingBrickCount() << " bricks\n";
        errors += found;
    }
    return errors == 0 ? 0 : 1;
}

// Edits the file in place: read, number, save. The count leaves out bricks that have no place in
// the build order.
int Number(const Arguments& a) {
    if (a.files.size() != 1) return Usage();
    ModelFile file;
    if (!ReadForEditing(a.files[0], file)) return 1;
    int count = NumberBricks(*file.description, file.document);
    if (!Save(a.files[0], file.document)) return 1;
    std::cout << a.files[0] << ": numbered " << count << " bricks\n";
    return 0;
}

// The fallback texts repeat the defaults of PoseOptions and must be changed together with them.
// std::stof throws on text that isn't a number; main catches that and exits with 1.
PoseOptions ReadPoseOptions(const Arguments& a) {
    PoseOptions options;
    options.fieldOfView = std::stof(a.Get("--fov", "40"));
    options.aspect = std::stof(a.Get("--aspect", "0.75"));
    return options;
}

int Poses(const Arguments& a) {
    if (a.files.size() != 1) return Usage();
    ModelFile file;
    if (!ReadForEditing(a.files[0], file)) return 1;
    // The options are read before Save, so a value that can't be parsed throws while the file is
    // still untouched.
    int count = ProposePoses(*file.description, file.document, ReadPoseOptions(a));
    if (!Save(a.files[0], file.document)) return 1;
    std::cout << a.files[0] << ": posed " << count << " parts and phases\n";
    return 0;
}

std::optional<LayeredModel> ReadLayered(const std::string& path) {
    std::string text;
    if (!ReadText(path, text)) {
        std::cout << path << ":0: error: can't be read\n";
        return std::nullopt;
    }
    std::vector<LayeredProblem> problems;
    auto model = ParseLayeredModel(text, problems);
    for (const auto& p : problems) std::cout << path << ":" << p.line << ": error: " << p.message << "\n";
    return model;
}

// Goes from layered text to JSON, to a draft in memory, to poses and numbers, and then to disk. A
// draft that doesn't load ends the command before anything is written.
int New(const Arguments& a) {
    if (a.files.size() != 1 || !a.Has("--out")) return Usage();
    auto layered = ReadLayered(a.files[0]);
    if (!layered) return 1;
    const std::string out = a.Get("--out");
    // Through the loader, so that poses and numbers work on what the game reads.
    ModelFile draft = ModelFile::FromText(out, WriteModelJson(layered->document));
    if (!draft.description) {
        Report(draft, CheckModel(draft, *std::make_unique<ToolEngine>(false)));
        return 1;
    }
    ProposePoses(*draft.description, draft.document, ReadPoseOptions(a));
    NumberBricks(*draft.description, draft.document);
    if (!Save(out, draft.document)) return 1;
    ToolEngine engine(false);
    // The file is read back, so the check covers what was really saved. If it finds errors the
    // exit code is 1, but the file stays on disk.
    ModelFile written = ModelFile::Read(out);
    int errors = Report(written, CheckModel(written, engine, false));
    std::cout << out << ": " << layered->brickCount << " bricks from " << a.files[0] << (errors ? ", with errors" : "")
              << "\n";
    return errors == 0 ? 0 : 1;
}

// One number means a square: "256" gives 256 by 256, while "540x720" gives 540 by 720. Both sides
// must lie between 16 and 4096. When the answer is false the outputs may already have changed, so
// callers must not use them.
bool ReadSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    try {
        if (x == std::string::npos) {
            width = height = std::stoi(text);
        } else {
            width = std::stoi(text.substr(0, x));
            height = std::stoi(text.substr(x + 1));
        }
    } catch (...) {
        // std::stoi throws on missing digits and on numbers too large for an int; both end up as a
        // bad size, which the callers answer with the usage text.
        return false;
    }
    return width >= 16 && height >= 16 && width <= 4096 && height <= 4096;
}

int Render(const Arguments& a) {
    if (a.files.size() != 1 || !a.Has("--out")) return Usage();
    int width = 540, height = 720;
    if (!ReadSize(a.Get("--size", "540x720"), width, height)) return Usage();
    ModelFile file = ModelFile::Read(a.files[0]);
    // Drawing needs only the description, so ReadForEditing and its demand for an editable
    // document aren't used here.
    if (!file.description) {
        for (const auto& p : file.problems) std::cout << Describe(file.path, p, false) << "\n";
        return 1;
    }
    std::string error;
    // Success is judged by the list of written pictures: `error` is printed only when that list is
    // empty. The stem passes the file name without folder or extension, so "Models/Castle.json"
    // gives "Castle".
    auto written = RenderPhases(*file.description, file.path.stem().string(), a.Get("--out"), width, height, error);
    for (const auto& f : written) std::cout << f << "\n";
    if (written.empty()) std::cout << a.files[0] << ": " << error << "\n";
    return written.empty() ? 1 : 0;
}

int Icon(const Arguments& a) {
    if (a.files.size() != 1 || !a.Has("--out")) return Usage();
    int size = 256, ignored = 0;
    // An icon is square, so only the first number counts: "256x128" gives 256. The second must
    // still be within ReadSize's range.
    if (!ReadSize(a.Get("--size", "256"), size, ignored)) return Usage();
    ModelFile file = ModelFile::Read(a.files[0]);
    if (!file.description) {
        for (const auto& p : file.problems) std::cout << Describe(file.path, p, false) << "\n";
        return 1;
    }
    std::string error;
    if (!RenderIcon(*file.description, a.Get("--out"), size, error)) {
        std::cout << a.Get("--out") << ": " << error << "\n";
        return 1;
    }
    std::cout << a.Get("--out") << "\n";
    return 0;
}

int ContactSheet(const Arguments& a) {
    // File arguments are refused because the sheet shows the catalogue's models, not chosen files.
    if (!a.files.empty() || !a.Has("--out")) return Usage();
    int tile = 320, ignored = 0;
    if (!ReadSize(a.Get("--tile", "320"), tile, ignored)) return Usage();
    // std::atoi answers 0 for text that isn't a number, and the lower bound turns that, like zero
    // or a negative count, into one column.
    int columns = std::max(1, std::atoi(a.Get("--columns", "4").c_str()));
    std::string error;
    if (!RenderContactSheet(a.Get("--out"), tile, columns, error)) {
        std::cout << a.Get("--out") << ": " << error << "\n";
        return 1;
    }
    std::cout << a.Get("--out") << "\n";
    return 0;
}

/// "16,24,30": batch sizes of at least one brick.
std::optional<std::vector<int>> ReadSpawnList(const std::string& text) {
    std::vector<int> sizes;
    std::stringstream in(text);
    // An empty text gives an empty list, not nullopt. A comma at the very end adds no item, but an
    // empty item in the middle, as in "16,,24", makes std::stoi throw and rejects the whole list.
    for (std::string item; std::getline(in, item, ',');) {
        try {
            std::size_t used = 0;
            int n = std::stoi(item, &used);
            // std::stoi stops at the first character that isn't a digit, so "16x" would pass as
            // 16; comparing `used` with the item's length rejects it.
            if (used != item.size() || n < 1) return std::nullopt;
            sizes.push_back(n);
        } catch (...) {
            return std::nullopt;
        }
    }
    return sizes;
}

// Reports all files before deciding the exit code, which is 1 if any step is buried or any file
// could not be reported, so a script can use it as a check.
int SpawnReportCommand(const Arguments& a) {
    if (a.files.empty()) return Usage();
    ToolEngine engine(false);
    int buried = 0, errors = 0;
    for (const auto& path : a.files) {
        ModelFile file = ModelFile::Read(path);
        if (!file.description) {
            for (const auto& p : file.problems) std::cout << Describe(file.path, p, false) << "\n";
            ++errors;
            continue;
        }
        const std::optional<int> id = ModelIdOf(file.path);
        std::optional<std::vector<int>> sequence = id ? CatalogueSpawnSequence(*id) : std::nullopt;
        // A list on the command line replaces the catalogue's sequence for all the files, and also
        // lets a model be tried that isn't in the catalogue.
        if (a.Has("--spawn")) {
            sequence = ReadSpawnList(a.Get("--spawn"));
            if (!sequence) return Usage();
        }
        if (!sequence) {
            std::cout << path << ": not in the catalogue (LocalConfigs/ModelsLocalConfig): no spawn sequence\n";
            ++errors;
            continue;
        }
        const SpawnReport report = ReportSpawning(ModelGeometry(*file.description), *sequence);
        std::string sizes;
        // Joins the sizes with spaces, as in "10 20 36"; the separator is left out before the
        // first.
        for (int n : report.batchSizes) sizes += (sizes.empty() ? "" : " ") + std::to_string(n);
        std::cout << path << ": " << file.description->BuildingBrickCount() << " bricks, " << report.steps
                  << " steps, batches " << sizes << "; at most " << report.largestLoose << " loose bricks in the box; "
                  << (report.buried.empty() ? std::string("no step buried")
                                            : std::to_string(report.buried.size()) + " buried")
                  << "\n";
        for (const BuriedStep& step : report.buried)
            std::cout << "  step " << step.step << " (" << step.name << "): " << step.bricks << " bricks under "
                      << step.above << " later ones of batch " << step.batch << "\n";
        buried += static_cast<int>(report.buried.size());
    }
    return buried == 0 && errors == 0 ? 0 : 1;
}

// Writes all or nothing: a bad description is reported and the loop goes on to find others, but a
// single error keeps WriteCatalogue from being called.
int CatalogueCommand(const Arguments& a) {
    if (a.files.empty() || !a.Has("--content")) return Usage();
    std::vector<CatalogueModel> models;
    int errors = 0;
    for (const auto& path : a.files) {
        auto layered = ReadLayered(path);
        if (!layered) {
            ++errors;
            continue;
        }
        if (!layered->catalogue) {
            std::cout << path << ":1: error: no catalogue line\n";
            ++errors;
            continue;
        }
        // A copy, so that a proposed spawn sequence can be filled in without changing the parsed
        // model.
        CatalogueInfo info = *layered->catalogue;
        if (info.spawnAuto) {
            ModelFile draft = ModelFile::FromText(path, WriteModelJson(layered->document));
            if (!draft.description) {
                Report(draft, {});
                ++errors;
                continue;
            }
            // The proposal needs the build order, which comes from the geometry of a loaded model;
            // hence the draft. With the default opening of 10 and 20, steps of 6, 6 and 12 bricks
            // give batches of 6 and 18: 6 + 6 exceeds 10, while 6 + 12 stays within 20.
            info.bricksSpawnSequence = ProposeSpawnSequence(ModelGeometry(*draft.description));
        }
        models.push_back({info, layered->name, layered->brickCount});
    }
    if (errors) return 1;
    std::string error;
    if (!WriteCatalogue(a.Get("--content"), models, error)) {
        std::cout << error << "\n";
        return 1;
    }
    for (const auto& m : models) std::cout << m.info.id << " " << m.name << ": " << m.bricksCount << " bricks\n";
    return 0;
}

}  // namespace

// Sets the console level before any command can start an engine. The exit codes are 0 for success,
// 1 for a failure or an exception, and 2 for wrong usage, which includes an unknown command.
int main(int argc, char** argv) {
    UseToolConsole();
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    Arguments a = Parse(argc, argv, 2);
    if (!a.ok) return Usage();
    // Turns exceptions that the commands let through, such as a bad number after --fov, into one
    // line on stderr.
    try {
        if (command == "validate") return Validate(a);
        if (command == "number") return Number(a);
        if (command == "poses") return Poses(a);
        if (command == "new") return New(a);
        if (command == "render") return Render(a);
        if (command == "icon") return Icon(a);
        if (command == "contact-sheet") return ContactSheet(a);
        if (command == "catalogue") return CatalogueCommand(a);
        if (command == "spawn-report") return SpawnReportCommand(a);
    } catch (const std::exception& e) {
        std::cerr << "model-tool: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
