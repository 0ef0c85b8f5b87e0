/*
 * Routes message boxes to one replaceable function, the presenter, and answers them itself when
 * none is installed. Presenter and title are process-wide. TScopedMessageBoxAnswerer installs
 * itself and later restores what it found, so nested ones must end in reverse order of creation.
 */
#include "MessageBoxService.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

TMessageBoxAnswerer& Presenter()
{
    static TMessageBoxAnswerer presenter;
    return presenter;
}

QString& Title()
{
    static QString title;
    return title;
}

// Kept apart from the text so that a title set to empty still counts as set.
bool titleSet = false;

} // namespace

std::vector<int> MessageBoxButtons(unsigned flags)
{
    // The mask drops icon and default-button bits: 0x124 leaves 0x04, Yes and No. Plain OK and
    // unlisted numbers share the default.
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int MessageBoxEscapeResult(unsigned flags)
{
    const auto buttons = MessageBoxButtons(flags);
    // The outer loop sets the priority: Yes/No/Cancel gives 2 although No comes earlier, and
    // Abort/Retry/Ignore, having neither, falls through to 3.
    for (const int wanted : {IDCANCEL, IDNO})
        for (const int b : buttons)
            if (b == wanted)
                return b;
    return buttons.front();
}

int PresentMessageBox(const TMessageBoxRequest& request)
{
    if (Presenter())
        return Presenter()(request);
    std::fprintf(stderr, "%s: %s\n", request.caption.toLocal8Bit().constData(),
                 request.text.toLocal8Bit().constData());
    return MessageBoxEscapeResult(request.flags);
}

TMessageBoxAnswerer SetMessageBoxPresenter(TMessageBoxAnswerer presenter)
{
    std::swap(Presenter(), presenter);
    return presenter;
}

QString ApplicationTitle()
{
    return titleSet ? Title() : QCoreApplication::applicationName();
}

void SetApplicationTitle(const QString& title)
{
    Title() = title;
    titleSet = true;
}

TScopedMessageBoxAnswerer::TScopedMessageBoxAnswerer(std::vector<int> answers) : answers_(std::move(answers))
{
    // The lambda keeps this, so the object must stay in place while installed.
    previous_ = SetMessageBoxPresenter([this](const TMessageBoxRequest& r) {
        requests_.push_back(r);
        return next_ < answers_.size() ? answers_[next_++] : MessageBoxEscapeResult(r.flags);
    });
}

TScopedMessageBoxAnswerer::TScopedMessageBoxAnswerer(TMessageBoxAnswerer answerer)
    : answerer_(std::move(answerer))
{
    previous_ = SetMessageBoxPresenter([this](const TMessageBoxRequest& r) {
        requests_.push_back(r);
        return answerer_(r);
    });
}

TScopedMessageBoxAnswerer::~TScopedMessageBoxAnswerer()
{
    SetMessageBoxPresenter(std::move(previous_));
}
