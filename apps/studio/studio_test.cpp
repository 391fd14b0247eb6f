// The studio window driven as a user would: opening the sample, the status bar, the template's
// size, unsaved changes, language, and calls by name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "control/div_ivuv.h"
#include "files/file_key.h"
#include "studio_window.h"
#include "template_view.h"

namespace {

// DEZ_APP_DIR is a string-literal macro pasted in front of the file name.
const QString kSample = QStringLiteral(DEZ_APP_DIR "/sample.crd");

// Settings (recent files, language) go to a folder of the test's own.
struct StudioFixture : ::testing::Test {
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir settings;
    // Declared after settings, so the window is destroyed before its settings folder is removed.
    std::unique_ptr<StudioWindow> window;

    // The settings path is set before the window is made, because its constructor reads the
    // language and the file key from the settings.
    StudioFixture() {
        QCoreApplication::setOrganizationName(QStringLiteral("DezTest"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        window = std::make_unique<StudioWindow>();
        // English, so the menu texts the tests look for, such as "&File", match; this also stores
        // the language in the test's settings.
        window->SetLanguage(1);
        window->show();
    }
    CDivIvuv& control() { return window->control(); }
    QStringList MenuTitles() const {
        QStringList titles;
        for (const QAction* action : window->menuBar()->actions())
            titles << action->text();
        return titles;
    }
    // Matches the whole text, mnemonic ampersand included; the first match wins, and nullptr means
    // no action has that text.
    QAction* FindAction(const QString& text) const {
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
};

using Studio = StudioFixture;

TEST_F(Studio, OpensTheSampleAtItsViewSizeUnmodified) {
    const QSize first = control().size();
    ASSERT_TRUE(window->OpenFile(kSample));
    // 1200 x 800, wider than the first view: as wide as the first view's longer side, before
    // the template asks for its size, so that it is read at that size.
    const int side = std::max(first.width(), first.height());
    EXPECT_EQ(control().width(), side);
    // Example: with a first view of 900 x 650 the side is 900, so the view is 900 x 600.
    EXPECT_EQ(control().height(), side * 800 / 1200);
    const RECT read = control().Project().CurrentLayer()->items.front()->rect;
    // The queued size request reaches TakeTemplateSize, which finds the template laid out and
    // leaves the item's rectangle as read.
    QCoreApplication::processEvents();  // the template's size request
    EXPECT_EQ(control().Project().CurrentLayer()->items.front()->rect, read)
        << "not laid out twice";
    EXPECT_EQ(control().width(), side);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("sample.crd")));
    // Opening records the clean history mark, so the history the opening itself takes does not
    // count as a change.
    EXPECT_FALSE(window->IsModified());
}

TEST_F(Studio, APictureThatSetsTheCardSizeResizesTheView) {
    window->NewTemplate();
    const QSize first = control().size();
    // The empty string stands for no picture file; the item's picture is set by hand below.
    window->Run("AddImage", {QString()});
    CItem& picture = *control().Project().TopSelectedItem();
    picture.image_file = DEZ_APP_DIR "/pic_lib/landscape.jpg";  // 800 x 533
    picture.reload_picture = true;
    picture.fit_canvas_to_picture = true;
    control().grab();  // painting loads the picture, which asks for its size
    // Delivers the queued size request: 800 x 533 differs from the border, so SetBorderProp runs
    // as an edit.
    QCoreApplication::processEvents();

    QVariantList border{0, 0, 0, 0};
    window->Run("GetBorderProp", border);
    EXPECT_EQ(border[0].toInt(), 800);
    EXPECT_EQ(border[1].toInt(), 533);
    const int side = std::max(first.width(), first.height());
    // Example: with a first view of 900 x 650 the limit is 900, and 800 x 533 fits within it
    // unchanged.
    EXPECT_EQ(control().size(), TemplateViewSize(800, 533, side));
    EXPECT_TRUE(window->IsModified());
}

// Clicks `button` of the first message box that shows while it lives.
class MessageBoxAnswer {
public:
    // Polls every 10 ms, so it can answer a box shown from inside a blocking call such as close or
    // OpenFile, whose modal loop keeps the timer running.
    explicit MessageBoxAnswer(QMessageBox::StandardButton button) {
        QObject::connect(&timer_, &QTimer::timeout, [this, button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Stopping at once leaves any later box to another answer.
                timer_.stop();
                answered_ = true;
                text_ = box->text();
                box->button(button)->click();
            }
        });
        timer_.start(10);
    }
    // Stays false when no box showed while the object lived, which lets a test prove that nothing
    // asked.
    bool answered() const { return answered_; }
    const QString& text() const { return text_; }

private:
    QTimer timer_;
    bool answered_ = false;
    QString text_;
};

TEST_F(Studio, AFileThatCannotBeOpenedKeepsTheTemplateItsNameAndItsView) {
    QTemporaryDir dir;
    const QString path = dir.filePath("card.crd");
    // Opening and saving the sample first gives a current file, template and view to compare after
    // the failed open.
    ASSERT_TRUE(window->OpenFile(kSample));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->SaveTo(path));
    const std::size_t items = control().Project().CurrentLayer()->items.size();
    const std::string project_file = control().Project().project_file;
    const QSize view = control().size();
    // Its header asks for design mode and another size, then the counts make it unreadable.
    const QString broken = dir.filePath("broken.crd");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[HEADER]\nmode=0\nwidth=300\nheight=900\nlayer_count=-1\n");
    file.close();

    // Answers the error box that the failed open shows, and records its text.
    MessageBoxAnswer ok(QMessageBox::Ok);
    EXPECT_FALSE(window->OpenFile(broken));
    QCoreApplication::processEvents();
    // The control's texts are its own Chinese ones: the test has no language pack beside it.
    EXPECT_EQ(
        ok.text(),
        QStringLiteral("无法打开模板 \"%1\": 文件格式较新或已损坏 (a negative count)").arg(broken));
    // The failed open changes neither the current file, nor the control's template, mode or view,
    // nor the modified state.
    EXPECT_EQ(window->currentFile(), path);
    EXPECT_EQ(control().Project().project_file, project_file);
    // The sample's mode is kept, although the broken header asks for mode 0.
    EXPECT_EQ(control().Project().mode, kUseMode);
    EXPECT_EQ(control().Project().CurrentLayer()->items.size(), items);
    EXPECT_EQ(control().size(), view);
    EXPECT_FALSE(window->IsModified());
}

TEST_F(Studio, ClosingAsksOnlyAboutUnsavedChanges) {
    window->NewTemplate();
    // Run without edits, so selecting does not mark the template.
    window->Run("SelectItem", {0});
    EXPECT_FALSE(window->IsModified());
    // Passing edits marks the template changed, so closing asks.
    window->Run("AddText", {QString()}, true);
    MessageBoxAnswer cancel(QMessageBox::Cancel);
    // Cancel refuses the close: close() is false and the window stays shown.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(cancel.answered());
    EXPECT_TRUE(window->isVisible());
    // Discard lets the second close through without saving.
    MessageBoxAnswer discard(QMessageBox::Discard);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(discard.answered());
}

TEST_F(Studio, ClosingAnUnchangedTemplateDoesNotAsk) {
    window->OpenFile(kSample);
    // A click near the corner and an Undo with nothing to undo leave the history at its clean
    // mark.
    QTest::mouseClick(&control(), Qt::LeftButton, {}, QPoint(5, 5));
    window->Run("Undo");  // nothing to undo after opening
    MessageBoxAnswer none(QMessageBox::Cancel);
    EXPECT_TRUE(window->close());
    // No box showed, so nothing asked before closing.
    EXPECT_FALSE(none.answered());
}

TEST_F(Studio, ClickShowsTheSelectedItemInTheStatusBar) {
    window->OpenFile(kSample);
    QCoreApplication::processEvents();
    const CItem* target = nullptr;
    // Takes the last text item of the layer, since each match overwrites the one before.
    for (const auto& item : control().Project().CurrentLayer()->items) {
        if (item->type == kText)
            target = item.get();
    }
    ASSERT_TRUE(target);
    const RECT r = target->rect;
    // Clicks the centre of the item's rectangle.
    QTest::mouseClick(&control(), Qt::LeftButton, {},
                      QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(control().Project().TopSelectedItem(), target);
    // The type name comes out in English because the fixture set language 1.
    EXPECT_EQ(window->statusText(), QStringLiteral("Selected: text #%1").arg(target->num_id));
}

TEST_F(Studio, EditsMarkTheTemplateUntilSaved) {
    window->NewTemplate();
    EXPECT_FALSE(window->IsModified());
    window->Run("AddText", {QString()}, true);
    EXPECT_TRUE(window->IsModified());
    EXPECT_TRUE(window->isWindowModified());

    QTemporaryDir dir;
    const QString path = dir.filePath("card.crd");
    // An empty recent list, so the check at the end sees only the saved file.
    QSettings().setValue("recentFiles", QStringList());
    ASSERT_TRUE(window->SaveTo(path));
    EXPECT_FALSE(window->IsModified());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("card.crd")));
    window->Run("SelectItem", {0});
    // Run without edits: the change is seen only through the undo history having moved past the
    // clean mark.
    window->Run("MoveItem", {1});  // recorded by the undo history
    EXPECT_TRUE(window->IsModified());
    ASSERT_TRUE(window->SaveTo(path));
    // No answer is waiting, so a question box here would block; saving first makes the open go
    // through without one.
    ASSERT_TRUE(window->OpenFile(path)) << "opened without asking: nothing is unsaved";
    EXPECT_FALSE(window->IsModified());
    EXPECT_EQ(window->currentFile(), path);
    // Saving twice and opening once leave the file in the list a single time.
    EXPECT_EQ(QSettings().value("recentFiles").toStringList(), QStringList{path});
}

TEST_F(Studio, LanguageSwitchesTheControlAndTheMenus) {
    EXPECT_EQ(control().Language(), 1);
    EXPECT_EQ(MenuTitles().front(), QStringLiteral("&File"));
    // Qt's standard buttons follow, from Qt's translations (./do installs them).
    const auto cancel_text = [] {
        QMessageBox box(QMessageBox::Question, {}, {}, QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text();
    };
    EXPECT_EQ(cancel_text(), QStringLiteral("Cancel"));
    window->SetLanguage(0);
    EXPECT_EQ(control().Language(), 0);
    // Language 0 gives the Chinese menu titles.
    EXPECT_EQ(MenuTitles().front(), QStringLiteral("文件(&F)"));
    EXPECT_EQ(cancel_text(), QStringLiteral("取消"));
    window->SetLanguage(1);
    EXPECT_EQ(cancel_text(), QStringLiteral("Cancel"));
}

// The locale's variables as they were, given back when the test ends.
struct SavedLocale {
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<QByteArray>> values;
    // Whether each variable was set is kept apart from its value, so a variable that was unset is
    // unset again rather than set to empty.
    SavedLocale() {
        for (const char* name : kNames)
            values.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                             : std::nullopt);
    }
    // Puts back each variable as it was, in the order of kNames.
    ~SavedLocale() {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i])
                qputenv(kNames[i], *values[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
};

TEST(StudioFirstStart, SpeaksTheLocalesLanguageAndLaterTheOneChosen) {
    const SavedLocale saved;
    QCoreApplication::setOrganizationName(QStringLiteral("DezTest"));
    // zh_CN is expected to give language 0 and en_US language 1.
    for (const auto& [lang, language] : {std::pair{"zh_CN.UTF-8", 0}, {"en_US.UTF-8", 1}}) {
        // Each pass gets a settings folder of its own, so its first window starts with no stored
        // language.
        QTemporaryDir settings;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        // With LC_ALL and LC_MESSAGES unset, only LANG decides the locale.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qputenv("LANG", lang);
        // A fresh window with empty settings speaks the locale's language.
        EXPECT_EQ(StudioWindow().control().Language(), language) << lang;
        // A second window stores the other language; the third window reads it back instead of the
        // locale's.
        StudioWindow().SetLanguage(1 - language);
        EXPECT_EQ(StudioWindow().control().Language(), 1 - language) << lang;
    }
}

TEST_F(Studio, EntriesAreEnabledExactlyWhenTheControlHasTheirMethod) {
    // Each entry's menu text is paired with the automation method it calls.
    for (const auto& [text, method] : {std::pair{"&Print...", "Print"},
                                       {"Print Pre&view", "PrintPreview"},
                                       {"&Full-Screen Preview", "FullScreenPreview"},
                                       {"Photo &Batch...", "DoBatchProcess"}}) {
        const QAction* action = FindAction(QString::fromUtf8(text));
        ASSERT_TRUE(action) << text;
        // Enabled exactly when the control has the method.
        EXPECT_EQ(action->isEnabled(), window->automation().Has(method)) << method;
    }
}

// Answers the first modal dialog of type T that shows while it lives.
template <typename T>
class DialogAnswer {
public:
    // Like MessageBoxAnswer, polls every 10 ms and answers only the first modal dialog of type T,
    // here through the given callback.
    explicit DialogAnswer(std::function<void(T&)> answer) {
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timer_.stop();
                answer(*dialog);
            }
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
};

// The first visible top-level widget with exactly this title, or nullptr when there is none.
QWidget* WindowTitled(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    }
    return nullptr;
}

TEST_F(Studio, ToolAndItemEntriesLeadWhereTheySay) {
    window->NewTemplate();
    const QAction* common = FindAction(QStringLiteral("Co&mmon Tools"));
    ASSERT_TRUE(common);
    // The entry is disabled, and its tooltip says why.
    EXPECT_FALSE(common->isEnabled());
    EXPECT_TRUE(common->toolTip().contains(QStringLiteral("tool palettes")));

    // The batch window opens at once; it has its own folder fields.
    FindAction(QStringLiteral("Photo &Batch..."))->trigger();
    // The batch window is found by its title among the visible top-level windows.
    EXPECT_TRUE(WindowTitled(QStringLiteral("照片批处理设置")));

    // A sticker takes its picture from the Item menu.
    window->Run("AddSmallPic");
    const QString picture = QStringLiteral(DEZ_APP_DIR "/smallPic_lib/star.png");
    ASSERT_TRUE(QFile::exists(picture));
    {
        DialogAnswer<QFileDialog> choose([&](QFileDialog& dialog) {
            dialog.selectFile(picture);
            static_cast<QDialog&>(dialog).accept();
        });
        FindAction(QStringLiteral("Set S&ticker Picture..."))->trigger();
    }
    ASSERT_EQ(control().Project().SelectedCount(), 1);
    EXPECT_EQ(control().Project().TopSelectedItem()->image_file, picture.toStdString());

    // The file key is set, kept for the next start, and given up again.
    for (const QString& key : {QStringLiteral("studio key"), QString()}) {
        DialogAnswer<QInputDialog> type([&](QInputDialog& dialog) {
            dialog.setTextValue(key);
            dialog.accept();
        });
        FindAction(QStringLiteral("File &Key..."))->trigger();
        // An empty key falls back to the default, while the setting stores the text as typed,
        // empty included.
        EXPECT_EQ(CurrentFileKey(),
                  key.isEmpty() ? std::string(kDefaultFileKey) : key.toStdString());
        EXPECT_EQ(QSettings().value("fileKey").toString(), key);
    }
}

TEST(TemplateView, KeepsTheTemplateWithinTheLimit) {
    struct Case {
        int width, height, limit;
        QSize view;
    };
    // Examples: 1200 x 800 within 900 gives 900 x 600; 1000 x 2000 within 800 gives 800 * 1000 /
    // 2000 = 400, so 400 x 800; a square of exactly the limit is kept; a width or limit of 0 gives
    // an empty size.
    for (const Case& c : {Case{800, 600, 900, {800, 600}}, Case{1200, 800, 900, {900, 600}},
                          Case{1000, 2000, 800, {400, 800}}, Case{900, 900, 900, {900, 900}},
                          Case{0, 600, 900, {}}, Case{800, 600, 0, {}}}) {
        EXPECT_EQ(TemplateViewSize(c.width, c.height, c.limit), c.view)
            << c.width << "x" << c.height << " within " << c.limit;
    }
}

}  // namespace
