/*
 * Nests a ready-made OK and Cancel row in the caller's layout.
 */
#include "MapDialogParts.h"

#include "DialogButtons.h"

#include <QBoxLayout>

void AddMapDialogButtons(QDialog* Form, QBoxLayout* Layout, QPushButton*& Ok, QPushButton*& Cancel)
{
    Layout->addLayout(NewOkCancelRow(Form, Ok, Cancel));
}
