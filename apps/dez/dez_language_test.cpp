// The language of dez's messages, chosen from the locale or with --lang.
#include <functional>

#include "dez_test_support.h"
#include "model/string_table.h"

namespace {

namespace fs = std::filesystem;

enum class Texts { kEnglish, kChinese };

std::string Text(Texts texts, int id) {
    return texts == Texts::kEnglish ? EnglishText(id) : StringTable::Chinese().Get(id);
}

struct LanguageTest : DezTest {
    std::string src = folder.File("src");  // missing
    std::string dst = folder.File("dst");

    LanguageTest() {
        fs::create_directories(dst);
        SaveCardTemplate(file, 1);
    }
};

TEST_F(LanguageTest, EveryCommandSpeaksTheLocalesLanguage) {
    const std::string misread = folder.File("misread.dez");
    TestFolder::Write(misread, "SetMode 1\nOpenProject \"dz:" + file + "\"\n");
    struct Command {
        std::string arguments;
        int status;
        bool on_stdout;
        std::function<std::string(Texts)> message;
    };
    const Command commands[] = {
        // A design-mode card read in use mode: the reader's message.
        {"info " + file + " --mode 1", 0, true,
         [](Texts t) { return Text(t, IDS_BAD_FILE_FORMAT); }},
        {"automate " + misread, 0, true,
         [](Texts t) { return "message " + Text(t, IDS_BAD_FILE_FORMAT); }},
        {"batch " + file + " --src " + src + " --dst " + dst, 1, false,
         [&](Texts t) { return Text(t, IDS_BAD_SOURCE_FOLDER) + " (--src " + src + ")"; }},
    };
    for (const auto& [locale, texts] :
         {std::pair{"LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8", Texts::kEnglish},
          {"LC_ALL= LC_MESSAGES= LANG=zh_CN.UTF-8", Texts::kChinese}}) {
        environment = locale;
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(locale) + " dez " + command.arguments);
            const DezRun run = Dez(command.arguments);
            EXPECT_EQ(run.status, command.status) << run.err;
            const std::string& output = command.on_stdout ? run.out : run.err;
            EXPECT_NE(output.find(command.message(texts)), std::string::npos) << output;
        }
    }
    EXPECT_TRUE(fs::is_empty(dst));
}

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
    const std::string arguments = "batch " + file + " --src " + src + " --dst " + dst;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.option);
        environment = c.environment;
        const std::string line = Text(c.texts, IDS_BAD_SOURCE_FOLDER) + " (--src " + src + ")";
        ExpectFailure(Dez(std::string(c.option) + " " + arguments), 1, line);
        // The option may follow the command too.
        ExpectFailure(Dez(arguments + " " + c.option), 1, line);
    }
    ExpectFailure(Dez("--lang fr " + arguments), 2, "--lang must be en or zh, not 'fr'");
    ExpectFailure(Dez(arguments + " --lang"), 2, "--lang must be en or zh");
}

}  // namespace
