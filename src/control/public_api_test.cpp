// The control as a host sees it: through its public header only.
#include <dez/div_ivuv.h>
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Each test starts with a template saved in a temporary folder and the project closed, so opening
// it is part of what is checked.
struct PublicApi : ::testing::Test {
    QTemporaryDir dir;
    CDivIvuv control;
    // Members are initialised in declaration order, so dir exists before this path is built inside
    // it.
    QString file = dir.filePath(QStringLiteral("card.crd"));

    // A 300 x 200 template of one layer with a text, written by the control itself.
    PublicApi() {
        control.resize(400, 300);
        control.CreateNewProject({});
        // A border of 300 x 200 in colour 0xFF0000 with a last argument of 0; the tests read these
        // values back through GetBorderProp.
        control.SetBorderProp(300, 200, 0xFF0000, 0);
        control.AddText({});
        EXPECT_TRUE(control.SaveIniFile(file, {}));
        control.CloseProject();
    }
};

TEST_F(PublicApi, TakesLiteralsAndTemporariesAndReportsTheOpenedSize) {
    QSignalSpy sizes(&control, &CDivIvuv::SizeChanged);
    // The file name gets an odd prefix here and an "xx:" prefix below, and both still open; the
    // password argument is a plain literal.
    EXPECT_TRUE(control.OpenProject(QStringLiteral("::/") + file, ""));
    // Opening emits SizeChanged exactly once, carrying the template's width and height.
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_EQ(sizes[0][0].toInt(), 300);
    EXPECT_EQ(sizes[0][1].toInt(), 200);
    EXPECT_EQ(control.GetLayerCount(), 1);
    EXPECT_EQ(control.property("ActiveLayer").toInt(), 0);

    int width = 0, height = 0, color = 0, fit = 0;
    EXPECT_TRUE(control.GetBorderProp(width, height, color, fit));
    EXPECT_EQ(width, 300);
    EXPECT_EQ(color, 0xFF0000);
    const QString png = dir.filePath(QStringLiteral("card.png"));
    EXPECT_TRUE(control.SaveImageFile(png, 0, 0, 0, ""));
    EXPECT_TRUE(QFile::exists(png));
}

TEST_F(PublicApi, EveryMemberIsCallableByName) {
    bool opened = false;
    // invokeMethod returns false when no invokable member has this name and signature, so each
    // call also checks that the member is exposed to the meta-object.
    ASSERT_TRUE(QMetaObject::invokeMethod(&control, "OpenProject", Q_RETURN_ARG(bool, opened),
                                          Q_ARG(QString, QStringLiteral("xx:") + file),
                                          Q_ARG(QString, QString())));
    EXPECT_TRUE(opened);
    int layers = 0;
    ASSERT_TRUE(QMetaObject::invokeMethod(&control, "GetLayerCount", Q_RETURN_ARG(int, layers)));
    EXPECT_EQ(layers, 1);

    int width = 0, height = 0, color = 0, fit = 0;
    bool read = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(&control, "GetBorderProp", Q_RETURN_ARG(bool, read),
                                          Q_ARG(int&, width), Q_ARG(int&, height),
                                          Q_ARG(int&, color), Q_ARG(int&, fit)));
    // Q_ARG with a reference type passes the variable's address, so values written by the call are
    // seen here.
    EXPECT_EQ(height, 200) << "out-parameters come back through the meta-call";

    QString photo = QStringLiteral("unchanged");
    // With no photo selected, the call empties the string instead of leaving its old text.
    ASSERT_TRUE(QMetaObject::invokeMethod(&control, "GetImageFile", Q_RETURN_ARG(bool, read),
                                          Q_ARG(QString&, photo)));
    EXPECT_EQ(photo, QString()) << "no photo selected";

    EXPECT_TRUE(control.setProperty("ActiveLayer", 0));
    // indexOfSignal returns -1 for a signature that is not a declared signal.
    for (const char* name : {"MouseInfo(int,int,int,int,int,int,int,int,int)",
                             "SelItemChanged(int,int)", "SizeChanged(int,int)", "Modified()"})
        EXPECT_GE(control.metaObject()->indexOfSignal(name), 0) << name;
}

}  // namespace
