// Edge alignment of child controls (TAlignLayout) and TSmartSplitter, a splitter that keeps the
// size of the control beside it as a percentage of the room available.
#pragma once

#include <QLayout>
#include <QWidget>

#include "ControlEvents.h"

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

void SetControlAlign(QWidget* Control, TAlign Align);
TAlign ControlAlign(const QWidget* Control);

// Lays out its widgets by their alignment: all top-aligned ones from the top down in the order
// added, then the bottom, left and right ones, each keeping its own height or width, then the
// client-aligned ones in what remains. Widgets without alignment keep their geometry.
class TAlignLayout : public QLayout {
    Q_OBJECT
public:
    explicit TAlignLayout(QWidget* Parent = nullptr);
    ~TAlignLayout() override;
    void addItem(QLayoutItem* Item) override;
    QLayoutItem* itemAt(int Index) const override;
    QLayoutItem* takeAt(int Index) override;
    int count() const override { return int(FItems.size()); }
    QSize sizeHint() const override;
    void setGeometry(const QRect& R) override;
    void AddAligned(QWidget* Control, TAlign Align);

private:
    QList<QLayoutItem*> FItems;
};

class TSmartSplitter : public QWidget {
    Q_OBJECT
public:
    explicit TSmartSplitter(QWidget* Parent = nullptr);

    TAlign Align() const { return ControlAlign(this); }
    void SetAlign(TAlign V);
    bool AutoResize = true;
    int MinSize = 30;
    double Percentage = 50.0;

    QWidget* FindControl() const;
    int AvailableSize() const;
    void ApplyPercentage();
    void MoveBy(int Distance);
    void OwnerResize();

    TNotifyEvent OnMoved;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool Vertical() const;
    int SizeOf(const QWidget* W) const;
    int Limit(int Size, int Available) const;
    void SetControlSize(QWidget* Control, int Size);
    void WatchParent();
    QPoint FDownPos;
    bool FDown = false;
    QWidget* FWatched = nullptr;
};
