/*
 * Checks CallByName on a real CDivIvuv: the result line for methods and properties, the out: part
 * with an escaped string, and the exact error text for unknown names and for arguments that do not
 * fit. Call turns a failed call into an empty string and hands back the error message.
 */
#include "automation/meta_call.h"

#include <gtest/gtest.h>

#include "control/div_ivuv.h"

namespace {

std::vector<ScriptWord> Args(std::initializer_list<ScriptWord> words) {
    return words;
}

std::string Call(CDivIvuv& control, const char* name, const std::vector<ScriptWord>& args,
                 std::string* error = nullptr) {
    QString message;
    const auto line = CallByName(control, name, args, message);
    if (error)
        *error = message.toStdString();
    return line ? line->toStdString() : std::string();
}

// The steps depend on each other: there are two layers after creating a project and adding one,
// then ActiveLayer is read as 1 and written to 0.
TEST(CallByName, CallsMethodsWithResultsAndOutputs) {
    CDivIvuv control;
    EXPECT_EQ(Call(control, "GetLayerCount", {}), "GetLayerCount -> 0");
    EXPECT_EQ(Call(control, "CreateNewProject", {}), "CreateNewProject -> true");
    EXPECT_EQ(Call(control, "AddNewLayer", {}), "AddNewLayer -> ok");
    EXPECT_EQ(Call(control, "GetLayerCount", {}), "GetLayerCount -> 2");
    EXPECT_EQ(Call(control, "ActiveLayer", {}), "ActiveLayer -> 1");
    EXPECT_EQ(Call(control, "ActiveLayer", Args({{"0", false}})), "ActiveLayer -> ok");
    EXPECT_EQ(control.GetActiveLayer(), 0);

    // The item is added straight to the project, and the quotes in its path come back escaped by
    // Quote.
    control.Project().mode = kUseMode;
    CItem* photo = control.Project().AddItem(kPhoto);
    photo->image_file = "/photos/a \"b\".jpg";
    EXPECT_EQ(Call(control, "GetImageFile", {}),
              R"(GetImageFile -> true out: "/photos/a \"b\".jpg")");
}

TEST(CallByName, RejectsUnknownNamesAndArgumentsThatDoNotFit) {
    CDivIvuv control;
    struct Case {
        const char* name;
        std::vector<ScriptWord> args;
        const char* error;
    };
    // Each case hits one rejection: an unknown name, a QWidget slot, a signal, too few or too many
    // arguments, a quoted word where a number belongs, a bare word where a string belongs, and a
    // non-number written to a property.
    const std::vector<Case> cases = {
        {"NoSuchMethod", {}, "unknown method NoSuchMethod"},
        {"update", {}, "unknown method update"},  // QWidget's own slots are not automation
        {"SelItemChanged", {}, "unknown method SelItemChanged"},  // events are not callable
        {"ChangeDisplayOrder", {}, "ChangeDisplayOrder takes 1 argument(s), got 0"},
        {"SetImageFile", {{"abc/x.jpg", true}}, "SetImageFile takes 2 argument(s), got 1"},
        {"DoBatchProcess",
         {{"a", true}, {"b", true}, {"c", true}},
         "DoBatchProcess takes 0 to 2 argument(s), got 3"},
        {"ChangeDisplayOrder", {{"1", true}}, "ChangeDisplayOrder: argument 1 must be a number"},
        {"SetMaskFile",
         {{"x", false}},
         "SetMaskFile: argument 1 must be a string in double quotes"},
        {"ActiveLayer", {{"x", false}}, "ActiveLayer: the value must be a number"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A rejected call yields no line, so Call returns the empty string.
        EXPECT_EQ(Call(control, c.name, c.args, &error), "") << c.name;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
