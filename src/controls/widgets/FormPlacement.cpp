#include "FormPlacement.h"

#include "Utilities.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace {

QWidget* OwnerOf(QWidget* form)
{
    return form->parentWidget() ? form->parentWidget()->window() : nullptr;
}

// A form placed before it is first shown takes the size that showing would give it (its
// layout's), so that the placement rules see its real frame.
void TakeShownSize(QWidget* form)
{
    if (!form->isVisible() && form->layout() && !form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
}

QRect WorkArea(QWidget* form)
{
    QScreen* screen = form->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

} // namespace

void KeepOnScreen(QWidget* form)
{
    TakeShownSize(form);
    form->move(KeepOnScreen(form->frameGeometry(), WorkArea(form)));
}

void CenterOnOwner(QWidget* form)
{
    TakeShownSize(form);
    QWidget* owner = OwnerOf(form);
    if (!owner) {
        KeepOnScreen(form);
        return;
    }
    form->move(CenterOnOwner(form->frameGeometry(), owner->frameGeometry(), WorkArea(form)));
}

void MoveToOwnerClientPos(QWidget* form, int x, int y)
{
    TakeShownSize(form);
    QWidget* owner = OwnerOf(form);
    if (!owner) {
        KeepOnScreen(form);
        return;
    }
    form->move(
        MoveToOwnerClientPos(form->frameGeometry(), owner->mapToGlobal(QPoint(0, 0)), x, y, WorkArea(form)));
}
