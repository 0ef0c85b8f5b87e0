/*
 * Edits the text of a message command in a memo, with two one-pixel guide lines laid over it.
 * FormShow fills the memo from Lines, then places and colours the guide lines. Later edits, keys,
 * mouse moves and loss of focus lead back to RefreshGuideLines, which has both lines grab a
 * picture of the memo and recolour themselves. OK writes the memo's text back into Lines.
 */
#include "EvCmd10110.h"

#include "ControlPaint.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "FixedMemo.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TMessageGuideLine::TMessageGuideLine(QWidget* Parent, TFixedMemo* Memo, int Offset, QColor OwnColor)
    : QWidget(Parent), FMemo(Memo), FOffset(Offset), FOwnColor(OwnColor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TMessageGuideLine::Refresh()
{
    // The guide lines are children of the form, not of the memo, so they are absent from this
    // picture and cannot be taken for text.
    const QImage box = FMemo->grab().toImage();
    // With an offset of 230, column 228 is sampled.
    const int x = FOffset - 2;
    // The masks below drop the alpha byte, so red, green and blue alone decide whether a row is
    // blank.
    const QRgb blank = ClWindow().rgb();
    // Rows the picture does not reach keep this colour.
    FRows.assign(size_t(FMemo->height()), FOwnColor);
    if (x >= 0 && x < box.width())
        for (int y = 0; y < int(FRows.size()) && y < box.height(); ++y)
            if ((box.pixel(x, y) & 0xFFFFFF) == (blank & 0xFFFFFF))
                FRows[size_t(y)] = ClBtnFace();
    update();
}

void TMessageGuideLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int y = 0; y < int(FRows.size()); ++y)
        painter.fillRect(0, y, width(), 1, FRows[size_t(y)]);
}

TFormEvCmd10110::TFormEvCmd10110(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ShowMessage)
{
    setWindowTitle(tr("Show Message"));
    Memo1 = NewTextCommandMemo(this);

    auto* buttons = MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);

    GuideLines[0] = new TMessageGuideLine(this, Memo1, GuideOffset1, ClAppWorkSpace());
    GuideLines[1] = new TMessageGuideLine(this, Memo1, GuideOffset2, ClBtnShadow());
    // Created after the box, so they stand above it.
    Memo1->installEventFilter(this);
    // Mouse events of a scroll area go to its viewport, so a filter on the memo alone would miss
    // them.
    Memo1->viewport()->installEventFilter(this);
    Memo1->OnChange = [this](QObject*) { RefreshGuideLines(); };

    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
    ConnectTextCommandKeys(Memo1, ButtonOk, ButtonCancel);
}

void TFormEvCmd10110::PlaceGuideLines()
{
    for (TMessageGuideLine* guide : GuideLines) {
        // Memo and guide lines share the form's coordinates: a memo at x 10 puts the first line at
        // 240.
        const QRect place(Memo1->x() + guide->Offset(), Memo1->y(), 1, Memo1->height());
        if (guide->geometry() != place)
            guide->setGeometry(place);
    }
}

void TFormEvCmd10110::RefreshGuideLines()
{
    // Reading the box's picture can send it layout events of its own; they refresh nothing.
    if (FRefreshing)
        return;
    FRefreshing = true;
    for (TMessageGuideLine* guide : GuideLines)
        guide->Refresh();
    FRefreshing = false;
}

bool TFormEvCmd10110::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (Watched == Memo1 && !FRefreshing)
            PlaceGuideLines();
        break;
    // The timer has the form as its context, so a pending refresh is dropped if the form is
    // destroyed first.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseMove:
    case QEvent::FocusOut:
        // After the box has handled the event.
        QTimer::singleShot(0, this, [this] { RefreshGuideLines(); });
        break;
    default:
        break;
    }
    return TFormEvCmdBase::eventFilter(Watched, Event);
}

void TFormEvCmd10110::FormShow()
{
    TUpdating updating(*this);
    ShowTextCommandLines(Memo1, Lines);
    Memo1->setFocus();
    PlaceGuideLines();
    RefreshGuideLines();
}

void TFormEvCmd10110::ButtonOkClick()
{
    WriteTextCommandLines(*Lines, EvCmd::ShowMessage, Memo1);
}
