// The message-box presenter over QMessageBox. The start-up installs it once; from then on
// every AppMessageBox shows a QMessageBox captioned with the application title, modal to
// the owner's window (or to the whole application when there is no owner).
#pragma once

#include "MessageBoxService.h"

class QMessageBox;

// Installs ShowWidgetMessageBox as the presenter of the message-box service.
void InstallWidgetMessageBoxes();
// Shows the request modally and returns the result of the button pressed.
int ShowWidgetMessageBox(const TMessageBoxRequest& request);
// Sets the caption, text, icon, buttons, default and escape buttons of a box from a request.
void ConfigureMessageBox(QMessageBox& box, const TMessageBoxRequest& request);
// The result number of one of the box's buttons (IDOK ... IDNO); IDCANCEL for any other.
int MessageBoxResultOf(int standardButton);
