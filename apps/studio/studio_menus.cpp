/*
 * Describes the whole menu bar as a tree of Entry values and turns it into Qt menus, actions and
 * toolbar buttons. Menus() builds the tree with small factories: Call and Edit run a method with
 * fixed arguments, Ask first collects the arguments from a dialog, Do runs any window function,
 * and Sub nests entries. BuildMenus walks the top level, MenuBuilder::Fill recurses into submenus,
 * and AddAction disables each entry whose method the control lacks. The recent-files submenu is
 * left empty and handed back to the caller to fill.
 */
#include "studio_menus.h"

#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <functional>
#include <vector>

#include "argument_dialogs.h"
#include "control/div_ivuv.h"
#include "method_dialog.h"
#include "studio_window.h"

namespace {

using Action = std::function<void(StudioWindow&)>;
using Asker = std::function<std::optional<QVariantList>(StudioWindow&)>;

// An Entry is a separator when `english` is null, a submenu when `run` is empty, and an action
// otherwise. The chaining helpers are rvalue-qualified and move *this out, so they chain only on
// temporaries such as Do(...).Keys(...).Tool().
struct Entry {
    const char* english = nullptr;  // none: a separator
    const char* chinese = nullptr;
    Action run;                    // none: a submenu
    // AddAction uses this to check that the control has the method; null skips the check, as for
    // Quit and the method dialog.
    const char* method = nullptr;  // the automation method the entry calls
    const char* keys = nullptr;
    bool on_toolbar = false;
    bool recent_files = false;  // the submenu of recent files, filled elsewhere
    // A null first reason means the entry is available.
    std::pair<const char*, const char*> unavailable{};  // why it is disabled
    std::vector<Entry> submenu;

    Entry Keys(const char* sequence) && {
        keys = sequence;
        return std::move(*this);
    }
    Entry Tool() && {
        on_toolbar = true;
        return std::move(*this);
    }
    // Shown disabled, saying why.
    Entry Unavailable(const char* english_reason, const char* chinese_reason) && {
        unavailable = {english_reason, chinese_reason};
        return std::move(*this);
    }
};

// Every field is default, so `english` is null and Fill adds a separator.
Entry Separator() {
    return {};
}

Entry Do(const char* english, const char* chinese, const char* method, Action run) {
    Entry entry;
    entry.english = english;
    entry.chinese = chinese;
    entry.method = method;
    entry.run = std::move(run);
    return entry;
}

// Calls `method` with fixed arguments. `edits` when it changes the template in a way the
// undo history does not record.
Entry Call(const char* english, const char* chinese, const char* method, QVariantList args = {},
           bool edits = false) {
    // The lambda captures `args` by value and is not mutable, so the captured list is const; each
    // trigger passes Run a fresh copy of it.
    return Do(english, chinese, method,
              [=](StudioWindow& window) { window.Run(method, QVariantList(args), edits); });
}

// A command that changes the template without a snapshot.
Entry Edit(const char* english, const char* chinese, const char* method, QVariantList args = {}) {
    // Edit is Call with `edits` set, for methods whose changes the undo history does not record.
    return Call(english, chinese, method, std::move(args), true);
}

// Calls `method` with the arguments a dialog asks for, unless it is cancelled.
Entry Ask(const char* english, const char* chinese, const char* method, Asker ask,
          bool edits = false) {
    return Do(english, chinese, method, [=](StudioWindow& window) {
        // A cancelled dialog returns nullopt and the method is not called.
        if (std::optional<QVariantList> args = ask(window))
            window.Run(method, *args, edits);
    });
}

Entry Sub(const char* english, const char* chinese, std::vector<Entry> entries) {
    Entry entry;
    entry.english = english;
    entry.chinese = chinese;
    entry.submenu = std::move(entries);
    return entry;
}

Asker Picture(const char* folder, QVariantList more = {}) {
    return [=](StudioWindow& window) -> std::optional<QVariantList> {
        // Fixed arguments are appended after the chosen picture's arguments; for example, Place
        // Photo sends the picture's arguments and then 1.
        std::optional<QVariantList> args = AskPicture(window, window.texts(), folder);
        if (args)
            *args += more;
        return args;
    };
}

void ShowPhotoFile(StudioWindow& window) {
    // A one-element list holding an empty string serves as the output slot; the file name is read
    // back from out[0] after the call.
    QVariantList out{QString()};
    window.Run("GetImageFile", out);
    const QString file = out[0].toString();
    QMessageBox::information(
        &window, window.windowTitle(),
        file.isEmpty() ? window.texts().Pick("No photo is selected.", "没有选中照片。") : file);
}

void ShowResolution(StudioWindow& window) {
    QVariantList none;
    // A result of zero, or no result at all, is shown as no photo being placed.
    const int dpi = window.Run("GetLowestEffectiveDpi", none).value_or(0).toInt();
    const MenuTexts& texts = window.texts();
    QMessageBox::information(&window, window.windowTitle(),
                             dpi == 0 ? texts.Pick("No photo is placed.", "没有放入照片。")
                                      : texts
                                            .Pick("The least sharp photo prints at %1 dpi.",
                                                  "最不清晰的照片打印分辨率为 %1 dpi。")
                                            .arg(dpi));
}

void ChangeTemplateSize(StudioWindow& window) {
    if (std::optional<QVariantList> args = AskTemplateSize(window, window.texts())) {
        // After the size is applied, the view is refitted so the whole template at its new size is
        // visible.
        window.Run("SetBorderProp", *args, true);
        window.FitViewToTemplate();
    }
}

// Face-aware placement on or off for the template; the status bar says which.
void ToggleFitFaces(StudioWindow& window) {
    // The current setting is read from the control and its opposite is requested. If the call
    // fails, nothing is toggled and the status bar says so instead. Both messages last 5000 ms.
    const bool on = !window.control().GetFitFaces();
    if (!window.Run("SetFitFaces", {on}, true).value_or(false).toBool()) {
        window.statusBar()->showMessage(
            window.texts().Pick("This build cannot find faces", "此版本不能识别人脸"), 5000);
        return;
    }
    window.statusBar()->showMessage(
        on ? window.texts().Pick("Photos placed from now on keep their faces inside",
                                 "此后放入的照片将保持人脸在框内")
           : window.texts().Pick("Photos are placed as usual", "照片按常规方式放置"),
        5000);
}

// Entries marked Tool() become toolbar buttons in menu order. One method may back several entries;
// for example, SaveIniFile backs both Save and Save As, and SetImageFile backs three Item entries
// that differ only in their fixed argument.
std::vector<Entry> Menus() {
    using W = StudioWindow;
    return {
        Sub("&File", "文件(&F)",
            {Do("&New", "新建(&N)", "CreateNewProject", &W::NewTemplate).Keys("Ctrl+N").Tool(),
             Do("&Open...", "打开(&O)...", "OpenProject", &W::Open).Keys("Ctrl+O").Tool(),
             [] {
                 // Built empty and flagged, so MenuBuilder can hand this submenu back for
                 // RecentFiles to fill.
                 Entry recent = Sub("Open &Recent", "最近打开(&R)", {});
                 recent.recent_files = true;
                 return recent;
             }(),
             Do("&Save", "保存(&S)", "SaveIniFile", &W::Save).Keys("Ctrl+S").Tool(),
             Do("Save &As...", "另存为(&A)...", "SaveIniFile", &W::SaveAs).Keys("Ctrl+Shift+S"),
             Do("Save &Image...", "保存图像(&I)...", "SaveImageFile", &W::SaveImage),
             Do("Save A&ll...", "全部保存(&L)...", "SaveAll", &W::SaveAll), Separator(),
             Ask(
                 "Replace the Template under the Photos...", "更换照片下的模板...", "SetBorderFile",
                 [](W& window) { return AskTemplate(window, window.texts()); }, true),
             Do("&Close", "关闭(&C)", "CloseProject", &W::CloseTemplate), Separator(),
             Call("&Print...", "打印(&P)...", "Print").Keys("Ctrl+P"),
             Ask("Print &Sheet...", "拼版打印(&S)...", "SetPrintSheet",
                 [](W& window) { return AskPrintSheet(window, window.texts()); }),
             Do("Photo &Resolution", "照片分辨率(&R)", "GetLowestEffectiveDpi", ShowResolution),
             Call("Print Pre&view", "打印预览(&V)", "PrintPreview").Tool(),
             Call("&Full-Screen Preview", "全屏预览(&F)", "FullScreenPreview").Keys("F11"),
             Separator(),
             Do("&Quit", "退出(&Q)", nullptr, [](W& window) { window.close(); }).Keys("Ctrl+Q")}),
        Sub("&Edit", "编辑(&E)",
            {Call("&Undo", "撤消(&U)", "Undo").Keys("Ctrl+Z").Tool(),
             Call("&Redo", "重做(&R)", "Redo").Keys("Ctrl+Y").Tool(), Separator(),
             Call("&Copy", "复制(&C)", "Copy").Keys("Ctrl+C"),
             Call("&Paste", "粘贴(&P)", "Paste").Keys("Ctrl+V"),
             Call("&Delete", "删除(&D)", "Delete"), Separator(),
             Call("Select &All", "全选(&A)", "SelectItem", {0}),
             Call("&Invert Selection", "反选(&I)", "SelectItem", {1}),
             Call("Clear &Selection", "取消选择(&S)", "ClearSelFlags"), Separator(),
             Call("Design &Mode", "设计模式(&M)", "SetMode", {0}),
             Call("&Use Mode", "使用模式(&U)", "SetMode", {1})}),
        Sub("&Insert", "插入(&I)",
            {Edit("&Picture", "图片(&P)", "AddImage", {QString()}).Tool(),
             Edit("P&hoto", "照片(&H)", "AddPhoto", {QString()}).Tool(),
             Edit("&Text", "文本(&T)", "AddText", {QString()}).Tool(),
             Edit("&Effect", "特效(&E)", "AddEffect", {QString()}),
             Edit("&Sticker", "贴图(&S)", "AddSmallPic"),
             Edit("Photo &Group...", "多照片组(&G)...", "AddMultiPhoto"), Separator(),
             Call("&Rectangle (draw it)", "矩形(&R)（拖动绘制）", "AddGeoGrphic", {1}),
             Call("E&llipse (draw it)", "椭圆(&L)（拖动绘制）", "AddGeoGrphic", {2})}),
        Sub("&Item", "对象(&O)",
            {Call("&Properties...", "属性(&P)...", "ItemProp").Tool(),
             Edit("Photo &Group Properties...", "照片组属性(&G)...", "MultiPhotoProp"), Separator(),
             Ask("Set P&icture...", "设置图片(&I)...", "SetImageFile", Picture("pic_lib", {0})),
             Ask("Place P&hoto...", "放入照片(&H)...", "SetImageFile", Picture("photos", {1})),
             Ask("Set S&ticker Picture...", "设置贴图图片(&T)...", "SetImageFile",
                 Picture("smallPic_lib", {4})),
             Ask("Set &Mask...", "设置蒙版(&M)...", "SetMaskFile", Picture("mask_lib")),
             Do("Selected Photo's &File", "选中照片的文件(&F)", "GetImageFile", ShowPhotoFile)}),
        Sub("&Arrange", "排列(&A)",
            {Sub("&Place", "位置(&P)",
                 {Call("&Fill the View", "充满", "MoveItem", {0}),
                  Call("&Centre", "居中", "MoveItem", {1}),
                  Call("Full &Width", "满宽", "MoveItem", {2}),
                  Call("Full &Height", "满高", "MoveItem", {3}),
                  Call("&Left Edge", "靠左", "MoveItem", {4}),
                  Call("&Right Edge", "靠右", "MoveItem", {5}),
                  Call("&Top Edge", "靠上", "MoveItem", {6}),
                  Call("&Bottom Edge", "靠下", "MoveItem", {7}),
                  Call("Centre &Vertically", "垂直居中", "MoveItem", {8}),
                  Call("Centre H&orizontally", "水平居中", "MoveItem", {9})}),
             Sub("&Align", "对齐(&A)",
                 {Call("&Left", "左对齐", "AlignItems", {0}),
                  Call("&Right", "右对齐", "AlignItems", {1}),
                  Call("&Top", "顶端对齐", "AlignItems", {2}),
                  Call("&Bottom", "底端对齐", "AlignItems", {3}),
                  Call("Same &Height", "同高", "AlignItems", {4}),
                  Call("Same &Width", "同宽", "AlignItems", {5}),
                  Call("Same &Size", "同大小", "AlignItems", {6})}),
             Sub("&Order", "顺序(&O)",
                 {Edit("To &Bottom", "置于底层", "ChangeDisplayOrder", {0}),
                  Edit("To &Top", "置于顶层", "ChangeDisplayOrder", {1}),
                  Edit("One Step &Down", "下移一层", "ChangeDisplayOrder", {2}),
                  Edit("One Step &Up", "上移一层", "ChangeDisplayOrder", {3})}),
             Sub("&Rotate", "旋转(&R)",
                 {Call("&0°", "0°", "Rotate", {0}), Call("&90°", "90°", "Rotate", {90}),
                  Call("&180°", "180°", "Rotate", {180}), Call("&270°", "270°", "Rotate", {270}),
                  Call("&Custom...", "自定义角度...", "Rotate", {-1})}),
             Sub("&Zoom", "缩放(&Z)",
                 {Call("&Enlarge", "放大", "Zoom", {1}), Call("&Reduce", "缩小", "Zoom", {-1}),
                  Call("&Fit the Photo", "照片适合", "Zoom", {0})})}),
        Sub("&Layer", "层(&L)",
            {Edit("&New Layer", "新建层(&N)", "AddNewLayer"), Separator(),
             Call("&First Layer", "第一层(&F)", "SwitchToLayer", {0}),
             Call("Ne&xt Layer", "下一层(&X)", "SwitchToLayer", {1}),
             Call("&Previous Layer", "上一层(&P)", "SwitchToLayer", {2}),
             Call("&Last Layer", "最后一层(&L)", "SwitchToLayer", {3}),
             Do("&Go to Layer...", "转到层(&G)...", "GetLayerCount",
                [](W& window) {
                    // The layer is set through the ActiveLayer property; the entry's GetLayerCount
                    // serves only for the availability check.
                    if (const std::optional<int> layer = AskLayer(window, window.texts()))
                        window.control().setProperty("ActiveLayer", *layer);
                }),
             Separator(), Edit("Card &Border...", "边框(&B)...", "ShowFramePropDlg"),
             Ask("Border P&icture...", "边框图片(&I)...", "SetFrameFile", Picture("extern_res")),
             Do("Template &Size...", "模板尺寸(&S)...", "SetBorderProp", ChangeTemplateSize),
             Do("Place Photos by &Faces", "照片按人脸定位(&F)", "SetFitFaces", ToggleFitFaces)}),
        Sub("&Tools", "工具(&T)",
            {Call("&Tool Palette", "工具面板(&T)", "ShowToolsDlg", {0}).Tool(),
             Call("&Restricted Tool Palette", "受限工具面板(&R)", "ShowToolsDlg", {4}),
             Call("&Close Tool Palette", "关闭工具面板(&C)", "ShowToolsDlg", {1}),
             Call("&Basic Palette", "基本工具面板(&B)", "ShowToolsDlg", {2}),
             Call("Close Basic &Palette", "关闭基本工具面板(&P)", "ShowToolsDlg", {3}), Separator(),
             Call("&Element List", "元素列表(&E)", "ShowPropDlg").Tool(),
             Call("&Shape Properties", "图形属性(&S)", "ShowToolsPropDlg", {0}),
             Call("Close Shape Propert&ies", "关闭图形属性(&I)", "ShowToolsPropDlg", {1}),
             Call("Co&mmon Tools", "常用工具(&M)", "ShowComToolsDlg", {0})
                 .Unavailable("The control has no common tools window: use the tool palettes",
                              "控件没有常用工具窗口，请使用工具面板"),
             Separator(),
             Edit("Image &Processing...", "图像处理(&P)...", "ShowImgProcessDlg"),
             Call("Photo &Batch...", "照片批处理(&B)...", "DoBatchProcess", {QString(), QString()}),
             Do("File &Key...", "文件密钥(&K)...", "SetFileKey", &W::ChangeFileKey), Separator(),
             Do("Call an &Automation Method...", "调用自动化方法(&A)...", nullptr,
                RunMethodDialog)}),
        Sub("La&nguage", "语言(&N)",
            {Do("中文 (Chinese)", "中文", "SetLan", [](W& window) { window.SetLanguage(0); }),
             Do("English", "English (英文)", "SetLan", [](W& window) { window.SetLanguage(1); })}),
        Sub("&Help", "帮助(&H)", {Call("&About Dez", "关于 Dez(&A)", "AboutBox")}),
    };
}

// Holds the window, texts and toolbar for the whole build, and remembers the recent-files submenu
// found while filling.
class MenuBuilder {
public:
    MenuBuilder(StudioWindow& window, MenuTexts& texts, QToolBar& toolbar)
        : window_(window), texts_(texts), toolbar_(toolbar) {}

    void Fill(QMenu& menu, const std::vector<Entry>& entries) {
        for (const Entry& entry : entries) {
            // The separator test comes first, so an entry with no label is a separator whatever
            // else it holds.
            if (!entry.english) {
                menu.addSeparator();
            } else if (!entry.run) {
                // Menus are created with empty text; MenuTexts::Label supplies the text in the
                // current language.
                QMenu* submenu = menu.addMenu(QString());
                texts_.Label(submenu->menuAction(), entry.english, entry.chinese);
                // If more than one entry had the flag, the last one reached would be kept; Menus()
                // flags one.
                if (entry.recent_files)
                    recent_ = submenu;
                Fill(*submenu, entry.submenu);
            } else {
                AddAction(menu, entry);
            }
        }
    }

    QMenu* recent() const { return recent_; }

private:
    // Adds one action with its label, shortcut and enabled state, connects it to the entry's
    // function, and puts it on the toolbar when it is marked.
    void AddAction(QMenu& menu, const Entry& entry) {
        QAction* action = menu.addAction(QString());
        texts_.Label(action, entry.english, entry.chinese);
        if (entry.keys)
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.keys)));
        // A missing method takes precedence over an Unavailable reason, and its tooltip is not
        // translated. The action is still connected, but a disabled action does not trigger.
        if (entry.method && !window_.automation().Has(entry.method)) {
            action->setEnabled(false);
            action->setToolTip(QStringLiteral("The control has no method ") +
                               QString::fromLatin1(entry.method));
        } else if (entry.unavailable.first) {
            action->setEnabled(false);
            texts_.Tip(action, entry.unavailable.first, entry.unavailable.second);
        }
        // `run` is copied into the lambda because the Entry tree returned by Menus() is a
        // temporary gone once BuildMenus returns. Using the window as the context object ends the
        // connection with the window.
        QObject::connect(action, &QAction::triggered, &window_,
                         [window = &window_, run = entry.run] { run(*window); });
        if (entry.on_toolbar)
            toolbar_.addAction(action);
    }

    StudioWindow& window_;
    MenuTexts& texts_;
    QToolBar& toolbar_;
    QMenu* recent_ = nullptr;
};

}  // namespace

// Returns the recent-files submenu, or null when the tree has none.
QMenu* BuildMenus(StudioWindow& window, MenuTexts& texts) {
    QToolBar* toolbar = window.addToolBar(QStringLiteral("main"));
    toolbar->setObjectName(QStringLiteral("mainToolBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->setMovable(false);
    MenuBuilder builder(window, texts, *toolbar);
    for (const Entry& top : Menus()) {
        QMenu* menu = window.menuBar()->addMenu(QString());
        texts.Label(menu->menuAction(), top.english, top.chinese);
        builder.Fill(*menu, top.submenu);
        // Separates each top menu's toolbar buttons from the next. The test skips an empty
        // toolbar, and also a menu that added no buttons, since the last action is then already a
        // separator.
        if (!toolbar->actions().isEmpty() && !toolbar->actions().back()->isSeparator())
            toolbar->addSeparator();
    }
    return builder.recent();
}
