/*
 * Shows message box requests, written with Windows-style flags and result codes, as a QMessageBox.
 * The flags are translated into buttons, icon, default and escape button before the box runs, and
 * the clicked button is translated back into a result code afterwards.
 */
#include "WidgetMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

QMessageBox::StandardButton ButtonFor(int result)
{
    switch (result) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    // Takes IDNO and also any code not listed above.
    default:
        return QMessageBox::No;
    }
}

QMessageBox::Icon IconFor(unsigned flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int MessageBoxResultOf(int standardButton)
{
    // Searches ButtonFor backwards, so the two directions can't drift apart; a new result code has
    // to be added to this list too.
    for (const int result : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
        if (ButtonFor(result) == standardButton)
            return result;
    return IDCANCEL;
}

void ConfigureMessageBox(QMessageBox& box, const TMessageBoxRequest& request)
{
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    box.setIcon(IconFor(request.flags));
    const auto results = MessageBoxButtons(request.flags);
    QMessageBox::StandardButtons buttons;
    for (const int r : results)
        buttons |= ButtonFor(r);
    // The buttons have to exist before the default and escape buttons are chosen, because
    // QMessageBox looks those up among the ones it has.
    box.setStandardButtons(buttons);
    // The flag bits hold a zero-based index, so 0x100 means the second button. An index past the
    // end falls back to the last button; the list must not be empty, or size() - 1 would wrap.
    const size_t defaultIndex = std::min<size_t>((request.flags & MB_DEFMASK) >> 8, results.size() - 1);
    box.setDefaultButton(ButtonFor(results[defaultIndex]));
    box.setEscapeButton(ButtonFor(MessageBoxEscapeResult(request.flags)));
}

int ShowWidgetMessageBox(const TMessageBoxRequest& request)
{
    QWidget* parent = request.owner ? request.owner->window() : QApplication::activeWindow();
    // The window may be destroyed while exec runs its event loop; the QPointer then turns null.
    QPointer<QWidget> active = QApplication::activeWindow();
    QMessageBox box(parent);
    ConfigureMessageBox(box, request);
    // Modal to the whole application, as a modal dialog of the owner would be.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    const int result = MessageBoxResultOf(box.standardButton(box.clickedButton()));
    if (active)
        active->activateWindow();
    // A box closed without a clicked button reports the escape result of its button set.
    return box.clickedButton() ? result : MessageBoxEscapeResult(request.flags);
}

void InstallWidgetMessageBoxes()
{
    SetMessageBoxPresenter(&ShowWidgetMessageBox);
}
