// Every model of the catalogue built to its end by the game's own autoplay, each in its own
// headless program (--no-render) opened straight on the model (--model), several at once, each
// bounded in frames. A run that stalls names the model, the step and the bricks it waited for.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/TempDirectory.h"

namespace Kestrum::Tests {
namespace {

namespace fs = std::filesystem;

const fs::path Bin = KESTRUM_TEST_EXECUTABLE_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const fs::path& path) { return "'" + path.string() + "'"; }

struct CatalogueModel {
    int id = 0;
    std::string name;
    int bricks = 0;
};

std::vector<CatalogueModel> ShippedCatalogue() {
    std::vector<CatalogueModel> models;
    auto config = nlohmann::json::parse(ReadFile(Bin / "content" / "LocalConfigs" / "ModelsLocalConfig.json"), nullptr, false);
    if (config.is_discarded()) return models;
    for (const auto& entry : config["ModelsConfigs"])
        models.push_back({entry.value("id", 0), entry.value("name", std::string()), entry.value("bricksCount", 0)});
    return models;
}

/// One program building one model; started at once, finished by Wait().
class ModelRun {
public:
    ModelRun(const CatalogueModel& model, const fs::path& folder) : _model(model), _log(folder / ("model-" + std::to_string(model.id) + ".log")) {
        // A generous bound: a build takes about 140 frames a brick.
        const long long frames = 3000 + 400LL * model.bricks;
        const std::string command = (Bin / "kestrum").string() + " --no-render --autoplay --must-finish --seed " + std::to_string(model.id) + " --model " + std::to_string(model.id) +
                                    " --frames " + std::to_string(frames) + " --data-dir " +
                                    Quote(folder / ("data-" + std::to_string(model.id))) + " --log-file " + Quote(_log) +
                                    " >/dev/null 2>&1";
        _pipe = popen(command.c_str(), "r");
    }
    ModelRun(const ModelRun&) = delete;
    ModelRun& operator=(const ModelRun&) = delete;

    /// Empty when the model was built to its end; otherwise what went wrong, from the run's log.
    std::string Wait() {
        if (!_pipe) return "could not be started";
        const int status = pclose(_pipe);
        _pipe = nullptr;
        const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const std::string log = ReadFile(_log);
        if (exitCode == 0 && log.find("[Autoplay] The model is complete") != std::string::npos) return "";
        std::string report = "exit status " + std::to_string(exitCode);
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.find("[Autoplay] Stuck") != std::string::npos || line.find("[Autoplay] model ") != std::string::npos ||
                line.find("ERROR") != std::string::npos)
                report += "\n    " + line;
        return report;
    }

    const CatalogueModel& Model() const { return _model; }

private:
    CatalogueModel _model;
    fs::path _log;
    FILE* _pipe = nullptr;
};

TEST(EveryModelAutoplay, EachCatalogueModelIsBuiltToItsEnd) {
    const std::vector<CatalogueModel> models = ShippedCatalogue();
    ASSERT_GE(models.size(), 13u);
    TempDirectory dir;
    // Several programs at once, the biggest models first so that the last ones to finish are short.
    std::vector<CatalogueModel> queue = models;
    std::stable_sort(queue.begin(), queue.end(), [](const auto& a, const auto& b) { return a.bricks > b.bricks; });
    const std::size_t parallel = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
    std::deque<std::unique_ptr<ModelRun>> running;
    std::vector<std::string> failures;
    auto finishOldest = [&] {
        std::string problem = running.front()->Wait();
        const CatalogueModel& m = running.front()->Model();
        if (!problem.empty()) failures.push_back("model " + std::to_string(m.id) + " \"" + m.name + "\" (" + std::to_string(m.bricks) + " bricks): " + problem);
        running.pop_front();
    };
    for (const CatalogueModel& model : queue) {
        if (running.size() >= parallel) finishOldest();
        running.push_back(std::make_unique<ModelRun>(model, dir.Path()));
    }
    while (!running.empty()) finishOldest();
    std::string all;
    for (const auto& f : failures) all += f + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << models.size() << " models were not built to their end:\n" << all;
}

TEST(EveryModelAutoplay, AModelIdTheCatalogueLacksEndsTheRunAndNamesTheCatalogue) {
    TempDirectory dir;
    const auto log = dir.Path() / "play.log";
    FILE* pipe = popen(((Bin / "kestrum").string() + " --no-render --model 12345 --frames 600 --data-dir " + Quote(dir.Path() / "data") +
                        " --log-file " + Quote(log) + " >/dev/null 2>&1")
                           .c_str(),
                       "r");
    ASSERT_NE(pipe, nullptr);
    const int status = pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("[ApplicationStarter] --model 12345: the catalogue holds 60002, 60003"), std::string::npos) << text;
}

}  // namespace
}  // namespace Kestrum::Tests
