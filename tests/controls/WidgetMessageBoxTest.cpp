/*
 * Checks how message box flags become a QMessageBox and its result code, how an installed
 * presenter shows such a box for AskYesNo, and how forms are placed against their owner and the
 * screen. The presenter and the application title are process-wide settings, so the presenter has
 * to be installed before asking and is removed afterwards. The placement checks compare window
 * frames, not client areas.
 */
#include "FormPlacement.h"
#include "Utilities.h"
#include "WidgetMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WidgetMessageBox, ConfiguresButtonsIconsAndDefaults)
{
    // The lowest hex digit picks the buttons, the next one the icon, and 0x100 moves the default
    // to the second button. So 0x134 is Yes and No with a warning icon and No as default, where
    // 0x34 defaults to Yes. Escape means Cancel if there is one, otherwise No, otherwise Ok.
    const struct {
        unsigned flags;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton, escapeButton;
    } cases[] = {
        {0x10, QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
        {0x40, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok},
        {0x24, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes, QMessageBox::No},
        {0x34, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, QMessageBox::Yes, QMessageBox::No},
        {0x33, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning,
         QMessageBox::Yes, QMessageBox::Cancel},
        {0x01, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoIcon, QMessageBox::Ok,
         QMessageBox::Cancel},
        {0x134, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, QMessageBox::No, QMessageBox::No},
    };
    for (const auto& c : cases) {
        QMessageBox box;
        ConfigureMessageBox(box, {"text", "Ardentale ", c.flags, nullptr});
        // The trailing space of the title must survive.
        EXPECT_EQ(box.windowTitle(), "Ardentale ");
        EXPECT_EQ(box.text(), "text");
        EXPECT_EQ(box.standardButtons(), c.buttons) << c.flags;
        EXPECT_EQ(box.icon(), c.icon) << c.flags;
        EXPECT_EQ(box.standardButton(box.defaultButton()), c.defaultButton) << c.flags;
        EXPECT_EQ(box.standardButton(box.escapeButton()), c.escapeButton) << c.flags;
    }
    EXPECT_EQ(MessageBoxResultOf(QMessageBox::Yes), IDYES);
    EXPECT_EQ(MessageBoxResultOf(QMessageBox::No), IDNO);
    EXPECT_EQ(MessageBoxResultOf(QMessageBox::Ok), IDOK);
    EXPECT_EQ(MessageBoxResultOf(QMessageBox::Cancel), IDCANCEL);
}

TEST(WidgetMessageBox, InstalledPresenterShowsAModalBoxAndReturnsTheButton)
{
    InstallWidgetMessageBoxes();
    SetApplicationTitle("Ardentale ");
    QWidget owner;
    owner.show();
    QString seenTitle;
    bool modalToOwner = false;
    // Queued before the question because AskYesNo doesn't return until the box is answered. The
    // timer fires inside the box's own event loop, when the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seenTitle = box->windowTitle();
        modalToOwner = box->isModal() && box->parentWidget() == &owner;
        // Ends the modal loop; without this click AskYesNo would wait forever.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(AskYesNo("Create it?", &owner), IDNO);
    EXPECT_EQ(seenTitle, "Ardentale ");
    EXPECT_TRUE(modalToOwner);
    // Takes the widget presenter out again, so later tests don't open real boxes.
    SetMessageBoxPresenter(nullptr);
}

TEST(FormPlacement, WidgetsArePlacedByTheirFrames)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(area.left() + 100, area.top() + 100, 400, 300);
    QWidget form(&owner, Qt::Dialog);
    // Larger than the usable screen, so plain centring would push the top left corner, with the
    // title bar, off the screen.
    form.resize(area.width() + 200, area.height() + 100);
    CenterOnOwner(&form);
    EXPECT_EQ(form.frameGeometry().topLeft(), area.topLeft()) << "an oversized form goes to the corner";

    form.resize(100, 50);
    CenterOnOwner(&form);
    EXPECT_EQ(form.frameGeometry().center(), owner.frameGeometry().center());

    // The offset counts from the owner's client area, inside its frame, but it is the form's frame
    // corner that lands there.
    MoveToOwnerClientPos(&form, 10, 20);
    EXPECT_EQ(form.frameGeometry().topLeft(), owner.mapToGlobal(QPoint(10, 20)));
}

} // namespace
