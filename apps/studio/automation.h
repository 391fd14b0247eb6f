// Calls the control's automation methods by name through its meta-object, so that the studio
// reaches whatever methods the control declares, including ones added after it was written.
#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

class Automation {
public:
    explicit Automation(QObject& target) : target_(target) {}

    // Whether the target's own class declares an invokable method of that name.
    bool Has(const char* name) const;
    // The target's own invokable methods, in declaration order.
    std::vector<QMetaMethod> Methods() const;

    // Calls `name` with one argument per parameter: an int for `int` and `int&`, a QString for
    // `QString&`. What the method writes into `int&` and `QString&` parameters comes back in
    // `args`. Returns the method's result (invalid for a method without one); nothing when no
    // method of that name takes arguments of those types.
    std::optional<QVariant> Call(const char* name, QVariantList& args) const;
    std::optional<QVariant> Call(const char* name, QVariantList&& args = {}) const {
        return Call(name, args);
    }

private:
    QObject& target_;
};
