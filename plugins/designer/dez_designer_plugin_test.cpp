/*
 * Loads the built Designer plug-in from DEZ_DESIGNER_PLUGIN and checks what it tells Designer. It
 * then makes a control and checks its class, its ActiveLayer of -1 before any template, and its
 * SelItemChanged signal.
 */
#include <gtest/gtest.h>

#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>

namespace {

TEST(DesignerPlugin, LoadsAndMakesTheControlWithItsProperty) {
    QPluginLoader loader(QStringLiteral(DEZ_DESIGNER_PLUGIN));
    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(instance);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->name(), QStringLiteral("CDivIvuv"));
    EXPECT_EQ(plugin->group(), QStringLiteral("Dez"));
    EXPECT_EQ(plugin->includeFile(), QStringLiteral("dez/div_ivuv.h"));
    EXPECT_TRUE(plugin->domXml().contains(QStringLiteral("class=\"CDivIvuv\"")));

    QWidget parent;
    // Declared after `parent`, so it is destroyed first and leaves the parent's children before
    // the parent goes.
    const std::unique_ptr<QWidget> widget(plugin->createWidget(&parent));
    ASSERT_NE(widget, nullptr);
    EXPECT_STREQ(widget->metaObject()->className(), "CDivIvuv");
    EXPECT_EQ(widget->property("ActiveLayer").toInt(), -1) << "no template: no layer";
    EXPECT_GE(widget->metaObject()->indexOfSignal("SelItemChanged(int,int)"), 0);
}

}  // namespace
