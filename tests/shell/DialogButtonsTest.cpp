// The OK and Cancel buttons that dialogs and pickers share: named for the tests and the
// layout checks, OK the default button and left to its caller, Cancel rejecting the form.
#include "DialogButtons.h"

#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(DialogButtons, OkIsTheCallersAndCancelRejects)
{
    QDialog form;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    NewOkCancelButtons(&form, ok, cancel);
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->parent(), &form);
    EXPECT_EQ(ok->objectName(), QStringLiteral("ButtonOk"));
    EXPECT_EQ(cancel->objectName(), QStringLiteral("ButtonCancel"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(cancel->isDefault());

    form.show();
    ok->click();
    EXPECT_TRUE(form.isVisible()) << "OK does nothing until its caller wires it";
    cancel->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

} // namespace
