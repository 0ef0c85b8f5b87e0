#include "EvCmd10110.h"

#include "CodePage.h"
#include "ControlPaint.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "FixedMemo.h"
#include "TD_Event.h"

#include <QEvent>
#include <QFontMetrics>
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
    const QImage box = FMemo->grab().toImage();
    const int x = FOffset - 2;
    const QRgb blank = ClWindow().rgb();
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
    Memo1 = new TFixedMemo(this);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics metrics(Memo1->font());
    // Sized so that exactly four lines fit (the memo's own rule: (height - 6) div line height).
    Memo1->setFixedHeight(metrics.height() * MaxTextLines + 6);
    Memo1->setMinimumWidth(330);

    auto* buttons = MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);

    GuideLines[0] = new TMessageGuideLine(this, Memo1, GuideOffset1, ClAppWorkSpace());
    GuideLines[1] = new TMessageGuideLine(this, Memo1, GuideOffset2, ClBtnShadow());
    // Created after the box, so they stand above it.
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    Memo1->OnChange = [this](QObject*) { RefreshGuideLines(); };

    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
    Memo1->OnCancel = [this](QObject*) { ButtonCancel->click(); };
    Memo1->OnCtrlReturn = [this](QObject*) { ButtonOk->click(); };
}

void TFormEvCmd10110::PlaceGuideLines()
{
    for (TMessageGuideLine* guide : GuideLines) {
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
    QStringList texts;
    const bool single_empty = Lines && Lines->GetCount() == 1 && Lines->GetLine(0)->StringParam.empty();
    if (Lines && !single_empty)
        for (int i = 0; i < Lines->GetCount() && i < MaxTextLines; ++i)
            texts << CodePageToUnicode(Lines->GetLine(i)->StringParam);
    Memo1->setPlainText(texts.join(QLatin1Char('\n')));
    Memo1->setFocus();
    PlaceGuideLines();
    RefreshGuideLines();
}

void TFormEvCmd10110::ButtonOkClick()
{
    std::vector<std::string> texts;
    const QString text = Memo1->toPlainText();
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            texts.push_back(UnicodeToCodePage(line));
    WriteEvCmdTextLines(*Lines, TTavEventScriptLine(EvCmd::ShowMessage, 0), texts);
}
