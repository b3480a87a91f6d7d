// Turns the readable configuration files under tools/configs into the character-code text the
// game ships under content/EmbeddedConfigs, after checking that each reads into its record.
//   kestrum-config-encode <tools/configs> <content/EmbeddedConfigs>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "persistence/serialization/JsonAdapter.h"
#include "services/config/CharacterCodeText.h"
#include "services/config/LegacyConfigManager.h"

using Kestrum::Config::CharacterCodeText;
using Kestrum::Config::LegacyConfigManager;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kestrum-config-encode <source folder> <EmbeddedConfigs folder>\n";
        return 2;
    }
    const std::filesystem::path source = argv[1], target = argv[2];
    std::filesystem::create_directories(target);
    Kestrum::Infrastructure::Serialization::JsonAdapter converter;
    int failures = 0;
    for (const auto& [name, type] : LegacyConfigManager::ConfigsTypes()) {
        std::ifstream in(source / (name + ".json"), std::ios::binary);
        if (!in) {
            std::cerr << name << ": no " << (source / (name + ".json")).string() << "\n";
            ++failures;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // Compact the JSON so the shipped copy stays small.
        std::string json;
        try {
            json = nlohmann::json::parse(text.str()).dump();
            type.deserialize(converter, json);
        } catch (const std::exception& e) {
            std::cerr << name << ": does not read as " << type.typeName << ": " << e.what() << "\n";
            ++failures;
            continue;
        }
        std::ofstream out(target / (name + ".txt"), std::ios::binary | std::ios::trunc);
        out << CharacterCodeText::Encode(json);
        std::cout << name << " -> " << (target / (name + ".txt")).string() << " (" << json.size() << " characters)\n";
    }
    return failures == 0 ? 0 : 1;
}
