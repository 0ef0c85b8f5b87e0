// The message command: up to four text lines, the first on the command line, each further one
// on a continuation line. Also offered in battle events.
#pragma once

#include "EvCmdBase.h"

#include <array>
#include <vector>

#include <QColor>

class QPushButton;
class TFixedMemo;

// A thin vertical line over the message box that shows where the text reaches it: in each row
// where the box is blank just left of the line it takes the button-face colour, elsewhere its
// own. Mouse presses go through to the box.
class TMessageGuideLine : public QWidget {
public:
    TMessageGuideLine(QWidget* Parent, TFixedMemo* Memo, int Offset, QColor OwnColor);
    // Distance from the box's left edge.
    int Offset() const { return FOffset; }
    // Re-reads the box and repaints.
    void Refresh();
    // The line's colour in each row of the box, as last refreshed.
    const std::vector<QColor>& Rows() const { return FRows; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TFixedMemo* FMemo;
    int FOffset;
    QColor FOwnColor;
    std::vector<QColor> FRows;
};

class TFormEvCmd10110 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10110(QWidget* Owner);

    static constexpr int GuideOffset1 = 230;
    static constexpr int GuideOffset2 = 302;

    TFixedMemo* Memo1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;
    std::array<TMessageGuideLine*, 2> GuideLines;

    bool eventFilter(QObject* Watched, QEvent* Event) override;

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void PlaceGuideLines();
    void RefreshGuideLines();
    bool FRefreshing = false;
};
