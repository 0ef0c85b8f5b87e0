#include "FormPlacement.h"

#include "Utilities.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QWidget* OwnerOf(QWidget* form)
{
    return form->parentWidget() ? form->parentWidget()->window() : nullptr;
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
    form->move(KeepOnScreen(form->frameGeometry(), WorkArea(form)));
}

void CenterOnOwner(QWidget* form)
{
    QWidget* owner = OwnerOf(form);
    if (!owner) {
        KeepOnScreen(form);
        return;
    }
    form->move(CenterOnOwner(form->frameGeometry(), owner->frameGeometry(), WorkArea(form)));
}

void MoveToOwnerClientPos(QWidget* form, int x, int y)
{
    QWidget* owner = OwnerOf(form);
    if (!owner) {
        KeepOnScreen(form);
        return;
    }
    form->move(
        MoveToOwnerClientPos(form->frameGeometry(), owner->mapToGlobal(QPoint(0, 0)), x, y, WorkArea(form)));
}
