#pragma once
// Model file text of a large model for benchmarks and load tests: a tower part of `phases` phases
// with a roof sub-part of as many phases, each phase `groups` groups of `perGroup` bricks of mixed
// shapes and colours, stacked layer by layer.
#include <string>

namespace Kestrum::Tests {

inline std::string BigModelText(int phases = 4, int groups = 10, int perGroup = 10) {
    static const char* shapes[] = {"brick_2x4", "brick_1x2", "plate_2x2", "brick_2x2", "tile_1x2"};
    static const char* colors[] = {"Red", "Blue", "White", "Yellow", "Green", "Black"};
    auto part = [&](const std::string& name, const std::string& extra, int layerBase, const std::string& tail) {
        std::string text = R"({"type": "part", "name": ")" + name + R"(", "camera": {"distance": 30}, "pose": {}, )" +
                           extra + R"("stages": [)";
        for (int p = 0; p < phases; ++p) {
            text += std::string(p ? "," : "") + R"({"type": "phase", "name": ")" + name + "P" + std::to_string(p) +
                    R"(", "camera": {"distance": 25}, "pose": {"rotation": [0, )" + std::to_string(p * 30) +
                    R"(, 0]}, "stages": [)";
            for (int g = 0; g < groups; ++g) {
                int layer = layerBase + p * groups + g;
                text += std::string(g ? "," : "") + R"({"type": "group", "bricks": [)";
                for (int b = 0; b < perGroup; ++b) {
                    int k = layer * perGroup + b;
                    text += std::string(b ? "," : "") + R"({"shape": ")" + shapes[k % 5] + R"(", "color": ")" +
                            colors[(k / 3) % 6] + R"(", "position": [)" + std::to_string((b % 5) * 4 - 8) + ", " +
                            std::to_string(layer * 1.2) + ", " + std::to_string((b / 5) * 4 - 2) + "]}";
                }
                text += "]}";
            }
            text += "]}";
        }
        return text + tail + "]}";
    };
    std::string roof =
        part("Roof",
             R"("modelPosition": [0, )" + std::to_string(phases * groups * 1.2) + R"(, 0], "position": [30, 0, 0], )",
             0, "");
    // The roof is the tower's last stage.
    std::string tower = part("Tower", "", 0, "," + roof);
    return R"({"version": 1, "name": "Big tower", "cameras": [{"distance": 40}], "stages": [)" + tower + "]}";
}

}  // namespace Kestrum::Tests
