// The enable rule of the list pages: edits show the window colour while enabled and the
// button-face colour while disabled, also inside a group box switched as a whole.
#include "ED_PageParts.h"

#include "DialEdit.h"
#include "FrameControls.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>

#include <gtest/gtest.h>

#include "PaintCheck.h"

namespace {

// The colour an edit shows a little inside its frame, where no text stands.
std::string Shown(QWidget* Edit)
{
    return ardtest::RenderOverMarker(Edit).pixelColor(3, Edit->height() - 4).name().toStdString();
}

TEST(EnableControls, EditsShowTheStateTheyTakeFromTheSwitchedControl)
{
    const std::string window = QApplication::palette().color(QPalette::Base).name().toStdString();
    const std::string face = QApplication::palette().color(QPalette::Button).name().toStdString();
    ASSERT_NE(window, face);

    QWidget page;
    page.resize(300, 200);
    TFakeGroupBox* group = AddGroupBox(&page, "Group", 0, 0, 200, 120);
    auto* inner = new TDialEdit(group);
    inner->setGeometry(10, 20, 64, 22);
    auto* own = new TDialEdit(group); // switched on its own as well
    own->setGeometry(10, 50, 64, 22);
    auto* combo = new QComboBox(group);
    combo->setGeometry(10, 80, 100, 22);
    auto* direct = new TDialEdit(&page);
    direct->setGeometry(210, 20, 64, 22);

    EnableControls(false, {group, direct});
    for (QWidget* edit : std::initializer_list<QWidget*>{inner, own, direct})
        EXPECT_EQ(Shown(edit), face);
    EXPECT_EQ(combo->palette().color(QPalette::Base).name().toStdString(), face);

    own->setEnabled(false);
    EnableControls(true, {group, direct});
    EXPECT_EQ(Shown(inner), window);
    EXPECT_EQ(Shown(direct), window);
    EXPECT_EQ(Shown(own), face) << "disabled on its own inside the enabled group";
    EXPECT_EQ(combo->palette().color(QPalette::Base).name().toStdString(), window);

    // Switched while the page itself is disabled: the colours follow the switch, so the edits
    // are right once the page is enabled again.
    page.setEnabled(false);
    EnableControls(false, {group});
    EnableControls(true, {group});
    page.setEnabled(true);
    EXPECT_EQ(Shown(inner), window);
}

} // namespace
