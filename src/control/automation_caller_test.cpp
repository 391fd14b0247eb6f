/*
 * Checks AutomationCaller and the lookup helpers against a real control. It covers calls by name,
 * outputs written back into the argument list, and refusals for unknown names, wrong types,
 * missing arguments and inherited members. It also checks which methods and properties count as
 * the class's own.
 */
#include "control/automation_caller.h"

#include <gtest/gtest.h>

#include "control/div_ivuv.h"

TEST(AutomationCaller, CallsByNameWithOutputsAndRefusesWhatDoesNotFit) {
    CDivIvuv control;
    const AutomationCaller automation(control);
    automation.Call("CreateNewProject", {QString()});
    EXPECT_EQ(automation.Call("SetBorderProp", {800, 600, 255, 7}), QVariant(true));
    QVariantList out{0, 0, 0, 0};
    EXPECT_EQ(automation.Call("GetBorderProp", out), QVariant(true));
    // The fourth value went in as 7 and is expected back as 1.
    EXPECT_EQ(out, (QVariantList{800, 600, 255, 1}));
    // A new project starts with one layer, and AddNewLayer then makes two.
    EXPECT_EQ(automation.Call("GetLayerCount"), QVariant(1));

    const std::optional<QVariant> none = automation.Call("AddNewLayer");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isValid()) << "a method without a result";
    EXPECT_EQ(automation.Call("GetLayerCount"), QVariant(2));

    EXPECT_FALSE(automation.Call("NoSuchMethod"));
    EXPECT_FALSE(automation.Call("Rotate", {QStringLiteral("90")})) << "a string for an int";
    EXPECT_FALSE(automation.Call("Rotate")) << "an argument missing";
    // deleteLater is declared by QObject, below the control's methodOffset, so it is not found.
    EXPECT_FALSE(automation.Call("deleteLater")) << "not a method of the control's own";
}

TEST(AutomationCaller, FindsOnlyTheMembersTheClassItselfDeclares) {
    const QMetaObject& meta = CDivIvuv::staticMetaObject;
    ASSERT_TRUE(AutomationMethod(meta, "Rotate"));
    EXPECT_EQ(AutomationMethod(meta, "Rotate")->parameterCount(), 1);
    EXPECT_FALSE(AutomationMethod(meta, "deleteLater"));
    EXPECT_FALSE(AutomationMethod(meta, "ActiveLayer")) << "a property, not a method";
    ASSERT_TRUE(AutomationProperty(meta, "ActiveLayer"));
    EXPECT_FALSE(AutomationProperty(meta, "objectName")) << "a property of QObject";
    EXPECT_FALSE(AutomationProperty(meta, "Rotate"));
}
