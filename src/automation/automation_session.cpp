/*
 * Runs script lines against one CDivIvuv control and prints every result, event and error through
 * the print function. RunScript feeds lines to RunLine, which splits each line with
 * SplitScriptLine. RunLine sends the first word either to a built-in command (mouse, key, answer,
 * resize, snapshot) or, for any other name, to CallByName on the control. Mouse and key commands
 * send synthetic Qt events straight to the control, while answer commands only append to the
 * answer lists of windows_, which the control reaches through SetWindows. The held_ button state
 * carries from one mouse line to the next, and pending events are processed after every non-empty
 * line.
 */
#include "automation/automation_session.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>

#include "automation/meta_call.h"
#include "files/file_io.h"

namespace {

// Numbers separated by single spaces, as event lines print them: {3, 4} gives "3 4".
QString Join(std::initializer_list<int> values) {
    QStringList parts;
    for (const int v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(' '));
}

// An index past the end gives nothing, just as a word that is not a number does, so callers report
// a missing argument and a malformed one alike.
std::optional<int> NumberAt(const std::vector<ScriptWord>& words, std::size_t i) {
    return i < words.size() ? ParseScriptNumber(words[i]) : std::nullopt;
}

// The names are case-sensitive and are tried first. Otherwise one ASCII letter of either case maps
// by its offset from Key_A, so "b" and "B" both give Key_B. Any other text, the empty string
// included, gives nothing.
std::optional<Qt::Key> KeyNamed(const QString& name) {
    static const std::map<QString, Qt::Key> named = {
        {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},     {"Delete", Qt::Key_Delete}, {"Return", Qt::Key_Return},
        {"Escape", Qt::Key_Escape},
    };
    if (const auto it = named.find(name); it != named.end())
        return it->second;
    if (name.size() == 1 && name[0].isLetter() && name[0].unicode() < 128)
        return Qt::Key(Qt::Key_A + (name[0].toUpper().unicode() - 'A'));
    return std::nullopt;
}

}  // namespace

// windows_ is built from print_, which works because members are built in declaration order and
// print_ is declared before windows_; control_ comes last.
AutomationSession::AutomationSession(QSize view, std::function<void(const QString&)> print)
    : print_(std::move(print)), windows_(print_) {
    // control_ is declared after windows_, so it is destroyed first and the pointer it holds stays
    // valid for its whole life.
    control_.SetWindows(&windows_);
    // Without a view size the control takes the template's size.
    const CProject& project = control_.Project();
    // A missing view gives QSize(), which is invalid (-1 by -1), so the project's width and height
    // are used instead.
    control_.resize(view.isValid() ? view : QSize(project.width, project.height));
    control_.show();
    ConnectEvents();
}

// Each connection is direct, so an event line is printed while the call that raised it is still
// running, before that call's own result line.
void AutomationSession::ConnectEvents() {
    QObject::connect(
        &control_, &CDivIvuv::MouseInfo,
        [this](int x, int y, int tx, int ty, int l, int t, int r, int b, int c) {
            print_(QStringLiteral("event MouseInfo ") + Join({x, y, tx, ty, l, t, r, b, c}));
        });
    QObject::connect(&control_, &CDivIvuv::SelItemChanged, [this](int id, int type) {
        print_(QStringLiteral("event SelItemChanged ") + Join({id, type}));
    });
    QObject::connect(&control_, &CDivIvuv::SizeChanged, [this](int w, int h) {
        print_(QStringLiteral("event SizeChanged ") + Join({w, h}));
    });
    QObject::connect(&control_, &CDivIvuv::Modified,
                     [this] { print_(QStringLiteral("event Modified")); });
}

// Line numbers count from 1 and include blank and comment lines, so error lines point at the
// script's own lines.
bool AutomationSession::RunScript(QTextStream& in) {
    bool allRan = true;
    int number = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // RunLine sits before the && so that a failed line does not stop later lines from running.
        allRan = RunLine(line, ++number) && allRan;
    }
    return allRan;
}

// A blank or comment-only line returns true at once, without printing anything or processing
// events.
bool AutomationSession::RunLine(const QString& line, int number) {
    QString error;
    bool ran = false;
    if (const auto words = SplitScriptLine(line, error)) {
        if (words->empty())
            return true;
        const QString& head = (*words)[0].text;
        const std::vector<ScriptWord> rest(words->begin() + 1, words->end());
        // The built-in words are tested before CallByName, so a control member with one of those
        // names cannot be reached from a script.
        if ((*words)[0].quoted)
            error = QStringLiteral("a line starts with a name, not a string");
        else if (head == QLatin1String("mouse"))
            ran = Mouse(rest, error);
        else if (head == QLatin1String("key"))
            ran = Key(rest, error);
        else if (head == QLatin1String("answer"))
            ran = Answer(rest, error);
        else if (head == QLatin1String("resize"))
            ran = Resize(rest, error);
        else if (head == QLatin1String("snapshot"))
            ran = Snapshot(rest, error);
        else if (const auto result = CallByName(control_, head, rest, error)) {
            // The result is printed even for a failing OpenProject, so its result line comes
            // before the error line.
            print_(*result);
            // A template that could not be opened was told in a message; the script goes on
            // without it, but does not end well.
            ran = *result != QLatin1String("OpenProject -> false");
            if (!ran)
                error = QStringLiteral("the template was not opened");
        }
    }
    if (!ran)
        print_(QStringLiteral("error line %1: %2").arg(number).arg(error));
    // What a host's event loop does between two calls: the control paints what changed.
    QCoreApplication::processEvents();
    return ran;
}

// Every button is the left one. X and Y are in the control's own coordinates and are mapped to
// global ones for the event.
bool AutomationSession::Mouse(const std::vector<ScriptWord>& words, QString& error) {
    static const std::map<QString, QEvent::Type> actions = {
        {"press", QEvent::MouseButtonPress},
        {"release", QEvent::MouseButtonRelease},
        {"move", QEvent::MouseMove},
        {"dblclick", QEvent::MouseButtonDblClick},
    };
    // With no action word the iterator stays at end, which the check below reports as a usage
    // error.
    const auto action = words.empty() ? actions.end() : actions.find(words[0].text);
    const std::optional<int> x = NumberAt(words, 1);
    const std::optional<int> y = NumberAt(words, 2);
    if (action == actions.end() || !x || !y) {
        error = QStringLiteral("expected: mouse press|move|release|dblclick X Y [ctrl] [shift]");
        return false;
    }
    Qt::KeyboardModifiers modifiers;
    // Every word after X Y must be ctrl or shift; repeats do no harm because the flags are or-ed
    // together.
    for (std::size_t i = 3; i < words.size(); ++i) {
        if (words[i].text == QLatin1String("ctrl"))
            modifiers |= Qt::ControlModifier;
        else if (words[i].text == QLatin1String("shift"))
            modifiers |= Qt::ShiftModifier;
        else {
            error = QStringLiteral("unknown mouse modifier ") + words[i].text;
            return false;
        }
    }
    const QPointF at(*x, *y);
    const QPointF global = control_.mapToGlobal(at);
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, global, button, held, modifiers);
        QApplication::sendEvent(&control_, &event);
    };
    // held_ keeps the left button down between lines. So press 10 10, move 20 20, release 20 20
    // gives a drag whose move event reports the left button as held.
    switch (action->second) {
        case QEvent::MouseButtonPress:
            held_ |= Qt::LeftButton;
            send(QEvent::MouseButtonPress, Qt::LeftButton, held_);
            break;
        case QEvent::MouseButtonRelease:
            held_ &= ~Qt::MouseButtons(Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::LeftButton, held_);
            break;
        case QEvent::MouseMove:
            send(QEvent::MouseMove, Qt::NoButton, held_);
            break;
        // Only dblclick reaches here. It ignores the earlier held_ and leaves no button down
        // afterwards.
        default:
            // A whole double click: press, release, the double click, release.
            send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
            send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
            held_ = Qt::NoButton;
            break;
    }
    return true;
}

// The key needs exactly one word. With none or several, name stays empty and KeyNamed rejects it.
bool AutomationSession::Key(const std::vector<ScriptWord>& words, QString& error) {
    QString name = words.size() == 1 ? words[0].text : QString();
    Qt::KeyboardModifiers modifiers;
    // Prefixes are stripped repeatedly, in any order, and are case-sensitive: Shift+Ctrl+Left
    // gives both modifiers and the key Left.
    for (;;) {
        if (name.startsWith(QLatin1String("Ctrl+"))) {
            modifiers |= Qt::ControlModifier;
            name.remove(0, 5);
        } else if (name.startsWith(QLatin1String("Shift+"))) {
            modifiers |= Qt::ShiftModifier;
            name.remove(0, 6);
        } else {
            break;
        }
    }
    const std::optional<Qt::Key> key = KeyNamed(name);
    if (!key) {
        error = QStringLiteral(
            "expected: key [Ctrl+|Shift+]KEY with KEY a letter, Left, Right, Up, Down, Delete, "
            "Return or Escape");
        return false;
    }
    // Only a plain letter carries text, and it is sent as typed: Shift+a sends Key_A with text
    // "a", while Ctrl+c sends no text.
    const QString text = name.size() == 1 && !(modifiers & Qt::ControlModifier) ? name : QString();
    // A press and then a release are sent, making one keystroke.
    QKeyEvent press(QEvent::KeyPress, *key, modifiers, text);
    QApplication::sendEvent(&control_, &press);
    QKeyEvent release(QEvent::KeyRelease, *key, modifiers, text);
    QApplication::sendEvent(&control_, &release);
    return true;
}

// Each answer is appended to its own list on windows_, in script order. The cancel form is the
// single word cancel after the kind.
bool AutomationSession::Answer(const std::vector<ScriptWord>& words, QString& error) {
    const QString kind = words.empty() ? QString() : words[0].text;
    const std::vector<ScriptWord> rest(words.begin() + (words.empty() ? 0 : 1), words.end());
    const bool cancel = rest.size() == 1 && rest[0].text == QLatin1String("cancel");
    const auto usage = [&](const char* form) {
        error = QStringLiteral("expected: answer ") + QLatin1String(form);
        return false;
    };
    if (kind == QLatin1String("group")) {
        if (cancel) {
            // Cancel stores a default-built entry instead of values.
            windows_.group_answers.emplace_back();
            return true;
        }
        const auto c = NumberAt(rest, 0), r = NumberAt(rest, 1), xg = NumberAt(rest, 2),
                   yg = NumberAt(rest, 3);
        // Exactly four numbers are needed, so answer group 3 2 10 10 stores 3 columns, 2 rows and
        // gaps of 10 and 10.
        if (rest.size() != 4 || !c || !r || !xg || !yg)
            return usage("group COL ROW XGAP YGAP");
        windows_.group_answers.emplace_back(GroupValues{*c, *r, *xg, *yg});
        return true;
    }
    if (kind == QLatin1String("angle")) {
        if (cancel) {
            windows_.angle_answers.emplace_back();
            return true;
        }
        const auto degrees = NumberAt(rest, 0);
        if (rest.size() != 1 || !degrees)
            return usage("angle DEGREES");
        windows_.angle_answers.emplace_back(*degrees);
        return true;
    }
    if (kind == QLatin1String("file")) {
        if (rest.size() != 1)
            return usage("file PATH");
        // Only a bare cancel cancels; a quoted "cancel" is kept as a path named cancel.
        if (cancel && !rest[0].quoted)
            windows_.file_answers.emplace_back();
        else
            windows_.file_answers.emplace_back(rest[0].text.toStdString());
        return true;
    }
    if (kind == QLatin1String("props")) {
        if (cancel) {
            windows_.props_answers.emplace_back();
            return true;
        }
        // A bad field rejects the whole answer and nothing is stored. No fields at all gives an
        // edit that changes nothing.
        auto edit = ParseItemFields(rest, error);
        if (!edit)
            return false;
        windows_.props_answers.emplace_back(std::move(*edit));
        return true;
    }
    if (kind == QLatin1String("border")) {
        if (cancel) {
            windows_.border_answers.emplace_back();
            return true;
        }
        auto edit = ParseBorderFields(rest, error);
        if (!edit)
            return false;
        windows_.border_answers.emplace_back(std::move(*edit));
        return true;
    }
    if (kind == QLatin1String("message")) {
        if (!rest.empty() && !cancel)
            return usage("message");
        // answer message stores true and answer message cancel stores false; any other word is a
        // usage error.
        windows_.message_answers.push_back(!cancel);
        return true;
    }
    error = QStringLiteral("unknown answer kind ") + kind +
            QStringLiteral(" (group, angle, file, props, border, message)");
    return false;
}

bool AutomationSession::Resize(const std::vector<ScriptWord>& words, QString& error) {
    const auto w = NumberAt(words, 0);
    const auto h = NumberAt(words, 1);
    // Both sizes must be numbers from 1 to 16384, so resize 0 600 fails.
    if (words.size() != 2 || !w || !h || *w <= 0 || *h <= 0 || *w > 16384 || *h > 16384) {
        error = QStringLiteral("expected: resize W H (1 to 16384 each)");
        return false;
    }
    control_.resize(*w, *h);
    // The printed size is read back from the control rather than taken from the request.
    print_(QStringLiteral("resize -> %1 %2").arg(control_.width()).arg(control_.height()));
    return true;
}

bool AutomationSession::Snapshot(const std::vector<ScriptWord>& words, QString& error) {
    if (words.size() != 1) {
        error = QStringLiteral("expected: snapshot OUT.png");
        return false;
    }
    // The path may be bare or quoted; its text is used either way.
    const QString path = words[0].text;
    // Encoded in memory, then written beside the target and renamed over it, so a failure
    // leaves no half file and says why.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!control_.grab().save(&buffer, "PNG")) {
        error = QStringLiteral("cannot encode the snapshot for ") + path;
        return false;
    }
    std::string reason;
    // encodeName gives the path in the file system's local 8-bit encoding; reason is filled only
    // when the write fails.
    if (!WriteFileAtomically(QFile::encodeName(path).toStdString(),
                             std::string_view(png.constData(), std::size_t(png.size())), &reason)) {
        error = QString::fromStdString(reason);
        return false;
    }
    print_(QStringLiteral("snapshot -> ") + path);
    return true;
}
