/*
 * Lets a script read, write and call members of a Qt object by name, with each script word taken
 * as a number or a double-quoted string. CallByName looks for a property first and then a plain
 * method, and both lookups only search what the object's own class declares, so inherited members
 * cannot be reached. IsAutomationMember uses the same two lookups. For a method, CallByName checks
 * every parameter type and the argument count, builds the argv array that QMetaObject::metacall
 * expects and calls it directly. It returns one line such as "name -> true out: 7", or nullopt
 * with `error` set.
 */
#include "apps/automate/meta_call.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <deque>

namespace {

// kIntOut is an int& parameter that the method fills in; the script gives no word for it.
enum class ParamKind { kInt, kIntOut, kString, kUnsupported };

// Matches the exact type name recorded for the parameter, so a parameter of any other type, such
// as double, makes the method uncallable.
ParamKind KindOf(const QByteArray& typeName) {
    if (typeName == "int")
        return ParamKind::kInt;
    if (typeName == "int&")
        return ParamKind::kIntOut;
    if (typeName == "QString&" || typeName == "QString")
        return ParamKind::kString;
    return ParamKind::kUnsupported;
}

// The invokable methods of the object's own class with that name.
std::optional<QMetaMethod> FindMethod(const QMetaObject& meta, const QString& name) {
    const QByteArray wanted = name.toUtf8();
    // Starting at methodOffset skips what base classes declare, and only QMetaMethod::Method
    // entries count, so slots and signals are never found; among overloads, the one with the
    // lowest index is returned.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Method && method.name() == wanted)
            return method;
    }
    return std::nullopt;
}

std::optional<QMetaProperty> FindProperty(const QMetaObject& meta, const QString& name) {
    const int index = meta.indexOfProperty(name.toUtf8().constData());
    // indexOfProperty gives -1 for an unknown name, which is below any offset, so this one test
    // refuses both unknown properties and inherited ones such as objectName.
    if (index < meta.propertyOffset())
        return std::nullopt;
    return meta.property(index);
}

// Wraps `text` in double quotes and puts a backslash before each quote or backslash, so the text
// a"b comes out as "a\"b".
QString Quote(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

std::optional<QString> CallProperty(QObject& object, const QMetaProperty& property,
                                    const std::vector<ScriptWord>& args, QString& error) {
    const QString name = QString::fromLatin1(property.name());
    // With no words the property is read and shown through QVariant::toString.
    if (args.empty())
        return name + QStringLiteral(" -> ") + property.read(&object).toString();
    // Exactly one number writes the property; write fails when the property has no setter or the
    // value cannot become its type.
    const std::optional<int> value = args.size() == 1 ? ParseScriptNumber(args[0]) : std::nullopt;
    if (args.size() != 1) {
        error = name + QStringLiteral(" takes no argument to read it or one to write it");
        return std::nullopt;
    }
    if (!value) {
        error = name + QStringLiteral(": the value must be a number");
        return std::nullopt;
    }
    if (!property.write(&object, *value)) {
        error = name + QStringLiteral(" cannot be written");
        return std::nullopt;
    }
    return name + QStringLiteral(" -> ok");
}

}  // namespace

bool IsAutomationMember(const QObject& object, const QString& name) {
    const QMetaObject& meta = *object.metaObject();
    return FindMethod(meta, name) || FindProperty(meta, name);
}

std::optional<QString> CallByName(QObject& object, const QString& name,
                                  const std::vector<ScriptWord>& args, QString& error) {
    const QMetaObject& meta = *object.metaObject();
    // A property takes precedence over a method of the same name.
    if (const std::optional<QMetaProperty> property = FindProperty(meta, name))
        return CallProperty(object, *property, args, error);
    const std::optional<QMetaMethod> method = FindMethod(meta, name);
    if (!method) {
        error = QStringLiteral("unknown method ") + name;
        return std::nullopt;
    }

    // `most` counts the words the script may give, which is every parameter except int& ones.
    // `fewest` is the value `most` had at the last int parameter, so QString parameters after the
    // last int may be left out while those before it are required. For f(int, QString&, int&,
    // QString) this gives fewest 1 and most 3, and the error below reads "f takes 1 to 3
    // argument(s), got 0".
    const int count = method->parameterCount();
    std::vector<ParamKind> kinds;
    std::size_t most = 0;
    std::size_t fewest = 0;
    for (int i = 0; i < count; ++i) {
        kinds.push_back(KindOf(method->parameterTypeName(i)));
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

    // Storage whose addresses stay put while the call runs.
    std::deque<int> ints;
    std::deque<QString> strings;
    // argv[0] receives the return value and argv[i + 1] holds parameter i; a slot left null
    // receives nothing.
    std::vector<void*> argv(std::size_t(count) + 1, nullptr);
    std::size_t next = 0;
    for (int i = 0; i < count; ++i) {
        switch (kinds[std::size_t(i)]) {
            case ParamKind::kIntOut:
                // Out ints start at 0, so a method that leaves one untouched reports 0.
                argv[std::size_t(i) + 1] = &ints.emplace_back(0);
                break;
            case ParamKind::kInt: {
                // args[next] exists here because the count check guaranteed at least `fewest`
                // words, and `fewest` covers every int parameter.
                const std::optional<int> value = ParseScriptNumber(args[next]);
                if (!value) {
                    error = name + QStringLiteral(": argument ") + QString::number(next + 1) +
                            QStringLiteral(" must be a number");
                    return std::nullopt;
                }
                ++next;
                argv[std::size_t(i) + 1] = &ints.emplace_back(*value);
                break;
            }
            case ParamKind::kString: {
                QString value;
                // A QString parameter beyond the given words is passed empty.
                if (next < args.size()) {
                    if (!args[next].quoted) {
                        error = name + QStringLiteral(": argument ") + QString::number(next + 1) +
                                QStringLiteral(" must be a string in double quotes");
                        return std::nullopt;
                    }
                    value = args[next++].text;
                }
                argv[std::size_t(i) + 1] = &strings.emplace_back(value);
                break;
            }
            case ParamKind::kUnsupported:
                break;
        }
    }
    // This copy is taken before the call so that only the QString& parameters the method changed
    // are reported afterwards.
    const std::deque<QString> before = strings;

    bool boolResult = false;
    int intResult = 0;
    // Only bool and int returns are captured; for any other return type argv[0] stays null and the
    // line ends in "ok".
    const int returnType = method->returnType();
    if (returnType == QMetaType::Bool)
        argv[0] = &boolResult;
    else if (returnType == QMetaType::Int)
        argv[0] = &intResult;
    // The method runs synchronously in this thread and receives the argv pointers as they are.
    QMetaObject::metacall(&object, QMetaObject::InvokeMetaMethod, method->methodIndex(),
                          argv.data());

    QString line = name + QStringLiteral(" -> ");
    if (returnType == QMetaType::Bool)
        line += boolResult ? QStringLiteral("true") : QStringLiteral("false");
    else if (returnType == QMetaType::Int)
        line += QString::number(intResult);
    else
        line += QStringLiteral("ok");

    QStringList outs;
    // Walks the parameters in order and keeps one index per deque in step with how they were
    // filled: every int parameter, in or out, used one slot of `ints`, and every QString used one
    // of `strings`. Out ints are always listed and strings only when changed, giving, for example,
    // f -> ok out: 7 "new".
    std::size_t intIndex = 0;
    std::size_t stringIndex = 0;
    for (const ParamKind kind : kinds) {
        if (kind == ParamKind::kString) {
            if (strings[stringIndex] != before[stringIndex])
                outs << Quote(strings[stringIndex]);
            ++stringIndex;
        } else {
            if (kind == ParamKind::kIntOut)
                outs << QString::number(ints[intIndex]);
            ++intIndex;
        }
    }
    if (!outs.isEmpty())
        line += QStringLiteral(" out: ") + outs.join(QLatin1Char(' '));
    return line;
}
