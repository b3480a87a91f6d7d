/*
 * Turns a text description of a brick model, drawn as character grids, into the model's JSON
 * document. Reading comes first: lines become a legend and a tree of parts, phases and layers,
 * with problems gathered along the way. Emitting then walks that tree from the top-level parts,
 * stacks the layers by level and matches runs of characters to brick footprints. Emitting starts
 * only when reading found no error, and a document is returned only when emitting found none
 * either. The parser's current part and phase decide where the next layer goes, so the order of
 * lines matters.
 */
#include "LayeredModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "ModelGeometry.h"
#include "engine/core/Format.h"
#include "game/bricks/BrickMaterialType.h"
#include "game/bricks/shapes/BrickGeometry.h"
#include "game/bricks/shapes/BrickShape.h"

namespace Kestrum::Tools::ModelTool {

namespace {

using ApplicationState::GameState::Bricks::ParseBrickMaterialType;
using ApplicationState::GameState::Bricks::Shapes::BrickShape;
using ApplicationState::GameState::Bricks::Shapes::BrickShapeFamily;

// Levels count plates, so a level times this value is a height in model units.
constexpr float PlateHeight = ApplicationState::GameState::Bricks::Shapes::BrickUnits::PlateHeight;
/// Shapes are measured in stud pitches.
constexpr float StudPitch = 1.0f;

// What one grid character stands for. Empty strings mean that the legend line didn't give that
// setting.
struct LegendEntry {
    int line = 0;
    /// The shapes to try, in order ("Brick1x4/Brick1x2/Brick1x1" fills any run of a wall).
    std::vector<std::pair<std::string, const BrickShape*>> shapes;
    // Left out of the document when empty or "Solid", so both give the same output.
    std::string material;
    std::string color;
    // A printed brick is not turned to fit the grid, see Directional.
    std::string print;
    /// The second material of a shape drawn in two (a wheel's hub): type and colour.
    std::string hubMaterial;
    std::string hubColor;
    std::optional<int> face;  // turn about y, degrees
    // The brick is still written, marked as ignored, but is left out of the brick count.
    bool ignored = false;
};

struct Layer {
    int line = 0;
    // How EmitPart finds the layer's height: Auto goes on top of the layer before, Absolute is
    // "@N", Relative is "+N", Same stays at the current level.
    enum class Level { Auto, Absolute, Relative, Same } level = Level::Auto;
    // The N of "@N" or "+N", in plates. It has no meaning for Auto and Same.
    int value = 0;
    std::string name;
    // Leading spaces are kept, since a character's index is its column. The first row has the
    // largest z.
    std::vector<std::string> rows;
};

struct Phase {
    int line = 0;
    std::string name;
    std::vector<Layer> layers;
};

struct Part;
/// A part's children in file order: a phase or a sub-part.
struct PartItem {
    // One of the two is set: a phase is owned here, while a sub-part is owned by the parser's list
    // of parts.
    std::unique_ptr<Phase> phase;
    Part* part = nullptr;
};

struct Part {
    int line = 0;
    std::string name;
    // Null for a top-level part, which Run emits itself. Others are emitted by their parent.
    Part* parent = nullptr;
    // x and z are in studs, y is in plates.
    glm::vec3 at{0.0f};
    float turn = 0.0f;
    // Written as the connect direction; a near-zero vector is rejected on reading.
    std::optional<glm::vec3> slide;
    bool skip = false;
    // Width and depth in studs. Without it EmitPart takes the size from the part's own layers.
    std::optional<glm::ivec2> grid;
    std::vector<PartItem> items;
};

// Splits at spaces and tabs. A '#' that begins a token starts a comment, while one inside a token
// or in quotes is kept, so a value such as "#a" needs its quotes. A quote left open runs to the
// end of the line.
std::vector<std::string> Tokens(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        if (line[i] == '"') {
            std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) end = line.size();
            out.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// The whole text must be the number, so "12x" fails, as does a leading '+'. On failure out may
// already hold the digits read, so callers must go by the result.
bool ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float& out) {
    std::istringstream in(text);
    in >> out;
    // Reaching the end of the text rules out trailing characters: "1.5x" leaves the 'x' unread and
    // fails.
    return !in.fail() && in.eof() && std::isfinite(out);
}

std::optional<int> ParseFace(const std::string& text) {
    if (text == "front") return 0;
    if (text == "left") return 90;
    if (text == "back") return 180;
    if (text == "right") return 270;
    return std::nullopt;
}

// Printable ASCII without the space. '#' is excluded because it begins a comment; '.' passes here,
// and ReadLegend rejects it separately since it marks an empty cell.
bool IsGridChar(char c) { return c != '#' && c > ' ' && c < 127; }

// Meant for one Run per object, as the counters, legend and parts are not reset. The text and the
// problem list belong to the caller and must outlive it.
class Parser {
public:
    Parser(std::string_view text, std::vector<LayeredProblem>& problems) : _text(text), _problems(problems) {}

    // Errors don't stop the reading, so one run reports as many as it can. The check after it
    // keeps EmitPart from working on a half-read tree, which would report follow-on errors.
    std::optional<LayeredModel> Run() {
        ReadLines();
        if (HasErrors()) return std::nullopt;
        if (_parts.empty()) Error(1, "no bricks: a description needs at least one layer");
        LayeredModel model;
        model.name = _name;
        model.catalogue = _catalogue;
        OrderedJson document = OrderedJson::object();
        document["version"] = 1;
        document["name"] = _name;
        document["cameras"] = OrderedJson::array();
        OrderedJson stages = OrderedJson::array();
        // Sub-parts are skipped here because EmitPart reaches them through their parent's items;
        // emitting them here too would double their bricks.
        for (auto& part : _parts)
            if (!part->parent) stages.push_back(EmitPart(*part));
        document["stages"] = std::move(stages);
        if (HasErrors()) return std::nullopt;
        model.document = std::move(document);
        // Counted by EmitLayer, so it is complete only after the stages are emitted.
        model.brickCount = _bricks;
        return model;
    }

private:
    bool HasErrors() const { return _errors > 0; }
    void Error(int line, std::string message) {
        _problems.push_back({line, std::move(message)});
        ++_errors;
    }

    // --- reading ---------------------------------------------------------------------------

    void ReadLines() {
        // Dropping '\r' makes both kinds of line ending read alike. The test after the loop keeps
        // a last line that has no newline.
        std::vector<std::string> lines;
        std::string current;
        for (char c : _text) {
            if (c == '\n') {
                lines.push_back(current);
                current.clear();
            } else if (c != '\r') {
                current += c;
            }
        }
        if (!current.empty()) lines.push_back(current);

        bool inLegend = false;
        // The layer that takes grid lines, or null when none is open. It points into the phase's
        // vector, so it is replaced whenever ReadLayer adds another one.
        Layer* layer = nullptr;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            const std::string& raw = lines[i];
            auto tokens = Tokens(raw);
            // An empty row within a grid therefore has to be drawn with dots.
            if (tokens.empty()) {
                layer = nullptr;  // a blank line or a comment ends a grid
                continue;
            }
            const std::string& word = tokens[0];
            // Inside the legend each line goes to ReadLegend until "end", so keywords have no
            // special meaning there.
            if (inLegend) {
                if (word == "end") {
                    inLegend = false;
                    if (tokens.size() > 1) Error(number, "nothing may follow \"end\"");
                } else {
                    ReadLegend(number, tokens);
                }
                continue;
            }
            // Keywords are tested before grid rows: a row whose first token is exactly "part" or
            // "layer" is read as that keyword even while a layer is open.
            if (word == "model") {
                if (tokens.size() != 2)
                    Error(number, "model \"NAME\": one name");
                else
                    _name = tokens[1];
                layer = nullptr;
            } else if (word == "catalogue") {
                ReadCatalogue(number, tokens);
                layer = nullptr;
            } else if (word == "legend") {
                inLegend = true;
                layer = nullptr;
            } else if (word == "part") {
                ReadPart(number, tokens);
                layer = nullptr;
            } else if (word == "phase") {
                ReadPhase(number, tokens);
                layer = nullptr;
            } else if (word == "layer") {
                layer = ReadLayer(number, tokens);
            } else if (layer) {
                // The raw line is used instead of the tokens, since leading and inner spaces hold
                // columns. A comment after a row is therefore rejected by the character check
                // below.
                std::string row = raw;
                while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.pop_back();
                bool ok = true;
                for (char c : row)
                    if (c != '.' && c != ' ' && !IsGridChar(c)) ok = false;
                if (!ok) Error(number, "a grid line holds legend characters, '.' and spaces only");
                layer->rows.push_back(row);
            } else {
                Error(number,
                      Engine::Format("\"{0}\" is not a keyword (model, catalogue, legend, part, phase, layer), and no "
                                     "layer is open for a grid line",
                                     word));
            }
        }
        if (inLegend) Error(static_cast<int>(lines.size()), "the legend has no \"end\"");
    }

    // Takes one character, "=", a shape list, then words in free order. A word that names a
    // material is the material, and the first other word that isn't a setting is the colour; a
    // second such word is an error.
    void ReadLegend(int line, const std::vector<std::string>& tokens) {
        if (tokens.size() < 4 || tokens[0].size() != 1 || tokens[1] != "=") {
            Error(line,
                  "a legend line reads: CHARACTER = SHAPE [MATERIAL] COLOUR [print NAME] [hub [MATERIAL] COLOUR] "
                  "[face front|back|left|right] [ignored]");
            return;
        }
        char c = tokens[0][0];
        if (!IsGridChar(c) || c == '.') {
            Error(line, Engine::Format("'{0}' can't stand for a brick", tokens[0]));
            return;
        }
        // The first entry stays in force, and the message names its line.
        if (_legend.count(c)) {
            Error(line, Engine::Format("'{0}' is already in the legend (line {1})", tokens[0], _legend[c].line));
            return;
        }
        LegendEntry entry;
        entry.line = line;
        // Cuts the list at each '/': "A/B" yields "A", then "B". The order is kept because
        // EmitLayer tries the shapes in that order, so larger ones should come first.
        std::string_view names = tokens[2];
        while (!names.empty()) {
            auto slash = names.find('/');
            std::string name(names.substr(0, slash));
            names = slash == std::string_view::npos ? std::string_view() : names.substr(slash + 1);
            const BrickShape* info = FindBrickShape(name);
            if (!info)
                Error(line, Engine::Format("unknown brick shape \"{0}\"", name));
            else
                entry.shapes.emplace_back(name, info);
        }
        for (std::size_t i = 3; i < tokens.size(); ++i) {
            const std::string& t = tokens[i];
            // Stepping i past the value keeps it from being read as a material or colour.
            if (t == "print" || t == "face") {
                if (i + 1 >= tokens.size()) {
                    Error(line, Engine::Format("\"{0}\" needs a value", t));
                    break;
                }
                const std::string& value = tokens[++i];
                if (t == "print") {
                    entry.print = value;
                } else if (auto face = ParseFace(value)) {
                    entry.face = *face;
                } else {
                    Error(line, Engine::Format("face \"{0}\": front, back, left or right", value));
                }
            } else if (t == "hub") {
                // The hub's material is optional. "hub C" takes C as the colour at once, while in
                // "hub M C" the material M is consumed first, which leaves i just before C.
                if (i + 1 < tokens.size() && ParseBrickMaterialType(tokens[i + 1])) entry.hubMaterial = tokens[++i];
                if (i + 1 >= tokens.size()) {
                    Error(line, "\"hub\" needs a colour");
                    break;
                }
                entry.hubColor = tokens[++i];
            } else if (t == "ignored") {
                entry.ignored = true;
            } else if (ParseBrickMaterialType(t)) {
                entry.material = t;
            } else if (entry.color.empty()) {
                entry.color = t;
            } else {
                Error(line, Engine::Format("\"{0}\": the entry already has the colour \"{1}\"", t, entry.color));
            }
        }
        if (entry.color.empty()) Error(line, "the entry needs a colour");
        // Stored even after an error, so that a later line with the same character is still
        // reported as a duplicate. Run stops before such an entry is used.
        _legend[c] = entry;
    }

    // Reads pairs of key and value, apart from "spawn", which takes a list. The result replaces
    // that of an earlier catalogue line as a whole, and fields not named keep the defaults of
    // CatalogueInfo.
    void ReadCatalogue(int line, const std::vector<std::string>& tokens) {
        CatalogueInfo info;
        bool hasId = false;
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            const std::string& key = tokens[i];
            if (key == "spawn") {
                if (i + 1 < tokens.size() && tokens[i + 1] == "auto") {
                    info.spawnAuto = true;
                    ++i;
                    continue;
                }
                // Takes whole numbers up to the first word that isn't one, which then becomes the
                // next key: "spawn 3 5 price 100" gives the batches 3 and 5, then a price of 100.
                while (i + 1 < tokens.size()) {
                    int n = 0;
                    if (!ParseInt(tokens[i + 1], n)) break;
                    if (n <= 0) Error(line, "spawn batches hold at least one brick");
                    info.bricksSpawnSequence.push_back(n);
                    ++i;
                }
                continue;
            }
            if (i + 1 >= tokens.size()) {
                Error(line, Engine::Format("\"{0}\" needs a value", key));
                break;
            }
            const std::string& value = tokens[++i];
            auto number = [&](int& out) {
                if (!ParseInt(value, out))
                    Error(line, Engine::Format("{0} \"{1}\" must be a whole number", key, value));
            };
            // Leaves the field at its default when the value isn't in the list, and builds the
            // list of names for the message.
            auto oneOf = [&](std::string& out, std::initializer_list<const char*> names) {
                for (const char* n : names)
                    if (value == n) {
                        out = value;
                        return;
                    }
                std::string list;
                for (const char* n : names) list += std::string(list.empty() ? "" : ", ") + n;
                Error(line, Engine::Format("{0} \"{1}\": one of {2}", key, value, list));
            };
            if (key == "id") {
                number(info.id);
                // Set even when the number is bad, so a wrong id isn't also reported as a missing
                // one.
                hasId = true;
            } else if (key == "order") {
                number(info.order);
            } else if (key == "price") {
                number(info.price);
            } else if (key == "reward") {
                number(info.rewardForBuild);
            } else if (key == "rarity") {
                oneOf(info.rarity, {"Usual", "Unusual", "Rare", "Epic", "Mythical"});
            } else if (key == "unlock") {
                oneOf(info.unlockType, {"Disabled", "BuyForCurrency", "DailyReward", "ChristmasEvent"});
            } else if (key == "cost") {
                oneOf(info.costType, {"Coin", "Gem"});
            } else if (key == "double") {
                if (value == "true" || value == "false")
                    info.haveDoubleRewardForFirsBuild = value == "true";
                else
                    Error(line, "double: true or false");
            } else {
                Error(line, Engine::Format(
                                "\"{0}\" is not a catalogue field (id, order, rarity, unlock, cost, price, reward, "
                                "double, spawn)",
                                key));
            }
        }
        if (!hasId) Error(line, "the catalogue line needs an id");
        _catalogue = info;
    }

    // The returned pointer stays valid while parts are added, because the list holds them by
    // unique_ptr.
    Part* FindPart(const std::string& name) {
        for (auto& p : _parts)
            if (p->name == name) return p.get();
        return nullptr;
    }

    /// Reads the three numbers after tokens[i] and moves i onto the last of them.
    bool ReadVector(int line, const std::vector<std::string>& tokens, std::size_t& i, glm::vec3& out) {
        // Three tokens must follow: with i at 2, six tokens are just enough, as 5 < 6. When too
        // few follow, the loop is not entered and nothing is read past the end.
        bool ok = i + 3 < tokens.size();
        for (int k = 0; ok && k < 3; ++k) ok = ParseFloat(tokens[i + 1 + static_cast<std::size_t>(k)], out[k]);
        if (!ok) {
            Error(line, Engine::Format("\"{0}\" needs three numbers", tokens[i]));
            return false;
        }
        i += 3;
        return true;
    }

    // Creates a part or reopens one by its name. Both clear the current phase, so a layer that
    // follows directly opens a new phase instead of joining an earlier one.
    void ReadPart(int line, const std::vector<std::string>& tokens) {
        if (tokens.size() < 2) {
            Error(line, "part NAME [in PARENT] [at X Y Z] [turn DEGREES] [slide X Y Z] [skip] [grid WIDTH DEPTH]");
            return;
        }
        if (Part* existing = FindPart(tokens[1])) {
            if (tokens.size() > 2)
                Error(line, Engine::Format("part \"{0}\" exists (line {1}): reopen it by name only", tokens[1],
                                           existing->line));
            _part = existing;
            _phase = nullptr;
            return;
        }
        auto part = std::make_unique<Part>();
        part->line = line;
        part->name = tokens[1];
        for (std::size_t i = 2; i < tokens.size(); ++i) {
            const std::string& t = tokens[i];
            if (t == "in" && i + 1 < tokens.size()) {
                // The parent must stand above, and the new part isn't in the list yet, so a part
                // can't contain itself and the recursion in EmitPart ends.
                part->parent = FindPart(tokens[++i]);
                if (!part->parent) Error(line, Engine::Format("no part \"{0}\" above this line", tokens[i]));
            } else if (t == "at") {
                // Returning here leaves the part out of the list. The error already recorded keeps
                // Run from emitting.
                if (!ReadVector(line, tokens, i, part->at)) return;
            } else if (t == "slide") {
                glm::vec3 v(0.0f);
                if (!ReadVector(line, tokens, i, v)) return;
                if (glm::length(v) < 1e-5f) Error(line, "slide needs a direction");
                part->slide = v;
            } else if (t == "turn" && i + 1 < tokens.size()) {
                if (!ParseFloat(tokens[++i], part->turn)) Error(line, "turn needs degrees");
            } else if (t == "skip") {
                part->skip = true;
            } else if (t == "grid" && i + 2 < tokens.size()) {
                int w = 0, d = 0;
                if (!ParseInt(tokens[i + 1], w) || !ParseInt(tokens[i + 2], d) || w < 1 || d < 1)
                    Error(line, "grid needs a width and a depth in studs");
                part->grid = glm::ivec2(w, d);
                i += 2;
            } else {
                Error(line, Engine::Format("\"{0}\" is not a part setting (in, at, turn, slide, skip, grid)", t));
            }
        }
        // The raw pointer is taken before the part moves into the list; the move changes the
        // owner, not the address.
        _part = part.get();
        _phase = nullptr;
        // Joining the parent's items at this point fixes the build order: the sub-part comes after
        // the phases the parent has so far and before those added when it is reopened.
        if (part->parent) {
            PartItem item;
            item.part = part.get();
            part->parent->items.push_back(std::move(item));
        }
        _parts.push_back(std::move(part));
    }

    // Lets a description skip the "part" line: the first phase or layer then opens a part named
    // after the model, or "Model" if no name has been read yet.
    Part& CurrentPart(int line) {
        if (!_part) {
            auto part = std::make_unique<Part>();
            part->line = line;
            part->name = _name.empty() ? "Model" : _name;
            _part = part.get();
            _parts.push_back(std::move(part));
        }
        return *_part;
    }

    void ReadPhase(int line, const std::vector<std::string>& tokens) {
        if (tokens.size() != 2) {
            Error(line, "phase NAME");
            return;
        }
        Part& part = CurrentPart(line);
        auto phase = std::make_unique<Phase>();
        phase->line = line;
        phase->name = tokens[1];
        // The phase lives on the heap, so this pointer still holds after the item is moved into
        // the part and when the part's items grow.
        _phase = phase.get();
        PartItem item;
        item.phase = std::move(phase);
        part.items.push_back(std::move(item));
    }

    Layer* ReadLayer(int line, const std::vector<std::string>& tokens) {
        // The two tokens given here pass ReadPhase's count check, so a phase is open from here on.
        if (!_phase) ReadPhase(line, {"phase", "Build"});
        Layer layer;
        layer.line = line;
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            const std::string& t = tokens[i];
            int n = 0;
            if (t == "same") {
                layer.level = Layer::Level::Same;
            } else if (t.size() > 1 && (t[0] == '@' || t[0] == '+') && ParseInt(t.substr(1), n)) {
                layer.level = t[0] == '@' ? Layer::Level::Absolute : Layer::Level::Relative;
                layer.value = n;
            } else if (layer.name.empty()) {
                layer.name = t;
            } else {
                Error(line, Engine::Format("\"{0}\": a layer takes a level (@N, +N, same) and a name", t));
            }
        }
        _phase->layers.push_back(std::move(layer));
        // Valid until the next layer is added to this phase, when the vector may move its
        // elements.
        return &_phase->layers.back();
    }

    // --- emitting --------------------------------------------------------------------------

    OrderedJson EmitPart(Part& part) {
        // Emits a part and, by recursion, its sub-parts, in file order. Sub-parts work out their
        // own grid and count levels from 0 again, as those are local to this call.
        OrderedJson json = OrderedJson::object();
        json["type"] = "part";
        json["name"] = part.name;
        // The height is given in plates and the other two in studs, hence the two factors.
        json["modelPosition"] = JsonVector(part.at.x * StudPitch, part.at.y * PlateHeight, part.at.z * StudPitch);
        if (part.turn != 0.0f) json["modelRotation"] = JsonVector(0.0f, part.turn, 0.0f);
        if (part.slide) json["connectDirection"] = JsonVector(part.slide->x, part.slide->y, part.slide->z);
        if (part.skip) json["skipInstalling"] = true;
        json["camera"] = OrderedJson::object();
        json["pose"] = OrderedJson::object();

        // Without a declared grid, the widest row and the deepest layer over all phases set one
        // size for the whole part, which keeps its layers aligned. As bricks are placed from the
        // grid's centre, widening one row from 4 to 5 shifts the whole part by half a stud; a
        // declared grid prevents that.
        glm::ivec2 grid = part.grid.value_or(glm::ivec2(0));
        if (!part.grid)
            for (auto& item : part.items)
                if (item.phase)
                    for (auto& layer : item.phase->layers) {
                        grid.y = std::max(grid.y, static_cast<int>(layer.rows.size()));
                        for (auto& row : layer.rows) grid.x = std::max(grid.x, static_cast<int>(row.size()));
                    }

        OrderedJson stages = OrderedJson::array();
        // Both run on across the phases, so a new phase builds on top of the last one. A sub-part
        // in between doesn't change them.
        int level = 0, lastHeight = 0;
        bool any = false;
        for (auto& item : part.items) {
            if (item.part) {
                stages.push_back(EmitPart(*item.part));
                any = true;
                continue;
            }
            Phase& phase = *item.phase;
            OrderedJson phaseJson = OrderedJson::object();
            phaseJson["type"] = "phase";
            phaseJson["name"] = phase.name;
            phaseJson["camera"] = OrderedJson::object();
            phaseJson["pose"] = OrderedJson::object();
            OrderedJson groups = OrderedJson::array();
            for (auto& layer : phase.layers) {
                // With heights of 3, 3 and 1 plates, three Auto layers start at levels 0, 3 and 6.
                // Auto adds the height of the latest layer that placed a brick, so after a Same
                // layer it is that layer's height that counts.
                switch (layer.level) {
                    case Layer::Level::Auto: level += lastHeight; break;
                    case Layer::Level::Absolute: level = layer.value; break;
                    case Layer::Level::Relative: level += layer.value; break;
                    case Layer::Level::Same: break;
                }
                int height = 0;
                // Compared below, so that a layer left empty by errors already reported doesn't
                // get a second message.
                const int errorsBefore = _errors;
                OrderedJson bricks = EmitLayer(layer, grid, level, height);
                if (height > 0) lastHeight = height;
                if (bricks.empty()) {
                    if (_errors == errorsBefore) Error(layer.line, "the layer holds no brick");
                    continue;
                }
                OrderedJson group = OrderedJson::object();
                group["type"] = "group";
                group["name"] = layer.name.empty() ? Engine::Format("Level{0}", level) : layer.name;
                group["bricks"] = std::move(bricks);
                groups.push_back(std::move(group));
            }
            if (groups.empty()) {
                // Layers that gave no group were reported one by one, so the message is kept for a
                // phase without layers.
                if (phase.layers.empty())
                    Error(phase.line, Engine::Format("the phase \"{0}\" has no layer", phase.name));
                continue;
            }
            phaseJson["stages"] = std::move(groups);
            stages.push_back(std::move(phaseJson));
            any = true;
        }
        if (!any && part.items.empty()) Error(part.line, Engine::Format("the part \"{0}\" has no phase", part.name));
        json["stages"] = std::move(stages);
        return json;
    }

    // Tells whether a turn would change the look of the brick beyond its footprint. EmitLayer
    // doesn't turn such a brick by itself; the legend has to say so with "face".
    static bool Directional(const LegendEntry& entry, const BrickShape& info) {
        if (!entry.print.empty()) return true;
        auto family = info.family;
        return family == BrickShapeFamily::Slope || family == BrickShapeFamily::InvertedSlope ||
               family == BrickShapeFamily::Arch || family == BrickShapeFamily::Window ||
               family == BrickShapeFamily::Wedge || family == BrickShapeFamily::Hinge;
    }

    // Scans row by row from the left. At a cell not yet covered it tries the entry's shapes in
    // order, with that cell as the footprint's first corner, and takes the first that fits. With
    // footprints of 4x1, 2x1 and 1x1, a single run of seven equal characters becomes bricks of 4,
    // 2 and 1. The tallest brick placed is returned in height.
    OrderedJson EmitLayer(const Layer& layer, const glm::ivec2& grid, int level, int& height) {
        OrderedJson bricks = OrderedJson::array();
        const int rows = static_cast<int>(layer.rows.size());
        // This can happen only with a declared grid, since a derived one covers the largest layer.
        if (rows > grid.y)
            Error(layer.line, Engine::Format("the layer has {0} lines; the part's grid is {1} deep", rows, grid.y));
        // Cells covered by a placed brick. The rows are as long as the text rows, so an index must
        // be checked against the row first.
        std::vector<std::vector<bool>> used(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            used[static_cast<std::size_t>(r)].assign(layer.rows[static_cast<std::size_t>(r)].size(), false);
            if (static_cast<int>(layer.rows[static_cast<std::size_t>(r)].size()) > grid.x)
                Error(layer.line + 1 + r, Engine::Format("the line is {0} wide; the part's grid is {1} wide",
                                                         layer.rows[static_cast<std::size_t>(r)].size(), grid.x));
        }
        // Cells outside the drawing read as empty, so a footprint that reaches past a short row or
        // the last row simply doesn't fit.
        auto cell = [&](int r, int c) -> char {
            if (r < 0 || r >= rows) return '.';
            const std::string& row = layer.rows[static_cast<std::size_t>(r)];
            return c >= 0 && c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : '.';
        };
        for (int r = 0; r < rows; ++r) {
            const std::string& row = layer.rows[static_cast<std::size_t>(r)];
            for (int c = 0; c < static_cast<int>(row.size()); ++c) {
                char ch = row[static_cast<std::size_t>(c)];
                if (ch == '.' || ch == ' ' || used[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) continue;
                // Row r stands r + 1 lines below the layer line, because a blank line or a comment
                // would have ended the grid.
                const int line = layer.line + 1 + r;
                auto found = _legend.find(ch);
                if (found == _legend.end()) {
                    Error(line, Engine::Format("'{0}' at column {1} is not in the legend", std::string(1, ch), c + 1));
                    used[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
                    continue;
                }
                const LegendEntry& entry = found->second;
                if (entry.shapes.empty()) continue;
                bool placed = false;
                for (const auto& [shapeName, info] : entry.shapes) {
                    const glm::ivec2 footprint = info->footprint;
                    // A given face is the sole turn tried. Directional and square shapes stay at
                    // 0, and the others are tried unturned first, then at 90 degrees.
                    std::vector<int> turns;
                    if (entry.face)
                        turns = {*entry.face};
                    else if (Directional(entry, *info) || footprint.x == footprint.y)
                        turns = {0};
                    else
                        turns = {0, 90};
                    for (int turn : turns) {
                        // At 90 and 270 degrees width and depth change places: 4x1 covers one
                        // column and four rows.
                        glm::ivec2 size = turn % 180 == 0 ? footprint : glm::ivec2(footprint.y, footprint.x);
                        bool fits = true;
                        for (int dr = 0; dr < size.y && fits; ++dr)
                            for (int dc = 0; dc < size.x && fits; ++dc) {
                                int rr = r + dr, cc = c + dc;
                                // The order of the two tests matters: the character is never '.',
                                // so a cell outside the drawing fails the first test and used is
                                // not indexed there.
                                fits = cell(rr, cc) == ch &&
                                       !used[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)];
                            }
                        if (!fits) continue;
                        for (int dr = 0; dr < size.y; ++dr)
                            for (int dc = 0; dc < size.x; ++dc)
                                used[static_cast<std::size_t>(r + dr)][static_cast<std::size_t>(c + dc)] = true;
                        // The brick's centre, measured from the grid's centre. On a grid 8 wide, a
                        // brick 4 wide at column 0 gets 0 + 2 - 4 = -2.
                        float x = (static_cast<float>(c) + static_cast<float>(size.x) * 0.5f -
                                   static_cast<float>(grid.x) * 0.5f) *
                                  StudPitch;
                        // Rows run against z: on a grid 4 deep, a brick 1 deep in row 0 gets 2 - 0
                        // - 0.5 = 1.5, and one in row 3 gets -1.5.
                        float z = (static_cast<float>(grid.y) * 0.5f - static_cast<float>(r) -
                                   static_cast<float>(size.y) * 0.5f) *
                                  StudPitch;
                        // Comes from the level alone; nothing is added for the brick's own height.
                        float y = static_cast<float>(level) * PlateHeight;
                        OrderedJson brick = OrderedJson::object();
                        brick["shape"] = shapeName;
                        if (!entry.material.empty() && entry.material != "Solid") brick["material"] = entry.material;
                        brick["color"] = entry.color;
                        if (!entry.print.empty()) brick["print"] = entry.print;
                        // With a hub the two materials are listed as well, the body first and the
                        // hub second. The plain material and colour above are still written.
                        if (!entry.hubColor.empty()) {
                            OrderedJson body = OrderedJson::object(), hub = OrderedJson::object();
                            if (!entry.material.empty() && entry.material != "Solid") body["material"] = entry.material;
                            body["color"] = entry.color;
                            if (!entry.hubMaterial.empty() && entry.hubMaterial != "Solid")
                                hub["material"] = entry.hubMaterial;
                            hub["color"] = entry.hubColor;
                            brick["materials"] = OrderedJson::array({std::move(body), std::move(hub)});
                        }
                        brick["position"] = JsonVector(x, y, z);
                        if (turn != 0) brick["rotation"] = JsonVector(0.0f, static_cast<float>(turn), 0.0f);
                        if (entry.ignored)
                            brick["ignored"] = true;
                        else
                            ++_bricks;
                        bricks.push_back(std::move(brick));
                        // Ignored bricks count here too, so they lift the next Auto layer like the
                        // others.
                        height = std::max(height, info->heightInPlates);
                        placed = true;
                        // Leaves the turns; the test after that loop leaves the shapes, so one
                        // cell starts at most one brick.
                        break;
                    }
                    if (placed) break;
                }
                // Names the shapes tried. The scan goes on with the next cell, so one misdrawn
                // brick can be reported at several columns.
                if (!placed) {
                    std::string shapes;
                    for (const auto& [shapeName, info] : entry.shapes)
                        shapes += (shapes.empty() ? "" : " or ") + Engine::Format("{0} ({1}x{2} studs)", shapeName,
                                                                                  info->footprint.x, info->footprint.y);
                    Error(line,
                          Engine::Format(
                              "the '{0}' at column {1} doesn't fill a {2}{3}: each brick needs its whole footprint "
                              "in one character",
                              std::string(1, ch), c + 1, shapes, entry.face ? ", turned as its face says" : ""));
                    used[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
                }
            }
        }
        return bricks;
    }

    std::string_view _text;
    std::vector<LayeredProblem>& _problems;
    // Counted apart from the problem list, which may already hold entries from the caller.
    int _errors = 0;
    std::string _name;
    std::optional<CatalogueInfo> _catalogue;
    std::map<char, LegendEntry> _legend;
    // Owns the parts in file order, parents before their sub-parts. Other pointers to parts refer
    // to these.
    std::vector<std::unique_ptr<Part>> _parts;
    Part* _part = nullptr;
    // Null after a "part" line, which makes the next layer open a phase named "Build".
    Phase* _phase = nullptr;
    int _bricks = 0;
};

}  // namespace

// Problems are appended to the list without clearing it; nullopt means that at least one was
// added.
std::optional<LayeredModel> ParseLayeredModel(std::string_view text, std::vector<LayeredProblem>& problems) {
    return Parser(text, problems).Run();
}

}  // namespace Kestrum::Tools::ModelTool
