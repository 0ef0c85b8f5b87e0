#include "DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* NewOkCancelRow(QDialog* Form, QPushButton*& Ok, QPushButton*& Cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    Ok = new QPushButton(QDialog::tr("OK"), Form);
    Ok->setObjectName(QStringLiteral("ButtonOk"));
    Ok->setDefault(true);
    Cancel = new QPushButton(QDialog::tr("Cancel"), Form);
    Cancel->setObjectName(QStringLiteral("ButtonCancel"));
    QObject::connect(Cancel, &QPushButton::clicked, Form, &QDialog::reject);
    row->addWidget(Ok);
    row->addWidget(Cancel);
    return row;
}
