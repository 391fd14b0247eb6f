/*
 * Lets the user call any of the control's automation methods by hand: first a list of signatures,
 * then one input dialog per parameter, then a message showing the result and the final value of
 * every argument, outputs included.
 */
#include "method_dialog.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <climits>

#include "studio_window.h"

namespace {

// Asks for the value of each input parameter; `int&` parameters are outputs and start at 0.
std::optional<QVariantList> AskArguments(StudioWindow& window, const QMetaMethod& method) {
    QVariantList args;
    const QString title = QString::fromLatin1(method.methodSignature());
    for (int i = 0; i < method.parameterCount(); ++i) {
        const QByteArray type = method.parameterTypeName(i);
        const QString label = QString::fromLatin1(method.parameterNames()[i]) +
                              QStringLiteral(" (") + QString::fromLatin1(type) +
                              QStringLiteral("):");
        bool ok = true;
        // int& parameters are not asked for. Any type other than int or int& is asked for as text,
        // which Automation accepts only for QString parameters.
        if (type == "int&")
            args << 0;
        else if (type == "int")
            args << QInputDialog::getInt(&window, title, label, 0, INT_MIN, INT_MAX, 1, &ok);
        else
            args << QInputDialog::getText(&window, title, label, QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return std::nullopt;
    }
    return args;
}

}  // namespace

void RunMethodDialog(StudioWindow& window) {
    const std::vector<QMetaMethod> methods = window.automation().Methods();
    QStringList signatures;
    for (const QMetaMethod& method : methods)
        signatures << QString::fromLatin1(method.methodSignature());
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(&window, window.texts().Pick("Automation Method", "自动化方法"),
                              window.texts().Pick("Method:", "方法："), signatures, 0, false, &ok);
    if (!ok)
        return;
    // signatures follows the order of methods, so the index of the chosen text picks the matching
    // QMetaMethod.
    const QMetaMethod& method = methods[std::size_t(signatures.indexOf(chosen))];
    std::optional<QVariantList> args = AskArguments(window, method);
    if (!args)
        return;
    const std::optional<QVariant> result = window.Run(method.name().constData(), *args, true);
    QString text = QString::fromLatin1(method.name()) + QStringLiteral(" -> ");
    // An empty result means no overload accepted these arguments. An invalid result comes from a
    // method without a return value and is shown as ok.
    if (!result)
        text += window.texts().Pick("cannot be called with these arguments", "无法以这些参数调用");
    else
        text += result->isValid() ? result->toString() : QStringLiteral("ok");
    QStringList values;
    // The arguments are read after the call, so values the method wrote into int& and QString&
    // parameters appear here.
    for (const QVariant& arg : *args)
        values << arg.toString();
    if (!values.isEmpty())
        text += QStringLiteral("\n(") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    QMessageBox::information(&window, QString::fromLatin1(method.methodSignature()), text);
}
