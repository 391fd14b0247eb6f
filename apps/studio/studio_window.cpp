/*
 * Hosts the control as the window's central widget and keeps the window in step with it. Every
 * automation call goes through Run, which records edits and refreshes the title and the
 * print-resolution warning. The control's mouse and selection signals feed the two status-bar
 * labels. Its size requests arrive queued at TakeTemplateSize, which changes the template only
 * when it must and then sizes the control through ViewSizeFor and TemplateViewSize. The template
 * counts as unsaved when a command flagged an edit or the undo history has moved past the mark
 * taken at the last open or save; an event filter refreshes the title after user input, and
 * closing asks first.
 */
#include "studio_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <string_view>

#include "control/div_ivuv.h"
#include "export/effective_resolution.h"
#include "files/language.h"
#include "studio_menus.h"
#include "template_view.h"
#include "ui/widget_windows.h"

namespace {

const char kLanguageKey[] = "language";

// The view before a template asks for its size: most of the screen, at most 900 x 650.
QSize InitialViewSize(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Example: an available area of 1280 x 720 gives 1024 x 576, bounded to 900 x 576; the lower
    // bound of 320 x 240 only matters on very small screens, and with no screen at all 900 x 650
    // is used directly.
    const QSize available = screen ? screen->availableSize() * 8 / 10 : QSize(900, 650);
    return available.boundedTo(QSize(900, 650)).expandedTo(QSize(320, 240));
}

// Indexed by item type; language 1 picks the English name and any other value the Chinese one.
const char* KindName(int type, int language) {
    static const char* const kNames[][2] = {
        {"图片", "picture"},      {"照片", "photo"},     {"文本", "text"},     {"特效", "effect"},
        {"贴图", "sticker"},      {"矩形", "rectangle"}, {"椭圆", "ellipse"},  {"弧", "arc"},
        {"扇形", "pie"},          {"直线", "line"},      {"折线", "polyline"}, {"曲线", "curve"},
        {"贝塞尔曲线", "bezier"}, {"多边形", "polygon"},
    };
    // A type outside the table gives "?" instead of reading past it.
    if (type < 0 || type >= int(std::size(kNames)))
        return "?";
    return kNames[type][language == 1 ? 1 : 0];
}

}  // namespace

// Members are initialised in declaration order, so control_ exists before windows_ and automation_
// are built on it.
StudioWindow::StudioWindow(QWidget* parent)
    : QMainWindow(parent),
      control_(new CDivIvuv(this)),
      windows_(std::make_unique<WidgetWindows>(*control_)),
      automation_(*control_),
      position_(new QLabel(this)),
      selection_(new QLabel(this)) {
    setCentralWidget(control_);
    // A fixed size, so the layout cannot stretch the control away from the size a template is laid
    // out for.
    control_->setFixedSize(InitialViewSize(*this));
    // Lets eventFilter see the control's input, to refresh the title after it.
    control_->installEventFilter(this);
    control_->setFocus();

    statusBar()->addWidget(position_, 1);
    statusBar()->addPermanentWidget(selection_);
    connect(control_, &CDivIvuv::MouseInfo, this,
            [this](int x, int y, int, int, int left, int top, int right, int bottom, int) {
                ShowMouseInfo(x, y, left, top, right, bottom);
            });
    connect(control_, &CDivIvuv::SelItemChanged, this, &StudioWindow::ShowSelection);
    // Queued: the control asks from inside opening or painting, where the layout must not
    // change under it.
    connect(control_, &CDivIvuv::SizeChanged, this, &StudioWindow::TakeTemplateSize,
            Qt::QueuedConnection);

    QMenu* recent = BuildMenus(*this, texts_);
    // A recent entry whose file has vanished is dropped from the list and reported, not opened.
    recent_ = std::make_unique<RecentFiles>(*recent, [this](const QString& path) {
        if (!QFileInfo::exists(path)) {
            recent_->Remove(path);
            QMessageBox::warning(this, windowTitle(),
                                 texts_.Pick("The file no longer exists:", "文件已不存在：") +
                                     QStringLiteral("\n") + path);
            return;
        }
        OpenFile(path);
    });
    // The first start speaks the locale's language; later ones the language last chosen.
    SetLanguage(QSettings().value(kLanguageKey, LanTypeOf(ProcessLanguage())).toInt());
    RestoreFileKey();
    UpdateTitle();
}

StudioWindow::~StudioWindow() = default;

// Only a method the control lacks gives nullopt; it is reported in the status bar for 5 seconds
// and nothing else happens.
std::optional<QVariant> StudioWindow::Run(const char* method, QVariantList& args, bool edits) {
    const std::optional<QVariant> result = automation_.Call(method, args);
    if (!result) {
        statusBar()->showMessage(texts_.Pick("The control has no method ", "控件没有方法 ") +
                                     QString::fromLatin1(method),
                                 5000);
        return std::nullopt;
    }
    // A call that reports failure changed nothing.
    const bool failed = result->typeId() == QMetaType::Bool && !result->toBool();
    // The |= keeps an earlier edit marked: a later plain or failed call does not clear it, and a
    // non-bool result counts as success.
    changed_by_command_ |= edits && !failed;
    UpdateTitle();
    // Every other call re-checks the photos' print resolution; a direct query of the dpi is not
    // followed by a second one.
    if (std::string_view(method) != "GetLowestEffectiveDpi")
        WarnAboutResolution();
    return result;
}

void StudioWindow::WarnAboutResolution() {
    const int dpi = automation_.Call("GetLowestEffectiveDpi").value_or(0).toInt();
    // A dpi of 0, from no photo or a missing method, gives no warning.
    if (dpi > 0 && dpi < int(kDefaultMinEffectiveDpi))
        statusBar()->showMessage(
            texts_
                .Pick("A photo prints at only %1 dpi (below %2): it will look blurry on paper.",
                      "有照片的打印分辨率只有 %1 dpi（低于 %2）：打印出来会模糊。")
                .arg(dpi)
                .arg(int(kDefaultMinEffectiveDpi)));
    else if (statusBar()->currentMessage().contains(QStringLiteral("dpi")))
        statusBar()->clearMessage();
}

void StudioWindow::SetLanguage(int language) {
    Run("SetLan", {language});
    texts_.SetLanguage(language);
    QSettings().setValue(kLanguageKey, language);
    UpdateTitle();
}

bool StudioWindow::IsModified() const {
    if (changed_by_command_)
        return true;
    // A missing GetModifyFlag counts as unmodified; a set flag counts only when the history
    // differs from the clean mark.
    return automation_.Call("GetModifyFlag").value_or(0).toInt() != 0 &&
           CurrentHistory() != clean_history_;
}

StudioWindow::HistoryMark StudioWindow::CurrentHistory() const {
    const CProject& project = control_->Project();
    // The last snapshot's address tells apart histories of the same size and position, such as an
    // undo followed by a new edit.
    return {project.undo_history.size(), project.undo_position,
            project.undo_history.empty() ? nullptr : project.undo_history.back().get()};
}

QString StudioWindow::statusText() const {
    return selection_->text();
}

void StudioWindow::UpdateTitle() {
    const QString name = current_file_.isEmpty() ? texts_.Pick("Untitled", "未命名")
                                                 : QFileInfo(current_file_).fileName();
    setWindowTitle(name + QStringLiteral("[*] - Dez Studio"));
    // The [*] in the title shows only while the window is marked modified.
    setWindowModified(IsModified());
}

void StudioWindow::ShowMouseInfo(int x, int y, int left, int top, int right, int bottom) {
    position_->setText(QStringLiteral("%1, %2    [%3, %4 - %5, %6]  %7 x %8")
                           .arg(x)
                           .arg(y)
                           .arg(left)
                           .arg(top)
                           .arg(right)
                           .arg(bottom)
                           .arg(right - left)
                           .arg(bottom - top));
}

void StudioWindow::ShowSelection(int id, int type) {
    selection_->setText(texts_.Pick("Selected: ", "选中：") +
                        QString::fromUtf8(KindName(type, language())) +
                        QStringLiteral(" #%1").arg(id));
}

// Reached through a queued connection, after the control has left the opening or painting that
// emitted SizeChanged.
void StudioWindow::TakeTemplateSize(int width, int height) {
    QVariantList border{0, 0, 0, 0};
    Run("GetBorderProp", border);
    // A template opened at the view it asks for is laid out already; any other request (a
    // picture giving the card its size) changes the template.
    const bool laidOut = border[0].toInt() == width && border[1].toInt() == height &&
                         control_->size() == ViewSizeFor(width, height);
    if (!laidOut)
        Run("SetBorderProp", {width, height, border[2], border[3]}, true);
    FitViewToTemplate();
}

QSize StudioWindow::ViewSizeFor(int templateWidth, int templateHeight) const {
    // The limit never falls below the largest view so far, so a smaller template cannot shrink
    // later views.
    const int limit =
        std::max({control_->LargestViewSideSoFar(), control_->width(), control_->height()});
    return TemplateViewSize(templateWidth, templateHeight, limit);
}

void StudioWindow::FitViewToTemplate() {
    QVariantList border{0, 0, 0, 0};
    if (Run("GetBorderProp", border))
        FitView(border[0].toInt(), border[1].toInt());
}

void StudioWindow::FitView(int templateWidth, int templateHeight) {
    const QSize view = ViewSizeFor(templateWidth, templateHeight);
    // An empty size (a side or the limit of 0 or less) or an unchanged one leaves the control and
    // its layout alone.
    if (view.isEmpty() || view == control_->size())
        return;
    control_->setFixedSize(view);
    // Lets the window shrink or grow around the new fixed size of the control.
    adjustSize();
    control_->update();
}

bool StudioWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            // After the control has handled the event.
            QTimer::singleShot(0, this, &StudioWindow::UpdateTitle);
            break;
        default:
            break;
    }
    // The filter only observes: every event still reaches the control.
    return QMainWindow::eventFilter(watched, event);
}

// A refused close keeps the window open, and close() returns false to its caller.
void StudioWindow::closeEvent(QCloseEvent* event) {
    if (ConfirmDiscard())
        event->accept();
    else
        event->ignore();
}
