/*
 * Turns an ordered JSON document into text with two recursive writers: WriteBlock opens an object
 * up one member per line, WriteInline puts a value and all it holds on one line. WriteBlock
 * chooses between them for each value, by the list keys and by whether an object has "stages" or
 * "bricks". The list keys reach it through a file-level pointer that WriteContentJson sets for the
 * length of one call, so one document is written at a time. At works on the document itself and
 * follows a path of keys and indices to a value in it.
 */
#include "ModelJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Kestrum::Tools::ModelTool {

namespace {

// Halves go away from zero, so 0.12345 scale noise ends at the fourth decimal: 2.00004 gives 2 and
// 0.33338 gives 0.3334. A tiny negative such as -0.00001 rounds to -0.0, which equals 0.0 and is
// replaced by it.
double Round4(double value) {
    double r = std::round(value * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

void WriteInline(const OrderedJson& value, std::string& out) {
    switch (value.type()) {
        case OrderedJson::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out += ", ";
                first = false;
                // The key goes through a JSON string so that dump adds the quotes and escapes.
                out += OrderedJson(it.key()).dump();
                out += ": ";
                WriteInline(it.value(), out);
            }
            out += '}';
            break;
        }
        case OrderedJson::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i) out += ", ";
                WriteInline(value[i], out);
            }
            out += ']';
            break;
        }
        case OrderedJson::value_t::number_float: out += FormatNumber(value.get<double>()); break;
        default: out += value.dump(); break;
    }
}

/// Stages and the model are opened up; everything else stays on one line.
bool OpensUp(const OrderedJson& value) {
    return value.is_object() && (value.contains("stages") || value.contains("bricks"));
}
// Set only while WriteContentJson runs; when null, no array is listed one element per line.
const std::vector<std::string>* ListKeys = nullptr;

bool ListsOneAPerLine(const std::string& key) {
    return ListKeys && std::find(ListKeys->begin(), ListKeys->end(), key) != ListKeys->end();
}

void WriteBlock(const OrderedJson& object, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<std::size_t>(indent + 1) * 2, ' ');
    out += "{\n";
    std::size_t n = 0;
    for (auto it = object.begin(); it != object.end(); ++it, ++n) {
        out += inner + OrderedJson(it.key()).dump() + ": ";
        const OrderedJson& value = it.value();
        // An empty list fails this test and ends up inline as "[]".
        if (value.is_array() && ListsOneAPerLine(it.key()) && !value.empty()) {
            out += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i) {
                out += inner + "  ";
                // Elements sit two levels below the object: at indent 0 keys start at column 2 and
                // elements at column 4, where an opened element's closing brace lands too.
                if (OpensUp(value[i]))
                    WriteBlock(value[i], indent + 2, out);
                else
                    WriteInline(value[i], out);
                out += i + 1 < value.size() ? ",\n" : "\n";
            }
            out += inner + "]";
        } else if (OpensUp(value)) {
            WriteBlock(value, indent + 1, out);
        } else {
            WriteInline(value, out);
        }
        out += n + 1 < object.size() ? ",\n" : "\n";
    }
    out += pad + "}";
}

}  // namespace

std::string FormatNumber(double value) {
    value = Round4(value);
    // Whole numbers lose their point, so 2.0 is written as 2. The upper limit keeps the digits
    // well within the buffer.
    if (std::abs(value - std::round(value)) < 1e-9 && std::abs(value) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    // Trailing zeros go first, then a bare point: 0.25 is printed as "0.2500" and cut to "0.25".
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

OrderedJson JsonVector(float x, float y, float z) { return OrderedJson::array({Round4(x), Round4(y), Round4(z)}); }

std::string WriteModelJson(const OrderedJson& document) {
    return WriteContentJson(document, {"stages", "bricks", "cameras"});
}

std::string WriteContentJson(const OrderedJson& document, const std::vector<std::string>& listKeys) {
    ListKeys = &listKeys;
    std::string out;
    if (document.is_object())
        WriteBlock(document, 0, out);
    else
        WriteInline(document, out);
    out += '\n';
    ListKeys = nullptr;
    return out;
}

}  // namespace Kestrum::Tools::ModelTool

namespace Kestrum::Tools::ModelTool {

// An empty path gives the document itself. The pointer leads into the document, so it holds only
// until a container on the way gains or loses elements.
OrderedJson* At(OrderedJson& document, const ApplicationState::GameState::Model::JsonPath& path) {
    OrderedJson* node = &document;
    for (const auto& step : path) {
        if (const auto* key = std::get_if<std::string>(&step)) {
            // The key is checked first because operator[] on a missing key would add a null member
            // to the document.
            if (!node->is_object() || !node->contains(*key)) return nullptr;
            node = &(*node)[*key];
        } else {
            std::size_t index = std::get<std::size_t>(step);
            if (!node->is_array() || index >= node->size()) return nullptr;
            node = &(*node)[index];
        }
    }
    return node;
}

}  // namespace Kestrum::Tools::ModelTool
