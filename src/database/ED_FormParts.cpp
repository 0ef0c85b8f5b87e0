/*
 * Creates push buttons 25 pixels high at given positions, each owned by its parent widget.
 */
#include "ED_FormParts.h"

#include <QDialog>
#include <QPushButton>

QPushButton* AddButton(QWidget* Parent, const QString& Text, int X, int Y, int Width)
{
    auto* button = new QPushButton(Text, Parent);
    button->setGeometry(X, Y, Width, 25);
    return button;
}

void AddOkCancel(QDialog* Form, QPushButton*& Ok, QPushButton*& Cancel, int OkX, int OkY, int CancelX,
                 int CancelY, int Width)
{
    Ok = AddButton(Form, QDialog::tr("OK"), OkX, OkY, Width);
    Ok->setDefault(true);
    Cancel = AddButton(Form, QDialog::tr("Cancel"), CancelX, CancelY, Width);
    // Cancel is connected here, while the action of Ok is left to the caller.
    QObject::connect(Cancel, &QPushButton::clicked, Form, &QDialog::reject);
}
