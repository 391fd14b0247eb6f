/*
 * Describes the CDivIvuv control to Qt Designer: the names and texts it shows in the widget box,
 * the header that forms include, and the XML a newly dropped control starts from. createWidget
 * makes the control under the given parent, and initialize only records that it ran.
 */
#include "dez_designer_plugin.h"

#include <QIcon>
#include <dez/div_ivuv.h>

QString DezDesignerPlugin::name() const {
    return QStringLiteral("CDivIvuv");
}

QString DezDesignerPlugin::group() const {
    return QStringLiteral("Dez");
}

QString DezDesignerPlugin::toolTip() const {
    return QStringLiteral("Dez photo-template editor");
}

QString DezDesignerPlugin::whatsThis() const {
    return QStringLiteral(
        "The Dez control: opens, edits and exports photo templates. Drive it through its "
        "automation methods and connect to MouseInfo, SelItemChanged and SizeChanged.");
}

QString DezDesignerPlugin::includeFile() const {
    return QStringLiteral("dez/div_ivuv.h");
}

QIcon DezDesignerPlugin::icon() const {
    return {};
}

QWidget* DezDesignerPlugin::createWidget(QWidget* parent) {
    // The parent owns the new control through Qt's object tree and deletes it with itself.
    return new CDivIvuv(parent);
}

void DezDesignerPlugin::initialize(QDesignerFormEditorInterface* /*core*/) {
    initialized_ = true;
}

// A new control is 400 x 300; forms include the public header as a system header.
QString DezDesignerPlugin::domXml() const {
    return QStringLiteral(
        "<ui language=\"c++\">\n"
        " <widget class=\"CDivIvuv\" name=\"divIvuv\">\n"
        "  <property name=\"geometry\">\n"
        "   <rect><x>0</x><y>0</y><width>400</width><height>300</height></rect>\n"
        "  </property>\n"
        " </widget>\n"
        " <customwidgets>\n"
        "  <customwidget>\n"
        "   <class>CDivIvuv</class>\n"
        "   <extends>QWidget</extends>\n"
        "   <header location=\"global\">dez/div_ivuv.h</header>\n"
        "  </customwidget>\n"
        " </customwidgets>\n"
        "</ui>\n");
}
