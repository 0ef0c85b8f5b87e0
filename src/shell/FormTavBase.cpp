#include "FormTavBase.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QPushButton>

namespace {

// One filter for the whole application: context-menu events pass through the application's
// filters at every step of their way from the control under the mouse to its parents, so a
// parent inside one of our windows never opens its menu for a child.
class TContextMenuFilter : public QObject {
public:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() != QEvent::ContextMenu || !Watched->isWidgetType())
            return false;
        auto* target = static_cast<QWidget*>(Watched);
        if (!qobject_cast<TFormTavBase*>(target->window()))
            return false;
        if (!ContextMenuForOtherControl(target, QCursor::pos()))
            return false;
        Event->accept(); // handled: no menu opens
        return true;
    }
};

void InstallContextMenuFilter()
{
    static TContextMenuFilter* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new TContextMenuFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

} // namespace

namespace {

// The control a widget is part of: the viewport of a list, tree or other scroll area belongs to
// the scroll area, which is one control to the user.
QWidget* OwningControl(QWidget* Widget)
{
    if (Widget)
        if (auto* area = qobject_cast<QAbstractScrollArea*>(Widget->parentWidget());
            area && area->viewport() == Widget)
            return area;
    return Widget;
}

} // namespace

bool ContextMenuForOtherControl(QWidget* Target, const QPoint& GlobalPos)
{
    return OwningControl(QApplication::widgetAt(GlobalPos)) != OwningControl(Target);
}

TFormTavBase::TFormTavBase(QWidget* Owner) : QDialog(Owner)
{
    ActionF1 = new QAction(this);
    ActionF1->setObjectName(QStringLiteral("ActionF1"));
    ActionF1->setShortcut(Qt::Key_F1);
    ActionF1->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionF1);
    connect(ActionF1, &QAction::triggered, this, [this] { ActionF1Execute(); });
    InstallContextMenuFilter();
}

void TFormTavBase::ActionF1Execute()
{
    auto* button = qobject_cast<QPushButton*>(findChild<QObject*>(QStringLiteral("ButtonHelp")));
    if (button && button->isEnabled())
        button->click();
}
