// Localization tables, lookups with fallback, the LocalizeText component and the shipped tables.
#include <fstream>
#include <regex>
#include <set>

#include "application/localization/LocalizationManager.h"
#include "application/localization/LocalizeText.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure::Localization;

namespace {

// Creates missing parent folders and replaces an existing file. Binary mode keeps the line endings
// exactly as the test wrote them, which matters for the CR LF cases.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// A content folder of the test's own with the given tables and the given configured languages.
class LocalizationContent {
public:
    // Writes the tables and the language list, points Resources at the folder, then resets the
    // manager so that the next Initialize reads from here. Tables and configured languages are
    // separate arguments, so a test can configure a language that no table has.
    LocalizationContent(const std::map<std::string, std::string>& tables, const std::vector<std::string>& languages) {
        for (auto& [name, text] : tables) WriteFile(_dir.Path() / "Localization" / (name + ".csv"), text);
        nlohmann::json list = nlohmann::json::array();
        for (auto& l : languages) list.push_back({{"Language", l}, {"Title", l + " title"}});
        WriteFile(_dir.Path() / "Localization" / "LocalizationConfig.json",
                  nlohmann::json{{"_supportedLanguages", list}}.dump());
        // Must be read before the directory is replaced, as the destructor restores it.
        _previous = Resources::ContentDirectory();
        Resources::SetContentDirectory(_dir.Path());
        LocalizationManager::ResetForTests();
    }
    // Runs even when a failed ASSERT leaves the test early, so later tests get the former content
    // folder and a manager without these tables.
    ~LocalizationContent() {
        LocalizationManager::ResetForTests();
        Resources::SetContentDirectory(_previous);
    }

private:
    // Members are destroyed after the destructor's body, so Resources already points elsewhere
    // when this folder object goes.
    Kestrum::Tests::TempDirectory _dir;
    std::filesystem::path _previous;
};

// The rows are chosen for the lookups below: UI_Start has capitals in its key, ui_only_english has
// empty Russian and German cells for the fallback, and the greeting is quoted because it contains
// a comma. The Russian ui_ok is written in Cyrillic letters, so it compares unequal to the English
// OK although it looks the same.
const char* BasicTable =
    "Key,English,Russian,German\r\n"
    "ui_ok,OK,ОК,OK\r\n"
    "UI_Start,Start,Начать,Starten\r\n"
    "ui_only_english,Only English,,\r\n"
    "ui_greeting,\"Hello, {0}!\",\"Привет, {0}!\",\"Hallo, {0}!\"\r\n";

}  // namespace

TEST(LocalizationCsvReaderTest, QuotedFieldsKeepCommasQuotesAndLineBreaks) {
    struct Case {
        std::string name, file, expected;
    };
    // Each file holds one key k, and the expected text is its English value after clean-up. CR LF
    // inside quotes becomes a lone line feed, and a doubled quote becomes a single one even in an
    // unquoted field. In the East Asian case a space is added after the full stop, before the
    // opening bracket and after the closing one. The last case fails if quoted text is matched
    // from the first quote to the last, which would swallow the separator between the two fields.
    const std::vector<Case> cases = {
        {"comma, doubled quote and line break", "Key,English\nk,\"Say \"\"hi\"\", then\nwave\"\n",
         "Say \"hi\", then\nwave"},
        {"CR LF inside quotes", "Key,English\r\nk,\"one\r\ntwo\"\r\n", "one\ntwo"},
        {"trimmed", "Key , English \n  k  ,   spaced out   \n", "spaced out"},
        {"doubled quote unquoted", "Key,English\nk,a \"\"b\"\"\n", "a \"b\""},
        {"empty lines skipped", "\n\nKey,English\n\n   \nk,v\n\n", "v"},
        {"East Asian punctuation", "Key,English\nk,好。走（快）！\n", "好。 走 （快） ！"},
        {"byte-order mark", "\xEF\xBB\xBFKey,English\nk,v\n", "v"},
        {"two quoted fields, text between them", "Key,English,Russian\nk,\"a,b\",\"c,d\"\n", "a,b"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read adds to the tables it is given, so each case starts with empty ones.
        LocalizationTables tables;
        auto result = LocalizationCsvReader::Read(c.file, tables);
        EXPECT_TRUE(result.ok) << result.error;
        // Checked before the lookup below, because operator[] would quietly create a missing
        // language.
        ASSERT_EQ(tables.count("English"), 1u);
        EXPECT_EQ(tables["English"]["k"], c.expected);
    }
}

TEST(LocalizationCsvReaderTest, ShortLineOrRepeatedKeyStopsTheFileKeepingEarlierEntries) {
    LocalizationTables tables;
    // The header has three columns and the line for b only two. Reading stops there: a was already
    // stored and stays, while c, though well formed, is not reached.
    auto result = LocalizationCsvReader::Read("Key,English,Russian\na,A,А\nb,B\nc,C,Ц\n", tables);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("has 2 fields, the header has 3"), std::string::npos) << result.error;
    EXPECT_EQ(tables["English"].count("a"), 1u);
    EXPECT_EQ(tables["English"].count("c"), 0u);

    LocalizationTables again;
    // Keys are compared in lower case, so UI_A repeats ui_a. The error names the lowered key and
    // the first value stays.
    result = LocalizationCsvReader::Read("Key,English\nui_a,1\nUI_A,2\n", again);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("ui_a appears twice"), std::string::npos) << result.error;
    EXPECT_EQ(again["English"]["ui_a"], "1");
}

TEST(LocalizationManagerTest, LooksUpAnyCaseFallsBackToEnglishAndMarksMissingKeys) {
    LocalizationContent content({{"Basic", BasicTable}}, {"English", "Russian", "German", "French"});
    LocalizationManager::Initialize("Russian");
    EXPECT_EQ(LocalizationManager::Language(), "Russian");
    // French is configured but has no table, so it is not offered.
    std::vector<std::string> supported;
    for (auto& e : LocalizationManager::SupportedLanguages()) supported.push_back(e.Language);
    EXPECT_EQ(supported, (std::vector<std::string>{"English", "Russian", "German"}));

    // Capturing starts after Initialize, so the count at the end covers the lookups alone.
    LogCapture log;
    EXPECT_EQ(LocalizationManager::Localize("ui_start"), "Начать");  // capitals in the table
    EXPECT_EQ(LocalizationManager::Localize("UI_OK"), "ОК");         // capitals in the lookup
    EXPECT_EQ(LocalizationManager::Localize("ui_only_english"), "Only English");
    EXPECT_TRUE(log.Contains("Translation not found: ui_only_english (Russian).", LogLevel::Warning));
    // The key is in neither the Russian nor the English column, so the result is the lowered key
    // with a # in front.
    EXPECT_EQ(LocalizationManager::Localize("No_Such_Key"), "#no_such_key");
    // One warning came from the English fallback and one from the missing key; the two lookups
    // that found Russian text added none.
    EXPECT_EQ(log.Count("Translation not found"), 2);
}

TEST(LocalizationManagerTest, UnsupportedLanguageSelectsEnglishAndInitializeRunsOnce) {
    LocalizationContent content({{"Basic", BasicTable}}, {"English", "Russian", "German"});
    int changes = 0;
    // Subscribed before Initialize, so a change raised during initialization would be counted too.
    LocalizationManager::LocalizationChanged.Subscribe([&] { ++changes; });
    LocalizationManager::Initialize("Klingon");
    EXPECT_EQ(LocalizationManager::Language(), "English");
    EXPECT_EQ(changes, 0);                      // English was already current
    LocalizationManager::Initialize("German");  // ignored: the tables are read once per run
    EXPECT_EQ(LocalizationManager::Language(), "English");

    LocalizationManager::SetLanguage("German");
    // Choosing the current language again raises no event, so the count stays at 1 after two
    // calls.
    LocalizationManager::SetLanguage("German");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(LocalizationManager::Localize("ui_start"), "Starten");
}

TEST(LocalizationManagerTest, LookupBeforeInitializeAndLanguageWithoutTable) {
    LocalizationContent content({{"Basic", BasicTable}}, {"English"});
    LogCapture log;
    // Before the tables are read, a lookup gives the lowered key without the # that marks a
    // missing one, and logs an error.
    EXPECT_EQ(LocalizationManager::Localize("UI_Start"), "ui_start");
    EXPECT_TRUE(log.Contains("Localization not initialized!", LogLevel::Error));

    LocalizationManager::Initialize("English");
    // The setter accepts the unknown language; it is the next lookup that logs the error and falls
    // back to English.
    LocalizationManager::SetLanguage("Japanese");  // not checked when written
    EXPECT_EQ(LocalizationManager::Localize("ui_start"), "Start");
    EXPECT_TRUE(log.Contains("Language not found: Japanese", LogLevel::Error));
}

TEST(LocalizationManagerTest, BrokenFileKeepsTheOtherFiles) {
    // The first table repeats ui_a with another value. Its entry from before the repetition stays
    // in use, and the second table is loaded as usual.
    LocalizationContent content(
        {{"A_Broken", "Key,English\nui_a,A\nui_a,again\n"}, {"B_Good", "Key,English\nui_b,B\n"}}, {"English"});
    LogCapture log;
    LocalizationManager::Initialize("English");
    EXPECT_TRUE(log.Contains("[LocalizationManager] Table A_Broken.csv is broken", LogLevel::Error));
    EXPECT_EQ(LocalizationManager::Localize("ui_a"), "A");
    EXPECT_EQ(LocalizationManager::Localize("ui_b"), "B");
}

class LocalizeTextTest : public Kestrum::Tests::UiFixture {
protected:
    /// A UI label with a LocalizeText on it.
    LocalizeText* MakeLabel(const std::string& key, Text*& label) {
        auto* rt = Make("Label", nullptr, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(300, 60));
        label = rt->gameObject().AddComponent<Text>();
        // A marker that shows whether the component has written to the label yet.
        label->SetText("unset");
        auto* localize = rt->gameObject().AddComponent<LocalizeText>();
        // Setting the key after adding the component is early enough, because the component first
        // writes its text in the next step.
        localize->_localizationKey = key;
        return localize;
    }
};

TEST_F(LocalizeTextTest, ShowsItsKeyOnTheFirstFrameAndFollowsLanguageKeepingArguments) {
    LocalizationContent content({{"Basic", BasicTable}}, {"English", "Russian", "German"});
    LocalizationManager::Initialize("English");
    Text* label = nullptr;
    auto* text = MakeLabel("ui_start", label);
    EXPECT_EQ(label->text(), "unset");
    Step();
    EXPECT_EQ(label->text(), "Start");

    // The argument is kept with the key: when the language changes, the Russian pattern is filled
    // with the same 42 without another call.
    text->LocalizeWith("ui_greeting", 42);
    EXPECT_EQ(label->text(), "Hello, 42!");
    LocalizationManager::SetLanguage("Russian");
    EXPECT_EQ(label->text(), "Привет, 42!");
    text->Localize("ui_ok");  // without arguments the old ones are dropped
    EXPECT_TRUE(text->formatEntries().empty());
    LocalizationManager::SetLanguage("German");
    EXPECT_EQ(label->text(), "OK");

    // An empty key clears the label; it is not treated as a missing translation, which would show
    // a # mark.
    text->Localize("");
    EXPECT_EQ(label->text(), "");

    Destroy(&text->gameObject());
    Step();
    // The event is static and outlives the components, so a destroyed one has to unsubscribe or
    // the next language change would call into it.
    EXPECT_FALSE(LocalizationManager::LocalizationChanged.HasSubscribers());
    LocalizationManager::SetLanguage("English");  // nobody is left to call
}

TEST_F(LocalizeTextTest, ACopyWritesItsOwnLabelAndFollowsLanguageOnItsOwn) {
    LocalizationContent content({{"Basic", BasicTable}}, {"English", "Russian"});
    LocalizationManager::Initialize("English");
    Text* label = nullptr;
    auto* original = MakeLabel("ui_start", label);
    // The original has shown its text and follows the language before it is copied, so the copy is
    // made from a component already in use.
    Step();
    auto* copyObject = Instantiate(original->gameObject(), &canvas->transform());
    auto* copyLabel = copyObject->GetComponent<Text>();
    auto* copy = copyObject->GetComponent<LocalizeText>();
    Step();
    copy->Localize("ui_ok");
    EXPECT_EQ(copyLabel->text(), "OK");
    EXPECT_EQ(label->text(), "Start");
    // With the original gone, the copy can follow the language change only through its own
    // subscription.
    Destroy(&original->gameObject());
    Step();
    LocalizationManager::SetLanguage("Russian");
    EXPECT_EQ(copyLabel->text(), "ОК");
}

TEST_F(LocalizeTextTest, EmptyKeyShowsEmptyTextAndStaysUnlocalized) {
    LocalizationContent content({{"Basic", BasicTable}}, {"English"});
    LocalizationManager::Initialize("English");
    Text* label = nullptr;
    auto* text = MakeLabel("", label);
    Step();
    // The empty key still replaces the marker text, yet the component does not count as localized.
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(text->isLocalized());
}

TEST(ShippedLocalizationTest, EveryKeyHasTextInEverySupportedLanguageWithTheSamePlaceholders) {
    // No content folder of the test's own is set here, so Initialize reads the shipped tables.
    LocalizationManager::ResetForTests();
    LocalizationManager::Initialize("English");
    std::vector<std::string> supported;
    for (auto& e : LocalizationManager::SupportedLanguages()) {
        supported.push_back(e.Language);
        EXPECT_FALSE(e.Title.empty());
    }
    EXPECT_EQ(supported,
              (std::vector<std::string>{"English", "Russian", "German", "French", "Spanish", "Portuguese", "Italian"}));

    // Every key of every shipped table, read straight from the files.
    LocalizationTables tables;
    for (auto& entry : std::filesystem::directory_iterator(Resources::ContentDirectory() / "Localization")) {
        if (entry.path().extension() != ".csv") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // All files are read into the same tables, which then hold the keys of every shipped file
        // together.
        auto result = LocalizationCsvReader::Read(text, tables);
        EXPECT_TRUE(result.ok) << entry.path() << ": " << result.error;
    }
    // Matches a brace, digits and an optional format, such as {0} or {0:00}. Braces around a word,
    // such as {name}, are not counted.
    const std::regex placeholder(R"(\{\d+[^}]*\})");
    auto placeholders = [&](const std::string& s) {
        // A multiset ignores order but keeps repetitions: "{0} of {1}" agrees with "{1}: {0}",
        // while a translation that uses {0} twice differs from one that uses it once.
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    // Without this check an empty table would pass, since the loop below would have nothing to
    // compare.
    ASSERT_GT(tables["English"].size(), 50u);
    for (auto& [key, english] : tables["English"]) {
        for (auto& language : supported) {
            // operator[] gives an empty string for a missing key, which the next expectation
            // reports.
            const std::string& text = tables[language][key];
            EXPECT_FALSE(text.empty()) << key << " has no " << language << " text";
            EXPECT_EQ(placeholders(text), placeholders(english)) << key << " in " << language;
        }
    }
    // The keys the game's code names.
    for (const char* key :
         {"t_day", "t_hour", "t_minute", "t_second", "ui_cancel", "ui_claim", "ui_day", "ui_noThx", "ui_ok",
          "ui_xEventUnlock", "ui_tutorial_hint_drag", "ui_tutorial_hint_tap", "ui_tutorial_h_tap_drag",
          "ui_rarity_usual", "ui_rarity_unusual", "ui_rarity_rare", "ui_rarity_epic", "ui_rarity_mythical"})
        EXPECT_EQ(tables["English"].count(ToLowerKey(key)), 1u) << key;
    // The keys that shipped configuration assets name.
    auto visuals = Resources::LoadJson("ScriptableConfigs/ItemsVisualParameters");
    // An ASSERT, because the optional is dereferenced right after it.
    ASSERT_TRUE(visuals.has_value());
    for (auto& item : (*visuals)["_parameters"])
        EXPECT_EQ(tables["English"].count(ToLowerKey(item["NameLKey"].get<std::string>())), 1u) << item.dump();
    for (const char* key : {"ui_marathon_newbee_name", "ui_marathon_newbee_description"})
        EXPECT_EQ(tables["English"].count(key), 1u) << key;
    // Leaves no loaded shipped tables behind in the static manager for later tests.
    LocalizationManager::ResetForTests();
}
