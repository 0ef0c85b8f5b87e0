#include "MapDialogParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

void AddMapDialogButtons(QDialog* Form, QBoxLayout* Layout, QPushButton*& Ok, QPushButton*& Cancel)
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
    Layout->addLayout(row);
}
