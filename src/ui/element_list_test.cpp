/*
 * Tests the element list against a project whose owner exposes an invalidation count and a queue
 * of property answers. Each test adds items to the layer made in SetUp and builds the list on the
 * stack. It then drives the list through the table, the buttons found by object name, or the check
 * box, and checks the project afterwards.
 */
#include "ui/element_list.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include "model/headless_owner.h"
#include "ui/element_rows.h"

namespace {

struct ElementListTest : ::testing::Test {
    HeadlessOwner owner;
    CProject project{owner};

    // Each test needs a layer, because items are added to the current layer and listed from it.
    void SetUp() override { project.AddNewLayer(); }
    CItem& Add(ItemKind kind) { return *project.AddItem(kind); }
    std::vector<std::string> Labels(const QTableWidget& table) const {
        std::vector<std::string> labels;
        for (int r = 0; r < table.rowCount(); ++r)
            labels.push_back(table.item(r, 0)->text().toStdString());
        return labels;
    }
};

}  // namespace

// A comma (or a line break) in a label neither adds a row nor moves the rows after it, and a
// click on a row selects the item it shows.
TEST_F(ElementListTest, RowsAreBoundToTheirItemsWhateverTheLabelsHold) {
    Add(kPicture).image_file = "a,b.jpg";
    Add(kPhoto);
    Add(kText).text = "x,y\r\nz,1,";
    Add(kEffect).effect_type = 9;
    Add(kPolygon);
    project.ClearSelection();
    const auto& items = project.layers[0]->items;
    // Only the effect row should then come out marked as selected.
    items[3]->selected = true;  // the effect

    const std::vector<ElementRow> expected = {
        {"图片 [a,b.jpg]", false, items[0]->num_id},   {"照片 [", false, items[1]->num_id},
        {"文本 [x,y  z,1,]", false, items[2]->num_id}, {"特效 [噪音]", true, items[3]->num_id},
        {"几何图形:多边形", false, items[4]->num_id},
    };
    EXPECT_EQ(ElementRows(project), expected);

    ElementList list(project, nullptr);
    QTableWidget& table = *list.table();
    ASSERT_EQ(table.rowCount(), 5);
    // Rows 3 and 4 follow the labels holding commas and line breaks; clicking either one must
    // select its own item and no other.
    for (int row : {3, 4}) {
        table.clearSelection();
        table.selectRow(row);
        EXPECT_EQ(project.SelectedCount(), 1);
        EXPECT_TRUE(items[std::size_t(row)]->selected) << row;
    }
}

TEST_F(ElementListTest, SelectionGoesBothWays) {
    Add(kText).text = "one";
    Add(kText).text = "two";
    Add(kSticker).image_file = "s.spt";
    ElementList list(project, nullptr);
    QTableWidget& table = *list.table();
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(Labels(table),
              (std::vector<std::string>{"文本 [one]", "文本 [two]", "贴图 [s.spt]"}));
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), "模板元素");
    EXPECT_EQ(table.columnWidth(0), 300);
    EXPECT_TRUE(table.item(2, 0)->isSelected());  // AddItem left the sticker selected

    // List to project.
    const int before = owner.invalidations;
    table.clearSelection();
    table.selectRow(0);
    EXPECT_TRUE(project.layers[0]->items[0]->selected);
    EXPECT_FALSE(project.layers[0]->items[2]->selected);
    // Taking the selection from the list must also invalidate the view.
    EXPECT_GT(owner.invalidations, before);

    // Project to list.
    project.ClearSelection();
    project.layers[0]->items[1]->selected = true;
    // Refill is needed here because changing the project does not update the table by itself.
    list.Refill();
    EXPECT_FALSE(table.item(0, 0)->isSelected());
    EXPECT_TRUE(table.item(1, 0)->isSelected());
    EXPECT_TRUE(project.layers[0]->items[1]->selected);
}

TEST_F(ElementListTest, ButtonsRunTheirCommandAndRefill) {
    Add(kText).text = "a";
    Add(kText).text = "b";
    ElementList list(project, nullptr);
    int properties = 0;
    for (int i = 0; i < 2; ++i)
        owner.property_answers.push_back([&](CItem&) { return ++properties > 0; });
    const auto press = [&](int index) {
        list.findChild<QPushButton*>(QStringLiteral("button%1").arg(index))->click();
    };
    press(6);  // properties with one item selected
    EXPECT_EQ(properties, 1);
    press(3);  // select all
    EXPECT_EQ(project.SelectedCount(), 2);
    press(6);  // properties with two selected opens nothing
    EXPECT_EQ(properties, 1);
    press(4);  // invert
    EXPECT_EQ(project.SelectedCount(), 0);
    project.layers[0]->items[0]->selected = true;
    press(0);  // copy
    press(1);  // paste
    // One item copied and pasted gives a third row, which shows that the buttons refill the table.
    EXPECT_EQ(list.table()->rowCount(), 3);
    press(3);
    // Selecting all first lets delete remove both originals and the pasted copy.
    press(2);  // delete everything
    EXPECT_EQ(list.table()->rowCount(), 0);
}

TEST_F(ElementListTest, MoveToZeroPutsTheItemInTheTopLeftCorner) {
    CItem& text = Add(kText);
    text.rect = {10, 20, 110, 70};  // 100 x 50 in the 640 x 480 view
    project.ClearSelection();
    text.selected = true;
    ElementList list(project, nullptr);
    list.findChild<QPushButton*>(QStringLiteral("button5"))->click();
    // The 100 x 50 size is kept: left and top become 0, and right and bottom drop by 10 and 20.
    EXPECT_EQ(text.rect, (RECT{0, 0, 100, 50}));
}

TEST_F(ElementListTest, NoRedrawSwitchIsTheInverseOfRedrawWhileMoving) {
    project.redraw_while_moving = false;
    ElementList list(project, nullptr);
    // The no-redraw switch is the list's check box, so it is found without a name.
    auto* no_redraw = list.findChild<QCheckBox*>();
    EXPECT_TRUE(no_redraw->isChecked());
    no_redraw->setChecked(false);
    // Unchecking the switch must turn redraw_while_moving on.
    EXPECT_TRUE(project.redraw_while_moving);
}
