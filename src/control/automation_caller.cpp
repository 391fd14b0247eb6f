/*
 * Finds and calls the members that a QObject's own class declares, matching each argument to its
 * parameter by exact variant type. AutomationMethods walks the meta-object from methodOffset,
 * which leaves out members inherited from QObject and QWidget. AutomationMethod and
 * AutomationCaller both build on it. Call takes the first method of that name whose parameters
 * fit, builds an argv array of the result slot followed by each argument's storage, and invokes
 * the method through QMetaObject::metacall.
 */
#include "control/automation_caller.h"

namespace {

// The variant type that carries an argument for a parameter of this type.
QMetaType::Type ArgumentType(const QByteArray& parameterType) {
    if (parameterType == "int" || parameterType == "int&")
        return QMetaType::Int;
    if (parameterType == "QString&" || parameterType == "QString")
        return QMetaType::QString;
    return QMetaType::UnknownType;
}

// Only int and QString parameters can ever fit, and the variant must hold exactly that type with
// no conversion, so the string "90" never fits an int parameter.
bool Fits(const QMetaMethod& method, const QVariantList& args) {
    if (method.parameterCount() != args.size())
        return false;
    for (int i = 0; i < args.size(); ++i) {
        const QMetaType::Type wanted = ArgumentType(method.parameterTypeName(i));
        if (wanted == QMetaType::UnknownType || args[i].typeId() != wanted)
            return false;
    }
    return true;
}

}  // namespace

std::vector<QMetaMethod> AutomationMethods(const QMetaObject& meta) {
    std::vector<QMetaMethod> methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        // Only plain invokable methods count here; signals, slots and constructors are skipped.
        if (meta.method(i).methodType() == QMetaMethod::Method)
            methods.push_back(meta.method(i));
    }
    return methods;
}

std::optional<QMetaMethod> AutomationMethod(const QMetaObject& meta, const char* name) {
    for (const QMetaMethod& method : AutomationMethods(meta)) {
        if (method.name() == name)
            return method;
    }
    return std::nullopt;
}

std::optional<QMetaProperty> AutomationProperty(const QMetaObject& meta, const char* name) {
    const int index = meta.indexOfProperty(name);
    // An unknown name gives -1 and an inherited property gives an index below the offset, so both
    // are refused.
    if (index < meta.propertyOffset())
        return std::nullopt;
    return meta.property(index);
}

std::vector<QMetaMethod> AutomationCaller::Methods() const {
    return AutomationMethods(*target_.metaObject());
}

bool AutomationCaller::Has(const char* name) const {
    return AutomationMethod(*target_.metaObject(), name).has_value();
}

std::optional<QVariant> AutomationCaller::Call(const char* name, QVariantList& args) const {
    for (const QMetaMethod& method : Methods()) {
        if (method.name() != name || !Fits(method, args))
            continue;
        const bool hasResult = method.returnType() != QMetaType::Void;
        // A default value of the return type gives metacall storage to write the result into; a
        // method without a result leaves it invalid.
        QVariant result = hasResult ? QVariant(method.returnMetaType()) : QVariant();
        // argv[0] is the result slot and each argument passes its own storage, so a method that
        // writes through int& or QString& changes the variant in `args` itself.
        std::vector<void*> argv{hasResult ? result.data() : nullptr};
        for (QVariant& arg : args)
            argv.push_back(arg.data());
        QMetaObject::metacall(&target_, QMetaObject::InvokeMetaMethod, method.methodIndex(),
                              argv.data());
        return result;
    }
    return std::nullopt;
}
