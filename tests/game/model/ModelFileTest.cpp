// Model files: a good file becomes a template; a broken one names its line and what is wrong.
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/bricks/shapes/BrickShapeLibrary.h"
#include "game/camera/ModelCameraSettings.h"
#include "game/model/ModelPart.h"
#include "game/model/ModelPhase.h"
#include "support/EngineFixture.h"
#include "support/ModelTestSupport.h"

using namespace Kestrum::ApplicationState::GameState;
using Model::ModelFileProblem;
using Model::ModelTemplateLoader;

namespace {

const char* Good = R"({
  "version": 1,
  "name": "Tiny",
  "cameras": [{"position": [0, 1, 0], "rotationX": 25, "distance": 7}],
  "stages": [
    {"type": "part", "name": "Body", "skipInstalling": true, "modelPosition": [0, 1, 0], "camera": {}, "pose": {},
     "stages": [
       {"type": "phase", "name": "One", "camera": {"distance": 6}, "pose": {"position": [0, 0, 0], "rotation": [0, 0, 0]},
        "stages": [
          {"type": "group", "bricks": [
            {"shape": "brick_2x4", "material": "Trans", "color": "Red", "position": [0, 0, 0]},
            {"shape": "plate_1x2", "color": "Blue", "print": "Face", "rotation": [0, 90, 0], "instructionRotation": [10, 20, 30]}
          ]}
        ]}
     ]}
  ]
})";

// For texts that must be refused. The problems are returned in the order in which the loader
// reported them, and the tests mostly look at the first.
std::vector<ModelFileProblem> ProblemsOf(const std::string& text) {
    std::vector<ModelFileProblem> problems;
    EXPECT_FALSE(ModelTemplateLoader::Parse(text, problems).has_value()) << text;
    return problems;
}

// Changes the first match only, in a copy. A fragment that is not found fails the test, since the
// unchanged text would otherwise be parsed as if it had been broken.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class ModelFileTest : public Kestrum::Tests::EngineFixture {};

}  // namespace

TEST_F(ModelFileTest, AGoodFileBuildsTheTreeWithEverySetting) {
    auto m = Kestrum::Tests::InstantiateModel(Good);
    ASSERT_NE(m.model, nullptr);
    ASSERT_EQ(m.model->Cameras.size(), 1u);
    EXPECT_FLOAT_EQ(m.model->Cameras[0]->Distance(), 7.0f);
    auto* body = m.Find("Body")->GetComponent<Model::ModelPart>();
    EXPECT_TRUE(body->SkipInstalling());
    EXPECT_EQ(body->ModelPosition, glm::vec3(0, 1, 0));
    EXPECT_EQ(body->transform().localPosition(), glm::vec3(0, 1, 0));  // starts where it is installed
    auto* phase = m.Find("Body/One")->GetComponent<Model::ModelPhase>();
    ASSERT_TRUE(phase->PhaseCameraSettings);
    EXPECT_FLOAT_EQ(phase->PhaseCameraSettings->Distance(), 6.0f);
    ASSERT_TRUE(phase->PhasePartPositionSettings);
    EXPECT_EQ(phase->ParentPart(), body);

    auto* first = m.Brick(0);
    auto* second = m.Brick(1);
    EXPECT_EQ(first->ColoredID(), "Brick2x4TransRed");
    // This brick names no material and gets Solid; its print is added at the end. The first brick
    // has Trans and no print, hence Brick2x4TransRed.
    EXPECT_EQ(second->ColoredID(), "Plate1x2SolidBlueFace");
    EXPECT_EQ(second->InstructionRotation(), glm::vec3(10, 20, 30));
    // Without a rotation of its own, a brick takes the one of its shape in the library.
    EXPECT_EQ(first->InstructionRotation(),
              Bricks::Shapes::BrickShapeLibrary::Instance().Find("brick_2x4")->instructionRotation);
    EXPECT_NEAR(second->transform().localEulerAngles().y, 90.0f, 1e-3f);
    // Validate returns true when it finds something wrong, so false is the good answer.
    EXPECT_FALSE(m.model->Validate(nullptr));
}

TEST_F(ModelFileTest, BrokenFilesNameTheLineThePlaceAndTheFault) {
    // One broken text and the first problem expected for it. The place is a path of member names
    // and indexes counted from 0, or a column when reading stops before there is a tree to point
    // into. The message is only a fragment of the full one.
    struct Case {
        std::string text;
        // Counted from 1. For a missing member it is the line of the object that lacks it, as the
        // path is that object's too.
        int line;
        // Columns count from 1 as well. With the comma after "Trans" gone, the fault shows at the
        // end of the next token, "color", whose closing quote is column 62.
        std::string place;
        std::string message;
    };
    const std::string good = Good;
    // Two limits meet in the number cases: 1e400 is too big for a double and stops the parser, so
    // it has a column, while 1e39 fits a double but not a float and is refused later, with a path.
    // In the nesting case the brackets start at column 100, already three levels deep, so the
    // 62nd, in column 161, opens level 65. The group with only ignored bricks is called "Group"
    // because the file gives it no name.
    const std::vector<Case> cases = {
        {Replace(good, R"("Trans",)", R"("Trans")"), 11, "column 62", "not valid JSON"},
        {Replace(good, R"("shape": "plate_1x2")", R"("shape": "plate_1x2x9")"), 12,
         "/stages/0/stages/0/stages/0/bricks/1/shape", "unknown brick shape \"plate_1x2x9\""},
        {Replace(good, R"("shape": "brick_2x4", )", ""), 11, "/stages/0/stages/0/stages/0/bricks/0",
         "\"shape\" is missing"},
        {Replace(good, R"("material": "Trans")", R"("material": "Glass")"), 11,
         "/stages/0/stages/0/stages/0/bricks/0/material", "must be one of Solid"},
        {Replace(good, R"("rotation": [0, 90, 0])", R"("rotation": [0, 90])"), 12,
         "/stages/0/stages/0/stages/0/bricks/1/rotation", "must be an array of 3 numbers"},
        {Replace(good, R"({"type": "group")", R"({"type": "groop")"), 10, "/stages/0/stages/0/stages/0/type",
         "must be \"part\", \"phase\" or \"group\""},
        {Replace(good, R"("skipInstalling": true)", R"("skipInstalling": 1)"), 6, "/stages/0/skipInstalling",
         "must be true or false"},
        {Replace(good, R"("version": 1)", R"("version": 2)"), 2, "/version", "version 2 is not supported"},
        {Replace(Replace(good, R"("position": [0, 0, 0]})", R"("position": [0, 0, 0], "ignored": true})"),
                 R"("print": "Face",)", R"("print": "Face", "ignored": true,)"),
         10, "/stages/0/stages/0/stages/0", "the group \"Group\" has no brick to build"},
        // Numbers the parser or a float cannot hold: refused where they stand, never a crash or a NaN brick.
        {Replace(good, R"("distance": 7)", R"("distance": 1e400)"), 4, "column 68", "a number out of range: 1e400"},
        {Replace(good, R"("distance": 7)", R"("distance": 1e39)"), 4, "/cameras/0/distance",
         "must be a number a float can hold"},
        {Replace(good, R"("modelPosition": [0, 1, 0])", R"("modelPosition": [0, -1e39, 0])"), 6,
         "/stages/0/modelPosition", "must be an array of 3 numbers a float can hold"},
        // Nesting 20000 deep would overflow the stack of any reader of the tree.
        {Replace(good, R"("camera": {},)", R"("camera": )" + std::string(20000, '[') + std::string(20000, ']') + ","),
         6, "column 161", "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        auto problems = ProblemsOf(c.text);
        // Stops the test here, because the next lines read the first entry.
        ASSERT_FALSE(problems.empty()) << c.message;
        EXPECT_EQ(problems[0].line, c.line) << c.message;
        EXPECT_EQ(problems[0].place, c.place) << c.message;
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    }
}

TEST_F(ModelFileTest, EmptyStagesAndGroupsAreRefused) {
    auto problems = ProblemsOf(R"({"stages": []})");
    // Exactly one problem: a file without version, name or cameras is not refused for that.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].place, "/stages");
    problems = ProblemsOf(
        R"({"stages": [{"type": "part", "stages": [{"type": "phase", "stages": [{"type": "group", "bricks": []}]}]}]})");
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].place, "/stages/0/stages/0/stages/0/bricks");
    EXPECT_NE(problems[0].message.find("at least one brick"), std::string::npos);
    problems = ProblemsOf(R"({"stages": [{"type": "part"}]})");
    ASSERT_FALSE(problems.empty());
    // A missing list and an empty one are told apart; here the whole message is compared.
    EXPECT_EQ(problems[0].message, "\"stages\" is missing");
}

TEST_F(ModelFileTest, UnknownMembersWarnAndTheModelStillLoads) {
    std::vector<ModelFileProblem> problems, warnings;
    // The misspelt member leaves the brick without a colour of its own, and still only the
    // warnings list receives an entry.
    auto model =
        ModelTemplateLoader::Parse(Replace(Good, R"("color": "Blue")", R"("colour": "Blue")"), problems, &warnings);
    ASSERT_TRUE(model.has_value());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].place, "/stages/0/stages/0/stages/0/bricks/1/colour");
    EXPECT_EQ(warnings[0].line, 12);
}

TEST_F(ModelFileTest, ABrokenFileOnDiskIsLoggedWithItsNameAndLeftOut) {
    Kestrum::Tests::TempDirectory content;
    // The content directory is shared by the whole program, so it is kept and put back. The checks
    // in between are EXPECTs, which carry on after a failure, so the restoring line is reached.
    auto saved = Kestrum::Engine::Resources::ContentDirectory();
    Kestrum::Engine::Resources::SetContentDirectory(content.Path());
    std::filesystem::create_directories(content.Path() / "Models");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before Load opens it.
    std::ofstream(content.Path() / "Models" / "Broken.json") << Replace(Good, R"("brick_2x4")", R"("Wall2x4")");
    Kestrum::Engine::LogCapture log;
    // The name is given without its ending. A broken file and a missing one both give null; only
    // the log tells which it was.
    EXPECT_EQ(ModelTemplateLoader::Load("Models/Broken"), nullptr);
    EXPECT_EQ(ModelTemplateLoader::Load("Models/Missing"), nullptr);
    Kestrum::Engine::Resources::SetContentDirectory(saved);
    EXPECT_TRUE(log.Contains(
        "Models/Broken.json:11: /stages/0/stages/0/stages/0/bricks/0/shape: unknown brick shape \"Wall2x4\"",
        Kestrum::Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Model Models/Broken.json is left out", Kestrum::Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Model file Models/Missing not found", Kestrum::Engine::LogLevel::Error));
}
