// Calls the automation interface of an object by name, through its meta-object: the methods
// and properties its own class declares, not those of QWidget. The studio's menus, `dez
// automate` and the dispatch table all find and call the control's members here, so a member
// added to the control is reachable from each of them at once.
#pragma once

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

// The invokable methods the class itself declares, in declaration order.
std::vector<QMetaMethod> AutomationMethods(const QMetaObject& meta);
// The first of them named `name`.
std::optional<QMetaMethod> AutomationMethod(const QMetaObject& meta, const char* name);
// The property named `name` that the class itself declares.
std::optional<QMetaProperty> AutomationProperty(const QMetaObject& meta, const char* name);

class AutomationCaller {
public:
    explicit AutomationCaller(QObject& target) : target_(target) {}

    // Whether the target's own class declares an invokable method of that name.
    bool Has(const char* name) const;
    // The target's own invokable methods, in declaration order.
    std::vector<QMetaMethod> Methods() const;

    // Calls `name` with one argument per parameter: an int for `int` and `int&`, a QString for
    // `QString` and `QString&`. What the method writes into `int&` and `QString&` parameters
    // comes back in `args`. Returns the method's result (invalid for a method without one);
    // nothing when no method of that name takes arguments of those types.
    std::optional<QVariant> Call(const char* name, QVariantList& args) const;
    std::optional<QVariant> Call(const char* name, QVariantList&& args = {}) const {
        return Call(name, args);
    }

private:
    QObject& target_;
};
