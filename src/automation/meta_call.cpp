/*
 * Runs a script name against an object through its meta-object. Properties are tried first, so a
 * property hides a method of the same name. For a method, each parameter type is classified and
 * the script arguments are counted and matched, in order, to the parameters that are not int&. A
 * QVariantList with one value per parameter then goes to AutomationCaller. The call writes outputs
 * back into that list, and a copy taken before the call shows which strings changed; the result
 * becomes one line holding the name, the return value and the outputs.
 */
#include "automation/meta_call.h"

#include <QStringList>

#include "control/automation_caller.h"

namespace {

enum class ParamKind { kInt, kIntOut, kString, kUnsupported };

// Only these exact type names are accepted; any other makes the whole method uncallable.
ParamKind KindOf(const QByteArray& typeName) {
    if (typeName == "int")
        return ParamKind::kInt;
    if (typeName == "int&")
        return ParamKind::kIntOut;
    if (typeName == "QString&" || typeName == "QString")
        return ParamKind::kString;
    return ParamKind::kUnsupported;
}

// Only quote and backslash are escaped: a "b" becomes "a \"b\"", the form a script string would
// take.
QString Quote(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

// Reading takes no argument and prints through QVariant::toString; writing takes exactly one
// number.
std::optional<QString> CallProperty(QObject& object, const QMetaProperty& property,
                                    const std::vector<ScriptWord>& args, QString& error) {
    const QString name = QString::fromLatin1(property.name());
    if (args.empty())
        return name + QStringLiteral(" -> ") + property.read(&object).toString();
    // Parsed before the count is checked, but used only when there is exactly one argument.
    const std::optional<int> value = args.size() == 1 ? ParseScriptNumber(args[0]) : std::nullopt;
    if (args.size() != 1) {
        error = name + QStringLiteral(" takes no argument to read it or one to write it");
        return std::nullopt;
    }
    if (!value) {
        error = name + QStringLiteral(": the value must be a number");
        return std::nullopt;
    }
    // write returns false when the property cannot be written or the int does not convert to its
    // type.
    if (!property.write(&object, *value)) {
        error = name + QStringLiteral(" cannot be written");
        return std::nullopt;
    }
    return name + QStringLiteral(" -> ok");
}

}  // namespace

// Same lookup as CallByName, without calling anything.
bool IsAutomationMember(const QObject& object, const QString& name) {
    const QMetaObject& meta = *object.metaObject();
    const QByteArray member = name.toUtf8();
    return AutomationMethod(meta, member.constData()) ||
           AutomationProperty(meta, member.constData());
}

std::optional<QString> CallByName(QObject& object, const QString& name,
                                  const std::vector<ScriptWord>& args, QString& error) {
    const QMetaObject& meta = *object.metaObject();
    const QByteArray member = name.toUtf8();
    if (const std::optional<QMetaProperty> property = AutomationProperty(meta, member.constData()))
        return CallProperty(object, *property, args, error);
    const std::optional<QMetaMethod> method = AutomationMethod(meta, member.constData());
    if (!method) {
        error = QStringLiteral("unknown method ") + name;
        return std::nullopt;
    }

    const int count = method->parameterCount();
    std::vector<ParamKind> kinds;
    std::size_t most = 0;
    std::size_t fewest = 0;
    // most counts the parameters that take a script argument. fewest is how many of those run up
    // to the last int, so strings after it may be left out. For (QString&, int, QString&, int&),
    // most is 3 and fewest is 2.
    for (int i = 0; i < count; ++i) {
        kinds.push_back(KindOf(method->parameterTypeName(i)));
        // A single unsupported type fails the call before any argument is checked.
        if (kinds.back() == ParamKind::kUnsupported) {
            error = name + QStringLiteral(" has a parameter of an unsupported type");
            return std::nullopt;
        }
        if (kinds.back() == ParamKind::kIntOut)
            continue;
        ++most;
        if (kinds.back() == ParamKind::kInt)
            fewest = most;
    }
    if (args.size() < fewest || args.size() > most) {
        error = name + QStringLiteral(" takes ") +
                (fewest == most
                     ? QString::number(most)
                     : QString::number(fewest) + QStringLiteral(" to ") + QString::number(most)) +
                QStringLiteral(" argument(s), got ") + QString::number(args.size());
        return std::nullopt;
    }

    // One argument per parameter; the call writes its outputs back into them.
    QVariantList values;
    // next indexes the script arguments. The count check above guarantees one for every int
    // parameter, and strings past the end become empty.
    std::size_t next = 0;
    for (const ParamKind kind : kinds) {
        switch (kind) {
            case ParamKind::kIntOut:
                values << 0;
                break;
            case ParamKind::kInt: {
                const std::optional<int> value = ParseScriptNumber(args[next]);
                if (!value) {
                    error = name + QStringLiteral(": argument ") + QString::number(next + 1) +
                            QStringLiteral(" must be a number");
                    return std::nullopt;
                }
                ++next;
                values << *value;
                break;
            }
            case ParamKind::kString: {
                QString value;
                if (next < args.size()) {
                    // A string parameter takes only a quoted word, so a bare path is rejected.
                    if (!args[next].quoted) {
                        error = name + QStringLiteral(": argument ") + QString::number(next + 1) +
                                QStringLiteral(" must be a string in double quotes");
                        return std::nullopt;
                    }
                    value = args[next++].text;
                }
                values << value;
                break;
            }
            case ParamKind::kUnsupported:
                break;
        }
    }
    // Kept so that strings the call changed can be told from those it left alone.
    const QVariantList before = values;
    const std::optional<QVariant> result =
        AutomationCaller(object).Call(member.constData(), values);
    // An empty result from Call means the values did not fit the method.
    if (!result) {
        error = name + QStringLiteral(" cannot be called with these arguments");
        return std::nullopt;
    }

    QString line = name + QStringLiteral(" -> ");
    // A bool prints true or false, an int prints its number, and anything else, void included,
    // prints ok.
    if (result->typeId() == QMetaType::Bool)
        line += result->toBool() ? QStringLiteral("true") : QStringLiteral("false");
    else if (result->typeId() == QMetaType::Int)
        line += QString::number(result->toInt());
    else
        line += QStringLiteral("ok");

    QStringList outs;
    // values and kinds line up one to one. Every int& output is printed, but a string only when
    // the call changed it, all in parameter order.
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (kinds[std::size_t(i)] == ParamKind::kString && values[i] != before[i])
            outs << Quote(values[i].toString());
        else if (kinds[std::size_t(i)] == ParamKind::kIntOut)
            outs << QString::number(values[i].toInt());
    }
    if (!outs.isEmpty())
        line += QStringLiteral(" out: ") + outs.join(QLatin1Char(' '));
    return line;
}
