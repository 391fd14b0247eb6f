// The language of dez's messages, chosen from the locale or with --lang, and the refusal of
// files that are no template, by every command that opens one.
#include <functional>
#include <random>
#include <vector>

#include "dez_test_support.h"
#include "files/file_key.h"
#include "files/scrambled_container.h"
#include "model/string_table.h"

namespace {

namespace fs = std::filesystem;

// Selects which string table an expected message is taken from.
enum class Texts { kEnglish, kChinese };

// Expected texts come from the same message ids and tables the program uses, so the tests do not
// repeat translated wording.
std::string Text(Texts texts, int id) {
    return texts == Texts::kEnglish ? EnglishText(id) : StringTable::Chinese().Get(id);
}

// Builds the refusal as the cannot-open text, the file in double quotes, a colon and the reason's
// text.
std::string Refusal(Texts texts, const std::string& file, int reason) {
    return Text(texts, IDS_CANNOT_OPEN) + " \"" + file + "\": " + Text(texts, reason);
}

// src is never created, so batch always fails with the bad-source-folder message. dst exists and
// must stay empty. junk is plain text that is not a template.
struct LanguageTest : DezTest {
    std::string src = folder.File("src");  // missing
    std::string dst = folder.File("dst");
    std::string junk = folder.File("junk.crd");  // text, but no template

    LanguageTest() {
        fs::create_directories(dst);
        TestFolder::Write(junk, "shopping list\r\nmilk=2\r\n");
        SaveCardTemplate(file, 1);
    }
};

TEST_F(LanguageTest, EveryCommandSpeaksTheLocalesLanguage) {
    // misread switches to mode 1 and then opens the design-mode card, which gives the bad-format
    // message with status 0. refused opens junk and fails with 1. In both cases automate prints
    // "message " and the text on stdout.
    const std::string misread = folder.File("misread.dez"), refused = folder.File("refused.dez");
    TestFolder::Write(misread, "SetMode 1\nOpenProject \"dz:" + file + "\"\n");
    TestFolder::Write(refused, "OpenProject \"dz:" + junk + "\"\n");
    struct Command {
        std::string arguments;
        int status;
        bool on_stdout;
        std::function<std::string(Texts)> message;
    };
    const auto not_a_template = [&](Texts t) { return Refusal(t, junk, IDS_NOT_A_TEMPLATE); };
    const Command commands[] = {
        // A design-mode card read in use mode: the reader's message.
        {"info " + file + " --mode 1", 0, true,
         [](Texts t) { return Text(t, IDS_BAD_FILE_FORMAT); }},
        {"automate " + misread, 0, true,
         [](Texts t) { return "message " + Text(t, IDS_BAD_FILE_FORMAT); }},
        {"batch " + file + " --src " + src + " --dst " + dst, 1, false,
         [&](Texts t) { return Text(t, IDS_BAD_SOURCE_FOLDER) + " (--src " + src + ")"; }},
        {"info " + junk, 1, false, not_a_template},
        {"render " + junk + " " + folder.File("out.png"), 1, false, not_a_template},
        {"resave " + junk, 1, false, not_a_template},
        {"sheet " + junk + " --paper A6 --out " + folder.File("out.pdf"), 1, false,
         not_a_template},
        {"batch " + junk + " --src " + dst + " --dst " + dst, 1, false, not_a_template},
        {"automate " + refused, 1, true, [&](Texts t) { return "message " + not_a_template(t); }},
    };
    // LC_ALL and LC_MESSAGES are emptied, so LANG alone decides between the two runs.
    for (const auto& [locale, texts] :
         {std::pair{"LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8", Texts::kEnglish},
          {"LC_ALL= LC_MESSAGES= LANG=zh_CN.UTF-8", Texts::kChinese}}) {
        // The variable settings that the following Dez runs use.
        environment = locale;
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(locale) + " dez " + command.arguments);
            const DezRun run = Dez(command.arguments);
            EXPECT_EQ(run.status, command.status) << run.err;
            const std::string& output = command.on_stdout ? run.out : run.err;
            EXPECT_NE(output.find(command.message(texts)), std::string::npos) << output;
        }
    }
    // Under neither language did a refusal touch junk or write into dst.
    EXPECT_EQ(TestFolder::Read(junk), "shopping list\r\nmilk=2\r\n");
    EXPECT_TRUE(fs::is_empty(dst));
}

// LC_ALL decides when it is set, even to C (rows 3 and 4), LC_MESSAGES comes next (row 5), then
// LANG, where zh_TW also gives Chinese and an empty value gives English. --lang overrides all of
// them.
TEST_F(LanguageTest, LcAllThenLcMessagesThenLangChooseAndLangOverrides) {
    const struct {
        const char* environment;
        const char* option;
        Texts texts;
    } cases[] = {
        {"LC_ALL= LC_MESSAGES= LANG=C.UTF-8", "", Texts::kEnglish},
        {"LC_ALL= LC_MESSAGES= LANG=zh_TW.UTF-8", "", Texts::kChinese},
        {"LC_ALL=zh_CN.UTF-8 LC_MESSAGES=en_US.UTF-8 LANG=en_US.UTF-8", "", Texts::kChinese},
        {"LC_ALL=C LC_MESSAGES=zh_CN.UTF-8 LANG=zh_CN.UTF-8", "", Texts::kEnglish},
        {"LC_ALL= LC_MESSAGES=zh_CN.UTF-8 LANG=en_US.UTF-8", "", Texts::kChinese},
        {"LC_ALL= LC_MESSAGES= LANG=", "", Texts::kEnglish},
        {"LC_ALL= LC_MESSAGES= LANG=zh_CN.UTF-8", "--lang en", Texts::kEnglish},
        {"LC_ALL=C LC_MESSAGES= LANG=C", "--lang zh", Texts::kChinese},
    };
    // Because src is missing, every run fails with one message whose language can be checked.
    const std::string arguments = "batch " + file + " --src " + src + " --dst " + dst;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.option);
        environment = c.environment;
        const std::string line = Text(c.texts, IDS_BAD_SOURCE_FOLDER) + " (--src " + src + ")";
        ExpectFailure(Dez(std::string(c.option) + " " + arguments), 1, line);
        // The option may follow the command too.
        ExpectFailure(Dez(arguments + " " + c.option), 1, line);
    }
    // A value other than en or zh, or no value at all, is a usage error with status 2.
    ExpectFailure(Dez("--lang fr " + arguments), 2, "--lang must be en or zh, not 'fr'");
    ExpectFailure(Dez(arguments + " --lang"), 2, "--lang must be en or zh");
}

// Files that are no template, each with the reason it is refused.
struct NonTemplate {
    std::string name;
    // Written to the file as they are; the empty string is one of the cases.
    std::string bytes;
    // The message id the refusal must end with.
    int reason;
};

std::vector<NonTemplate> NonTemplates(const TestFolder& folder, const std::string& card) {
    // A fixed seed gives the same noise on every run.
    std::mt19937 random(35);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = char(random());
    SavePhoto(folder.File("photo.png"), RGB(200, 30, 30));
    const std::string container = TestFolder::Read(card);
    std::string plain, other_key;
    // Unscrambling with the default key and scrambling again under another key gives a well-formed
    // container that only the key check rejects.
    UnscrambleBytes(container, kDefaultFileKey, plain);
    ScrambleBytes(plain, "another key", other_key);
    return {
        {"random bytes", noise, IDS_NOT_A_TEMPLATE},
        {"an empty file", "", IDS_NOT_A_TEMPLATE},
        {"a picture renamed .crd", TestFolder::Read(folder.File("photo.png")), IDS_NOT_A_TEMPLATE},
        {"a container cut in its head", container.substr(0, kContainerHeadSize / 2),
         IDS_NEWER_OR_DAMAGED},
        {"a container cut in half", container.substr(0, container.size() / 2),
         IDS_NEWER_OR_DAMAGED},
        {"a container with another key", other_key, IDS_WRONG_FILE_KEY},
    };
}

// Every command, in each mode it can open a file, must give the same English refusal with status
// 1. It must leave the bad file's bytes unchanged and create no output, copy, sheet or entry in
// dst.
TEST_F(DezTest, EveryCommandRefusesAFileThatIsNoTemplate) {
    SaveCardTemplate(file, 2);
    const std::string src = folder.File("src"), dst = folder.File("dst");
    fs::create_directories(src);
    fs::create_directories(dst);
    SavePhoto(src + "/1.jpg", RGB(0, 200, 0));
    const std::string bad = folder.File("bad.crd");
    const std::string out = folder.File("out.png"), sheet = folder.File("sheet.pdf");
    const std::string commands[] = {
        "info " + bad,
        "info " + bad + " --mode 1",
        "render " + bad + " " + out,
        "batch " + bad + " --src " + src + " --dst " + dst,
        "resave " + bad,
        "resave " + bad + " " + folder.File("copy.crd"),
        "sheet " + bad + " --paper A6 --out " + sheet,
    };
    // NonTemplates also writes photo.png into the folder; that file is outside every path checked
    // below.
    for (const NonTemplate& non : NonTemplates(folder, file)) {
        TestFolder::Write(bad, non.bytes);
        for (const std::string& command : commands) {
            SCOPED_TRACE(non.name + ": dez " + command);
            ExpectFailure(Dez(command), 1, Refusal(Texts::kEnglish, bad, non.reason));
            EXPECT_EQ(TestFolder::Read(bad), non.bytes) << "the file is left as it was";
            EXPECT_FALSE(fs::exists(out));
            EXPECT_FALSE(fs::exists(sheet));
            EXPECT_FALSE(fs::exists(folder.File("copy.crd")));
            EXPECT_TRUE(fs::is_empty(dst));
        }
    }
}

}  // namespace
