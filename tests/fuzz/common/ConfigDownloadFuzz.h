#pragma once
// A configuration server's answer: the header block (up to the first blank line) is read line by
// line as the web client reads it, the body is offered as each configuration. A body is either
// refused with a reason or read into a record that passes its own check again; the log never gets
// more than an escaped piece of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/TextExcerpt.h"
#include "engine/net/ResponseHeaders.h"
#include "persistence/serialization/JsonAdapter.h"
#include "services/config/AdvertisementConfig.h"
#include "services/config/DailyMarathonConfig.h"
#include "services/config/GamePlayConfig.h"
#include "services/config/LegacyConfigManager.h"

namespace Kestrum::Tests::Fuzz {

inline int FuzzConfigDownload(const std::uint8_t* data, std::size_t size) {
    static const Infrastructure::Serialization::JsonAdapter converter;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto blank = input.find("\r\n\r\n");
    const std::string_view head = blank == std::string_view::npos ? std::string_view() : input.substr(0, blank);
    const std::string body(blank == std::string_view::npos ? input : input.substr(blank + 4));

    Engine::ResponseHeaders headers;
    for (std::size_t start = 0; start < head.size();) {
        const auto end = head.find("\r\n", start);
        headers.Feed(head.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start + 2));
        if (end == std::string_view::npos) break;
        start = end + 2;
    }
    for (const auto& [name, value] : headers.Headers())
        for (char c : name)
            if (c >= 'A' && c <= 'Z') __builtin_trap();  // names are kept in lower case

    for (const auto& [name, type] : Config::LegacyConfigManager::ConfigsTypes()) {
        Config::LegacyConfigManager::DownloadProblem problem;
        auto record = Config::LegacyConfigManager::ReadDownload(converter, type, body, problem);
        if (!record && problem.reason.empty()) __builtin_trap();
    }
    const std::string excerpt = Engine::TextExcerpt::Of(body);
    if (excerpt.size() > 4 * Engine::TextExcerpt::DefaultLength + 48) __builtin_trap();
    for (char c : excerpt)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) __builtin_trap();
    return 0;
}

}  // namespace Kestrum::Tests::Fuzz
