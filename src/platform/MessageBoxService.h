// The message-box service: every message box of the editor is a request with a text, a
// caption and flags in the numbering of the Windows message box (buttons, icon, default
// button), answered with the number of the button pressed. The presenter that shows the
// boxes lives with the widgets and is installed at start-up; tests install an answerer.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// Buttons (flags & 0x0F).
constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_OKCANCEL = 0x01;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x02;
constexpr unsigned MB_YESNOCANCEL = 0x03;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_RETRYCANCEL = 0x05;
constexpr unsigned MB_TYPEMASK = 0x0F;
// Icons (flags & 0xF0).
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONHAND = MB_ICONERROR;
constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;
constexpr unsigned MB_ICONMASK = 0xF0;
// Default button (flags & 0xF00).
constexpr unsigned MB_DEFBUTTON1 = 0x000;
constexpr unsigned MB_DEFBUTTON2 = 0x100;
constexpr unsigned MB_DEFBUTTON3 = 0x200;
constexpr unsigned MB_DEFMASK = 0xF00;

// Results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct TMessageBoxRequest {
    QString text;
    QString caption;
    unsigned flags = MB_OK;
    QWidget* owner = nullptr; // the window the box is modal to; none: the application
};

using TMessageBoxAnswerer = std::function<int(const TMessageBoxRequest&)>;

// The result codes of the buttons that the flags ask for, in their order on the box.
std::vector<int> MessageBoxButtons(unsigned flags);
// The result of closing the box without choosing: Cancel when there is one, else No, else
// the only or first button.
int MessageBoxEscapeResult(unsigned flags);

// Shows the request through the installed presenter. Without one (a program that never
// installed the widget presenter), the request is written to stderr and answered with
// MessageBoxEscapeResult.
int PresentMessageBox(const TMessageBoxRequest& request);
// Installs the presenter; returns the previous one (empty when none).
TMessageBoxAnswerer SetMessageBoxPresenter(TMessageBoxAnswerer presenter);

// The application title that captions every message box; until set, the application name.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// For tests: answers every message box from a list of results (or a function) while it
// lives, records the requests, and puts the previous presenter back when it ends. A box
// asked for after the list has run out is recorded and answered with its escape result.
class TScopedMessageBoxAnswerer {
public:
    explicit TScopedMessageBoxAnswerer(std::vector<int> answers = {});
    explicit TScopedMessageBoxAnswerer(TMessageBoxAnswerer answerer);
    ~TScopedMessageBoxAnswerer();
    TScopedMessageBoxAnswerer(const TScopedMessageBoxAnswerer&) = delete;
    TScopedMessageBoxAnswerer& operator=(const TScopedMessageBoxAnswerer&) = delete;

    const std::vector<TMessageBoxRequest>& Requests() const { return requests_; }

private:
    std::vector<TMessageBoxRequest> requests_;
    std::vector<int> answers_;
    size_t next_ = 0;
    TMessageBoxAnswerer answerer_;
    TMessageBoxAnswerer previous_;
};
