// The model tool run as designers run it: the authoring check on the shipped models and on broken
// copies, models made from layered text, numbering, proposed poses and pictures.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "common/TempDirectory.h"

namespace Kestrum::Tests {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int exitCode = -1;
    std::string output;
    bool Says(const std::string& text) const { return output.find(text) != std::string::npos; }
};

ToolRun Tool(const std::string& arguments) {
    const fs::path tool = fs::path(KESTRUM_TEST_EXECUTABLE_DIR) / "kestrum-model-tool";
    ToolRun run;
    FILE* pipe = popen((tool.string() + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

fs::path ShippedModels() { return fs::path(KESTRUM_TEST_EXECUTABLE_DIR) / "content" / "Models"; }

/// The 1-based line of the first occurrence of `text`.
int LineOf(const std::string& file, const std::string& text) {
    auto at = file.find(text);
    if (at == std::string::npos) return 0;
    return 1 + static_cast<int>(std::count(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

const char* Layers = R"(# Two parts: a base of plates with a wall on it, and a roof built beside it.
model "Shed"
legend
  g = Plate2x4 Green
  W = Brick1x4/Brick1x2 White
  r = Plate2x4 Red
end
part Shed grid 4 4
phase Base
layer
gggg
gggg
gggg
gggg
phase Walls
layer @1
WWWW
W..W
W..W
WWWW
part Roof in Shed at 0 4 0 grid 4 4
phase Roof
layer
rrrr
rrrr
rrrr
rrrr
)";

}  // namespace

TEST(ModelTool, EveryShippedModelPassesTheAuthoringCheck) {
    std::string files;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(ShippedModels()))
        if (entry.path().extension() == ".json") {
            files += " '" + entry.path().string() + "'";
            ++count;
        }
    ASSERT_GE(count, 12);
    ToolRun run = Tool("validate" + files);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(run.Says("error:")) << run.output;
    EXPECT_FALSE(run.Says("warning:")) << run.output;
}

TEST(ModelTool, ABrokenCopyFailsWithItsLineAndWhatIsWrong) {
    const std::string good = Read(ShippedModels() / "60005.json");
    ASSERT_FALSE(good.empty());
    TempDirectory dir;
    struct Case {
        std::string what;
        std::string broken;
        std::string marker;  // the text on the line the message must name (or `lineOffset` lines after it)
        std::string message;
        int lineOffset = 0;
    };
    const std::string firstPhase = R"("type": "phase",)";
    const std::string firstPhaseCamera = good.substr(good.find(R"("camera")", good.find(firstPhase)));
    const std::vector<Case> cases = {
        {"unknown shape", Replace(good, R"("shape": "Plate2x6")", R"("shape": "Plate9x9")"), R"("shape": "Plate9x9")",
         "unknown brick shape \"Plate9x9\""},
        {"not JSON", Replace(good, R"("name": "Cosy house",)", R"("name": "Cosy house")"), R"("cameras")",
         "not valid JSON"},
        {"unknown colour", Replace(good, R"("color": "White")", R"("color": "Whyte")"), R"("color": "Whyte")",
         "unknown colour \"Whyte\""},
        {"missing print", Replace(good, R"("color": "Brown")", R"("color": "Brown", "print": "Moustache")"),
         R"("print": "Moustache")", "no print texture"},
        // The phase object itself is named: the line of its opening brace, just above its type.
        {"phase without its camera", Replace(good, firstPhaseCamera.substr(0, firstPhaseCamera.find('\n') + 1), ""),
         firstPhase, "Incorrect phase settings: Ground", -1},
        {"zero connection direction",
         Replace(good, R"("shape": "Brick1x2", "color": "Brown")",
                 R"("shape": "Brick1x2", "color": "Brown", "connectDirection": [0, 0, 0])"),
         R"("connectDirection": [0, 0, 0])", "warning: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.Path() / "broken.json";
        Write(file, c.broken);
        ToolRun run = Tool("validate '" + file.string() + "'");
        const int line = LineOf(c.broken, c.marker) + c.lineOffset;
        ASSERT_GT(line, 0);
        const bool warningOnly = c.message == "warning: ";
        EXPECT_EQ(run.exitCode, warningOnly ? 0 : 1) << run.output;
        EXPECT_TRUE(run.Says(file.string() + ":" + std::to_string(line) + ": ")) << "line " << line << "\n"
                                                                                 << run.output;
        EXPECT_TRUE(run.Says(c.message)) << run.output;
    }
    // A copy under the model's own name is held against its catalogue entry.
    const fs::path named = dir.Path() / "60005.json";
    Write(named, Replace(good, R"({"shape": "RoundBrick1x1", "color": "Yellow", )",
                         R"({"shape": "RoundBrick1x1", "color": "Yellow", "ignored": true, )"));
    ToolRun run = Tool("validate '" + named.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.Says("LocalConfigs/ModelsLocalConfig lists 120 bricks for model 60005; the model builds 119"))
        << run.output;
    EXPECT_EQ(Tool("validate '" + (dir.Path() / "missing.json").string() + "'").exitCode, 1);
}

TEST(ModelTool, ALayeredDescriptionBecomesANumberedPosedModel) {
    TempDirectory dir;
    Write(dir.Path() / "shed.txt", Layers);
    const fs::path out = dir.Path() / "shed.json";
    ToolRun made = Tool("new '" + (dir.Path() / "shed.txt").string() + "' --out '" + out.string() + "'");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    EXPECT_TRUE(made.Says("8 bricks")) << made.output;

    auto model = nlohmann::json::parse(Read(out));
    const auto& shed = model["stages"][0];
    EXPECT_EQ(shed["name"], "Shed");
    const auto& base = shed["stages"][0]["stages"][0]["bricks"];
    ASSERT_EQ(base.size(), 2u);  // two Plate2x4 side by side, turned to fit the 4x4 grid
    EXPECT_EQ(base[0]["shape"], "Plate2x4");
    // The wall stands one plate up: a 1x4 along the back row, 1x2s turned along the sides, a 1x4 in front.
    const auto& wall = shed["stages"][1]["stages"][0]["bricks"];
    for (const auto& brick : wall) EXPECT_FLOAT_EQ(brick["position"][1].get<float>(), 0.4f);
    // The back row is the top line of the grid: +z.
    EXPECT_FLOAT_EQ(wall[0]["position"][2].get<float>(), 1.5f);
    EXPECT_FLOAT_EQ(wall[0]["position"][0].get<float>(), 0.0f);
    // Every building brick is numbered in build order.
    int expected = 0;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& stage) {
        if (stage.contains("bricks")) {
            for (const auto& b : stage["bricks"]) EXPECT_EQ(b["modelID"], expected++);
        }
        if (stage.contains("stages")) {
            for (const auto& s : stage["stages"]) walk(s);
        }
    };
    walk(model);
    EXPECT_EQ(expected, 8);
    // Cameras and poses for every part and phase; the roof is built beside the shed, on the ground.
    ASSERT_EQ(model["cameras"].size(), 1u);
    EXPECT_GT(model["cameras"][0]["distance"].get<float>(), 5.0f);
    const auto& roof = shed["stages"][2];
    EXPECT_EQ(roof["name"], "Roof");
    EXPECT_EQ(roof["modelPosition"], nlohmann::json::array({0, 1.6, 0}));
    const auto& roofPhase = roof["stages"][0];
    ASSERT_TRUE(roofPhase.contains("pose"));
    const float roofX = roofPhase["pose"]["position"][0].get<float>();
    EXPECT_GT(roofX, 2.0f + 2.0f);  // past the shed's right side and the gap
    EXPECT_NEAR(roofPhase["camera"]["position"][0].get<float>(), roofX, 0.05f);  // the camera looks at the roof
    EXPECT_NEAR(roofPhase["camera"]["position"][1].get<float>(), 0.3f, 0.05f);   // a plate and its studs on the ground
    EXPECT_EQ(Tool("validate '" + out.string() + "'").exitCode, 0);

    // number and poses write the same file back unchanged when nothing moved.
    const std::string before = Read(out);
    EXPECT_EQ(Tool("number '" + out.string() + "'").exitCode, 0);
    EXPECT_EQ(Tool("poses '" + out.string() + "'").exitCode, 0);
    EXPECT_EQ(Read(out), before);
}

TEST(ModelTool, ALayeredDescriptionWithFaultsNamesTheirLines) {
    TempDirectory dir;
    struct Case {
        std::string from, to;
        std::string marker;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"  g = Plate2x4 Green", "  g = Plate3x3 Green", "Plate3x3", "unknown brick shape \"Plate3x3\""},
        {"WWWW\nW..W", "WWWW\nWx.W", "Wx.W", "'x' at column 2 is not in the legend"},
        {"gggg\ngggg\ngggg\ngggg", "gggg\ngggg\nggg.\ngggg", "ggg.", "doesn't fill a Plate2x4"},
        {"part Roof in Shed", "part Roof in Barn", "in Barn", "no part \"Barn\" above this line"},
        {"layer @1", "layer @1 walls extra", "walls extra", "a layer takes a level"},
        {"model \"Shed\"", "modle \"Shed\"", "modle", "\"modle\" is not a keyword"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string text = Replace(Layers, c.from, c.to);
        Write(dir.Path() / "bad.txt", text);
        ToolRun run =
            Tool("new '" + (dir.Path() / "bad.txt").string() + "' --out '" + (dir.Path() / "bad.json").string() + "'");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.Says("bad.txt:" + std::to_string(LineOf(text, c.marker)) + ": error: ")) << run.output;
        EXPECT_TRUE(run.Says(c.message)) << run.output;
        EXPECT_FALSE(fs::exists(dir.Path() / "bad.json"));
    }
}

TEST(ModelTool, RenderDrawsEveryPhaseAndTheFinishedModel) {
    TempDirectory dir;
    Write(dir.Path() / "shed.txt", Layers);
    const fs::path model = dir.Path() / "shed.json";
    ASSERT_EQ(Tool("new '" + (dir.Path() / "shed.txt").string() + "' --out '" + model.string() + "'").exitCode, 0);
    ToolRun run =
        Tool("render '" + model.string() + "' --out '" + (dir.Path() / "pictures").string() + "' --size 96x128");
    if (run.Says("no offscreen GPU")) GTEST_SKIP() << "no offscreen GPU here";
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* name :
         {"shed-01-Shed-Base.png", "shed-02-Shed-Walls.png", "shed-03-Roof-Roof.png", "shed-finished.png"}) {
        SCOPED_TRACE(name);
        const fs::path picture = dir.Path() / "pictures" / name;
        ASSERT_TRUE(fs::exists(picture)) << run.output;
        EXPECT_EQ(Read(picture).substr(1, 3), "PNG");
    }
    ToolRun icon = Tool("icon '" + model.string() + "' --out '" + (dir.Path() / "icon.png").string() + "' --size 64");
    EXPECT_EQ(icon.exitCode, 0) << icon.output;
    EXPECT_TRUE(fs::exists(dir.Path() / "icon.png"));
}

}  // namespace Kestrum::Tests

namespace Kestrum::Tests {
namespace {

/// A stack of twelve layers of four plates each: twelve steps of four bricks.
std::string Stack(const std::string& spawn) {
    std::string text = "model \"Stack\"\ncatalogue id 61999 order 99 reward 10 spawn " + spawn +
                       "\nlegend\n  g = Plate2x2 Green\nend\npart Stack grid 4 4\nphase Plates\n";
    for (int layer = 0; layer < 12; ++layer) text += "layer\ngggg\ngggg\ngggg\ngggg\n";
    return text;
}

}  // namespace

TEST(ModelTool, TheSpawnReportNamesStepsBuriedUnderLaterBricksAndAutoSpawningBuriesNone) {
    TempDirectory dir;
    Write(dir.Path() / "stack.txt", Stack("auto"));
    const fs::path model = dir.Path() / "61999.json";
    ASSERT_EQ(Tool("new '" + (dir.Path() / "stack.txt").string() + "' --out '" + model.string() + "'").exitCode, 0);

    // All 48 bricks in one batch: the first steps lie under more than 30 of the others.
    ToolRun one = Tool("spawn-report '" + model.string() + "' --spawn 48");
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_TRUE(one.Says("48 bricks, 12 steps, batches 48; at most 48 loose bricks in the box; 4 buried"))
        << one.output;
    EXPECT_TRUE(one.Says("step 1 (Stack/Plates/Level0): 4 bricks under 44 later ones of batch 1")) << one.output;
    EXPECT_TRUE(one.Says("step 4 (Stack/Plates/Level3): 4 bricks under 32 later ones of batch 1")) << one.output;
    EXPECT_FALSE(one.Says("step 5 ")) << one.output;
    // A step cut between two batches: what arrives with the second batch lies under its rest.
    ToolRun cut = Tool("spawn-report '" + model.string() + "' --spawn 10,38");
    EXPECT_TRUE(cut.Says("2 buried")) << cut.output;
    EXPECT_TRUE(cut.Says("step 3 (Stack/Plates/Level2): 4 bricks under 36 later ones of batch 2")) << cut.output;

    // "spawn auto" cuts between steps: a gentle start, then as much as leaves no step buried.
    ASSERT_EQ(Tool("catalogue '" + (dir.Path() / "stack.txt").string() + "' --content '" +
                   (dir.Path() / "content").string() + "'")
                  .exitCode,
              0);
    auto config = nlohmann::json::parse(Read(dir.Path() / "content" / "LocalConfigs" / "ModelsLocalConfig.json"));
    const auto sequence = config["ModelsConfigs"][0]["bricksSpawnSequence"].get<std::vector<int>>();
    EXPECT_EQ(sequence, (std::vector<int>{8, 20, 20}));
    std::string list;
    for (int n : sequence) list += (list.empty() ? "" : ",") + std::to_string(n);
    ToolRun proposed = Tool("spawn-report '" + model.string() + "' --spawn " + list);
    EXPECT_EQ(proposed.exitCode, 0) << proposed.output;
    EXPECT_TRUE(proposed.Says("no step buried")) << proposed.output;

    EXPECT_EQ(Tool("spawn-report '" + model.string() + "'").exitCode, 1);  // not in the shipped catalogue
    EXPECT_EQ(Tool("spawn-report '" + model.string() + "' --spawn 10,x").exitCode, 2);
}

}  // namespace Kestrum::Tests
