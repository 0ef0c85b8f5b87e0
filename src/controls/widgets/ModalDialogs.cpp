/*
 * Runs a dialog through Qt's own modal loop, or, while a scoped answerer is installed, shows it
 * and hands it to the next answer function; nested scopes restore the previous answerer when they
 * end.
 */
#include "ModalDialogs.h"

#include <QDialog>

namespace {
TScopedModalAnswerer* CurrentAnswerer = nullptr;
}

TScopedModalAnswerer::TScopedModalAnswerer(std::vector<TModalAnswerer> Answers)
    : FAnswers(std::move(Answers)), FPrevious(CurrentAnswerer)
{
    CurrentAnswerer = this;
}

TScopedModalAnswerer::~TScopedModalAnswerer()
{
    CurrentAnswerer = FPrevious;
}

int ExecModal(QDialog& Form)
{
    TScopedModalAnswerer* answerer = CurrentAnswerer;
    if (!answerer)
        return Form.exec();
    // Counted before the answer runs, so a form opened from inside it takes the next function.
    const size_t index = static_cast<size_t>(answerer->FShown++);
    // Clears a result left by an earlier run of the same form.
    Form.setResult(QDialog::Rejected);
    Form.show();
    if (index < answerer->FAnswers.size() && answerer->FAnswers[index])
        answerer->FAnswers[index](Form);
    if (Form.isVisible())
        Form.reject();
    return Form.result();
}
