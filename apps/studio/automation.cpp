/*
 * Finds and invokes the target's own methods through Qt's meta-object system. Has and Call search
 * the list that Methods builds. Call takes the first overload of that name whose parameters match
 * the given variants exactly, and passes pointers to their storage, so output parameters write
 * back into the caller's list.
 */
#include "apps/studio/automation.h"

#include <QMetaMethod>

namespace {

// The variant type that carries an argument for a parameter of this type.
QMetaType::Type ArgumentType(const QByteArray& parameterType) {
    // The value and reference forms map to the same variant type, because the method receives a
    // pointer to the variant's data either way.
    if (parameterType == "int" || parameterType == "int&")
        return QMetaType::Int;
    if (parameterType == "QString&" || parameterType == "QString")
        return QMetaType::QString;
    return QMetaType::UnknownType;
}

bool Fits(const QMetaMethod& method, const QVariantList& args) {
    if (method.parameterCount() != args.size())
        return false;
    for (int i = 0; i < args.size(); ++i) {
        const QMetaType::Type wanted = ArgumentType(method.parameterTypeName(i));
        // Types must match exactly: a double, or a QString holding digits, does not fit an int
        // parameter.
        if (wanted == QMetaType::UnknownType || args[i].typeId() != wanted)
            return false;
    }
    return true;
}

}  // namespace

std::vector<QMetaMethod> Automation::Methods() const {
    const QMetaObject& meta = *target_.metaObject();
    std::vector<QMetaMethod> methods;
    // Starting at methodOffset skips methods inherited from base classes, and the methodType test
    // leaves out signals, slots and constructors.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Method)
            methods.push_back(meta.method(i));
    }
    return methods;
}

bool Automation::Has(const char* name) const {
    for (const QMetaMethod& method : Methods()) {
        if (method.name() == name)
            return true;
    }
    return false;
}

std::optional<QVariant> Automation::Call(const char* name, QVariantList& args) const {
    for (const QMetaMethod& method : Methods()) {
        if (method.name() != name || !Fits(method, args))
            continue;
        const bool hasResult = method.returnType() != QMetaType::Void;
        QVariant result = hasResult ? QVariant(method.returnMetaType()) : QVariant();
        // argv[0] is the return slot, null for a void method, followed by one data pointer per
        // argument.
        std::vector<void*> argv{hasResult ? result.data() : nullptr};
        for (QVariant& arg : args)
            argv.push_back(arg.data());
        QMetaObject::metacall(&target_, QMetaObject::InvokeMetaMethod, method.methodIndex(),
                              argv.data());
        return result;
    }
    return std::nullopt;
}
