// Modal forms of the editor run through ExecModal, so that tests can answer them: a scoped
// answerer receives each form after it has been shown (its show handling done) and works its
// controls as a user would; a form that is still open when the answerer returns is cancelled.
#pragma once

#include <functional>
#include <vector>

class QDialog;

using TModalAnswerer = std::function<void(QDialog& Form)>;

// QDialog::exec, or the installed answerer. Returns the form's result (QDialog::Accepted, or
// Rejected / 0 after Cancel).
int ExecModal(QDialog& Form);

// Answers every modal form with the next function of the list while it lives (a form asked
// for after the list has run out is cancelled), and counts the forms shown.
class TScopedModalAnswerer {
public:
    explicit TScopedModalAnswerer(std::vector<TModalAnswerer> Answers);
    ~TScopedModalAnswerer();
    TScopedModalAnswerer(const TScopedModalAnswerer&) = delete;
    TScopedModalAnswerer& operator=(const TScopedModalAnswerer&) = delete;

    int FormsShown() const { return FShown; }

private:
    friend int ExecModal(QDialog& Form);
    std::vector<TModalAnswerer> FAnswers;
    int FShown = 0;
    TScopedModalAnswerer* FPrevious;
};
