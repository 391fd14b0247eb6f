// Writes a picture of every window of the ui layer into a folder, for checking their look:
//   dez-ui-gallery OUT_DIR [--english]
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "ui/border_dialog.h"
#include "ui/effect_dialog.h"
#include "ui/group_dialog.h"
#include "ui/photo_dialog.h"
#include "ui/picture_dialog.h"
#include "ui/preview_window.h"
#include "ui/sticker_dialog.h"
#include "ui/text_dialog.h"
#include "ui/widget_windows.h"

namespace {

// Sizes the window to its size hint before grabbing, so the picture shows the layout's natural
// size. It writes "<name>.png" into out. On failure it reports to stderr and returns false without
// stopping the run.
bool Save(QWidget& window, const QDir& out, const char* name) {
    window.adjustSize();
    const bool saved = window.grab().save(out.filePath(QString::fromLatin1(name) + ".png"));
    if (!saved)
        std::fprintf(stderr, "dez-ui-gallery: cannot write %s.png\n", name);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // "--english" counts only as the exact third argument. Two arguments select Chinese. Any other
    // count or flag gives usage and exit code 2.
    const bool english = argc == 3 && QByteArray(argv[2]) == "--english";
    if (argc != 2 && !english) {
        std::fprintf(stderr, "usage: dez-ui-gallery OUT_DIR [--english]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath creates any missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "dez-ui-gallery: cannot create %s\n", argv[1]);
        return 1;
    }

    CDivIvuv control;
    control.resize(640, 480);
    // SetLan gets 1 for English and 0 otherwise.
    control.SetLan(english ? 1 : 0);
    QString unused;
    control.CreateNewProject(unused);
    CProject& project = control.Project();
    // The canvas is given the same 640 by 480 size as the control.
    project.canvas_rect = {0, 0, 640, 480};
    // The dialogs below read their captions and labels from this string table.
    const StringTable& texts = *project.strings;
    CItem& picture = *project.AddItem(kPicture);
    picture.image_file = "/opt/dez/sampleImg.spt";
    CItem& text = *project.AddItem(kText);
    text.text = "贺卡 Greetings";
    text.face_name = "宋体";
    CItem& effect = *project.AddItem(kEffect);
    // 12 lies outside 0 to 10, so this item's element-list label carries no effect name.
    effect.effect_type = 12;
    CItem& sticker = *project.AddItem(kSticker);
    CItem& arc = *project.AddItem(kArc);
    arc.rect = {50, 50, 200, 150};
    CItem& photo = *project.AddItem(kPhoto);
    photo.dig_image = true;

    // Results are combined with &=, so every picture is still attempted after a failure and the
    // exit code reports whether any failed.
    bool ok = true;
    WidgetWindows windows(control);
    windows.ShowToolPalette(Palette::kFull, false);
    ok &= Save(*windows.full_palette(), out, "palette_full");
    // The same palette is grabbed a second time in its rolled-up state.
    windows.full_palette()->ToggleRollUp();
    ok &= Save(*windows.full_palette(), out, "palette_rolled_up");
    // The full palette is destroyed and shown again with the second argument set to true; the
    // restricted picture is grabbed from the new window.
    windows.DestroyToolPalette(Palette::kFull);
    windows.ShowToolPalette(Palette::kFull, true);
    ok &= Save(*windows.full_palette(), out, "palette_restricted");
    windows.ShowToolPalette(Palette::kBasic, false);
    ok &= Save(*windows.basic_palette(), out, "palette_basic");
    windows.ShowElementList();
    ok &= Save(*windows.element_list(), out, "element_list");
    // Opening properties for the arc item fills the shape dialog that is grabbed next.
    windows.EditItemProperties(arc);
    ok &= Save(*windows.shape_dialog(), out, "shape_dialog");
    windows.ShowImageProcessWindow();
    ok &= Save(*windows.image_process_window(), out, "image_process");
    windows.ShowBatchWindow("/home/user/photos", "/home/user/cards");
    ok &= Save(*windows.batch_window(), out, "batch_window");

    // These dialogs are built on the sample items and grabbed without exec, so they never wait for
    // input.
    PictureDialog picture_dialog(texts, picture, nullptr);
    ok &= Save(picture_dialog, out, "picture_dialog");
    PhotoDialog photo_dialog(project, photo, nullptr);
    ok &= Save(photo_dialog, out, "photo_dialog");
    TextDialog text_dialog(texts, text, nullptr);
    ok &= Save(text_dialog, out, "text_dialog");
    EffectDialog effect_dialog(texts, effect, nullptr);
    ok &= Save(effect_dialog, out, "effect_dialog");
    StickerDialog sticker_dialog(texts, sticker, nullptr);
    ok &= Save(sticker_dialog, out, "sticker_dialog");
    BorderDialog border_dialog(texts, *project.layers[0], nullptr);
    ok &= Save(border_dialog, out, "border_dialog");
    // The fields are in the order columns, rows, x gap, y gap, matching the group dialog's fields.
    GroupDialog group_dialog(texts, GroupValues{3, 2, 10, 10}, nullptr);
    ok &= Save(group_dialog, out, "group_dialog");
    AngleDialog angle_dialog(texts, nullptr);
    ok &= Save(angle_dialog, out, "angle_dialog");

    // Draws a dark green card with a light panel inset 20 pixels on each side. It is saved as a
    // file because PreviewWindow takes a path.
    QImage card(300, 200, QImage::Format_RGB32);
    card.fill(QColor(0, 100, 0));
    QPainter(&card).fillRect(20, 20, 260, 160, QColor(240, 220, 180));
    const QString card_path = out.filePath("preview_source.png");
    card.save(card_path);
    PreviewWindow preview(texts, card_path, true, nullptr);
    // The preview is given a fixed size and grabbed directly instead of through Save, so
    // adjustSize does not shrink it.
    preview.resize(640, 400);
    ok &= preview.grab().save(out.filePath("preview.png"));
    // The source card is deleted after the grab, so only preview.png is left from this step.
    QFile::remove(card_path);
    return ok ? 0 : 1;
}
