/*
 * Lays out small dialog groups and animates one walking character. Load fills Sheet with the
 * character's block, the timer advances Count, and each paint rebuilds Board from Sheet, Count and
 * FTranslucent before copying it to the widget. Methods that change this state just request a
 * repaint, so the drawing itself happens in the OnPaint handler.
 */
#include "EvCmdCharPreview.h"

#include "ProjMaterials.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The step column by count mod 4: middle, left, middle, right.
constexpr std::array<int, 4> StepColumns{24, 0, 24, 48};
constexpr int StepWidth = 24;
constexpr int StepHeight = 32;
// Twice StepHeight, so a doubled step fills the board from top to bottom.
constexpr int BoardHeight = 64;
// Characters of a sheet lie far inside this; larger indexes cannot name one.
constexpr int32_t MaxCharacterIndex = 4096;

void FillBoard(TVesperBoard& Board, uint16_t Colour)
{
    for (int y = 0; y < Board.GetHeight(); ++y)
        std::fill_n(Board.ScanLine(y), Board.GetWidth(), Colour);
}

} // namespace

QGroupBox* NewPreviewGroup(const QString& Title, QWidget* Preview, const QList<QWidget*>& Side,
                           QWidget* Parent)
{
    auto* group = new QGroupBox(Title, Parent);
    auto* column = new QVBoxLayout;
    for (QWidget* control : Side) {
        control->setParent(group);
        column->addWidget(control);
    }
    // The stretch takes the spare height and keeps the side controls at the top.
    column->addStretch();
    auto* row = new QHBoxLayout(group);
    Preview->setParent(group);
    row->addWidget(Preview);
    row->addLayout(column);
    return group;
}

QHBoxLayout* NewHeroRow(QComboBox* List, QWidget* Parent)
{
    List->setMinimumWidth(160);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QCoreApplication::translate("EvCmdCharPreview", "Hero"), Parent));
    row->addWidget(List, 1);
    return row;
}

TEvCmdWalkPreview::TEvCmdWalkPreview(QWidget* Parent, const TLayout& Layout)
    : TOpaquePaintBox(Parent), FLayout(Layout)
{
    setFixedSize(Layout.BoardWidth, BoardHeight);
    Sheet.Transparent = true;
    Sheet.SetSize(BlockWidth, BlockHeight);
    Board.SetSize(Layout.BoardWidth, BoardHeight);
    OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        DrawBoard();
        Board.Draw(&Canvas, 0, 0);
    };
    Timer1.setInterval(Layout.Interval);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start();
}

void TEvCmdWalkPreview::Load(const std::string& FileName, int32_t Index)
{
    // Clearing first keeps the previous character from staying visible when the index is rejected
    // or no image loads.
    Sheet.Clear();
    if (Index >= 0 && Index <= MaxCharacterIndex) {
        // Index 6 gives the origin (2 x 72, 1 x 128) = (144, 128).
        const TPoint origin{(Index % 4) * BlockWidth, (Index / 4) * BlockHeight};
        Sheet.LoadFromFileAt(FindMaterialFile(FileName, "CharSet", ImageExtensions), origin, false);
    }
    update();
}

void TEvCmdWalkPreview::SetTranslucent(bool Translucent)
{
    FTranslucent = Translucent;
    update();
}

void TEvCmdWalkPreview::Restart()
{
    Count = 0;
    update();
}

void TEvCmdWalkPreview::Timer1Timer()
{
    ++Count;
    update();
}

void TEvCmdWalkPreview::DrawBoard()
{
    // The sheet is drawn with transparency, so without this fill the previous step would show
    // through.
    FillBoard(Board, Sheet.ColorTable[0]);
    Sheet.Opacity = FTranslucent ? 160 : 255;
    // Count 18 gives column entry 2 (x 24) and direction entry 1; all four directions take 64
    // counts.
    const int x = StepColumns[size_t(Count % 4)];
    const int y = FLayout.DirectionRows[size_t((Count / 16) % 4)];
    Board.StretchDrawSheet(Bounds(FLayout.Left, 0, 2 * StepWidth, 2 * StepHeight), Sheet,
                           Bounds(x, y, StepWidth, StepHeight));
}
