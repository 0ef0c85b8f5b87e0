/*
 * Builds the shared OK and Cancel pair, either loose or in a row. The form owns the buttons from
 * creation.
 */
#include "DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

void NewOkCancelButtons(QDialog* Form, QPushButton*& Ok, QPushButton*& Cancel)
{
    Ok = new QPushButton(QDialog::tr("OK"), Form);
    Ok->setObjectName(QStringLiteral("ButtonOk"));
    Ok->setDefault(true);
    Cancel = new QPushButton(QDialog::tr("Cancel"), Form);
    Cancel->setObjectName(QStringLiteral("ButtonCancel"));
    QObject::connect(Cancel, &QPushButton::clicked, Form, &QDialog::reject);
}

QHBoxLayout* NewOkCancelRow(QDialog* Form, QPushButton*& Ok, QPushButton*& Cancel)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first and takes the spare width, pushing both buttons right.
    row->addStretch();
    NewOkCancelButtons(Form, Ok, Cancel);
    row->addWidget(Ok);
    row->addWidget(Cancel);
    // The row has no parent yet; the caller must add it to a layout.
    return row;
}
