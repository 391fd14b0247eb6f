// The printing library and the control's Print, printing to PDF files.
#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QLibrary>
#include <QTemporaryDir>

#include "control/div_ivuv.h"
#include "pdf_pages.h"

namespace {

const QString kLibrary = QStringLiteral(DEZ_APP_DIR "/libZaz.so");
// 10 mm is 10 / 25.4 inches, about 28.35 points at 72 points an inch: the library's margin on each
// side.
constexpr double kMargin = 10 / 25.4 * 72;  // 10 mm in points

// Sends the printing library's page to a PDF file and temporary files to a folder of their own
// while it lives.
struct PdfPrinting : ::testing::Test {
    QTemporaryDir dir;
    // Given to the code under test as TMPDIR, so its temporary files land here and the tests can
    // check that none are left.
    QTemporaryDir temp;
    QString pdf = dir.filePath("out.pdf");
    // Read when the fixture is built and put back in TearDown.
    QByteArray old_temp = qgetenv("TMPDIR");

    void SetUp() override {
        qputenv("DEZ_PRINT_TO_PDF", pdf.toLocal8Bit());
        qputenv("TMPDIR", temp.path().toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("DEZ_PRINT_TO_PDF");
        if (old_temp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", old_temp);
    }
    PdfFacts Printed() const {
        QFile file(pdf);
        // A missing PDF gives default facts: zero pages and no pictures.
        return file.open(QIODevice::ReadOnly) ? ReadPdf(file.readAll()) : PdfFacts{};
    }
    QStringList TemporaryFiles() const {
        // Hidden files are listed too, since temporary names may start with a dot.
        return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden);
    }
};

// How much of the printable area the picture takes along its fuller side (1: all of it).
double PageFill(const PdfFacts& facts) {
    // With the proportions kept, one side of the picture fills the printable area and the other
    // falls short, so the larger ratio is 1 when the picture fits. Example: A4 landscape is 841.9
    // x 595.3 points, or 785.2 x 538.6 inside the margins. A 3:1 picture is drawn 785.2 x 261.7,
    // giving ratios 1.0 and 0.49.
    const QSizeF drawn = facts.drawn_images.front();
    return std::max(drawn.width() / (facts.media_box.width() - 2 * kMargin),
                    drawn.height() / (facts.media_box.height() - 2 * kMargin));
}

}  // namespace

TEST_F(PdfPrinting, TheLibraryPrintsOnePageScaledToThePageKeepingProportions) {
    QLibrary library(kLibrary);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    const auto set_language = reinterpret_cast<void (*)(int)>(library.resolve("SetLanguage"));
    const auto print = reinterpret_cast<void (*)(const char*)>(library.resolve("PrintImageFile"));
    ASSERT_TRUE(set_language && print);

    // 600 x 200 is wider than tall, so it prints landscape with the Chinese title under language
    // 0; 100 x 400 prints portrait with the English title under language 1.
    const struct {
        QSize picture;
        int language;
        bool landscape;
        const char* title;
    } cases[] = {
        {{600, 200}, 0, true, "打印"},
        {{100, 400}, 1, false, "Print"},
    };
    for (const auto& c : cases) {
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = dir.filePath("picture.png");
        ASSERT_TRUE(picture.save(path));
        // Removed first so that a PDF left by the previous case cannot pass.
        QFile::remove(pdf);
        set_language(c.language);
        print(path.toUtf8().constData());

        const PdfFacts facts = Printed();
        EXPECT_EQ(facts.pages, 1);
        EXPECT_EQ(facts.media_box.width() > facts.media_box.height(), c.landscape);
        EXPECT_EQ(facts.title, QString::fromUtf8(c.title));
        ASSERT_EQ(facts.drawn_images.size(), 1u);
        const QSizeF drawn = facts.drawn_images.front();
        EXPECT_NEAR(drawn.width() / drawn.height(), double(c.picture.width()) / c.picture.height(),
                    0.01);
        EXPECT_NEAR(PageFill(facts), 1.0, 0.01);
    }

    // A missing picture and a null path must return quietly. After the PDF is removed, a missing
    // picture must not create a new one.
    print(dir.filePath("missing.png").toUtf8().constData());
    print(nullptr);
    QFile::remove(pdf);
    print(dir.filePath("missing.png").toUtf8().constData());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PdfPrinting, PrintExportsTheTemplateAndRemovesItsTemporaryFile) {
    CDivIvuv control;
    control.SetAppFolder(QStringLiteral(DEZ_APP_DIR));
    control.SetLan(1);
    control.resize(800, 400);
    QString unused;
    control.CreateNewProject(unused);
    // An 800 x 400 project, so the exported picture is 2:1, as checked below.
    control.Project().width = 800;
    control.Project().height = 400;

    EXPECT_TRUE(control.Print());
    const PdfFacts facts = Printed();
    EXPECT_EQ(facts.pages, 1);
    EXPECT_EQ(facts.title, "Print");
    ASSERT_EQ(facts.drawn_images.size(), 1u);
    EXPECT_NEAR(facts.drawn_images.front().width() / facts.drawn_images.front().height(), 2.0,
                0.01);
    // Print must leave no temporary file behind in TMPDIR.
    EXPECT_TRUE(TemporaryFiles().isEmpty()) << TemporaryFiles().join(' ').toStdString();
}

TEST_F(PdfPrinting, WithoutTheLibraryPrintFailsAndSaysWhy) {
    // Collects message boxes instead of showing them.
    struct Messages : ProjectWindows {
        std::vector<std::string> shown;
        void MessageBox(const std::string& text) override { shown.push_back(text); }
    } windows;
    CDivIvuv control;
    control.SetWindows(&windows);
    control.SetAppFolder(dir.path());  // holds no printing library
    QString unused;
    control.CreateNewProject(unused);
    EXPECT_FALSE(control.Print());
    ASSERT_EQ(windows.shown.size(), 1u);
    // With no SetLan call, the message is expected in Chinese and must name the library it could
    // not load.
    EXPECT_TRUE(windows.shown[0].starts_with("无法打印: ")) << windows.shown[0];
    EXPECT_NE(windows.shown[0].find("libZaz.so"), std::string::npos) << windows.shown[0];
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(TemporaryFiles().isEmpty());
    // Clears the pointer to the local windows object before the test ends.
    control.SetWindows(nullptr);
}
