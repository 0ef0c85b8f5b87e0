// The map place picker: a map chosen in a read-only copy of the map tree panel and a cell on it
// chosen in a cell picker view. Every event command that names a place uses it: the caller
// presets the public fields, shows it modally and reads them back on OK.
#pragma once

#include "FormTavBase.h"
#include "MapGraphics.h"
#include "MapViewer.h"

#include <QPoint>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
class TFormMapTree;
class TTavMapTree;

// A map view on which one cell is chosen with the left button.
class TFormMapPosSetter : public TFormMapViewer {
    Q_OBJECT
public:
    explicit TFormMapPosSetter(QWidget* Parent = nullptr);

    TNotifyEvent OnChange;
    // Set by the owner: a double click on the view.
    TNotifyEvent OnDblClick;
    // (-1, -1) for none.
    QPoint Cell{-1, -1};

    // Repaints the old and the new cell, stores it and fires OnChange.
    void SetCell(QPoint NewCell);
    bool HasCell() const { return Cell.x() >= 0 && Cell.y() >= 0; }
    // The base step, then no cell.
    void MapChanged() override;

    // A left press on the picture at Pos (picture coordinates).
    void PosMouseDown(Qt::MouseButton Button, QPoint Pos);
};

class TFormMapSetPlace : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormMapSetPlace(QWidget* Owner = nullptr);
    ~TFormMapSetPlace() override;

    // Presets.
    bool ShowAreas = false;
    bool CellRequired = true;
    TTavMapTree* MapTree = nullptr;
    // The map open in the editor, shown in place of its file so that its unsaved changes show.
    TTavMap* CurrentMap = nullptr;
    // In and out; -1 for no cell.
    int32_t MapId = 0;
    int32_t X = -1;
    int32_t Y = -1;

    // The tree is disabled (greyed) while locked: only the cell can change.
    void SetMapLocked(bool Flag);
    bool MapLocked() const { return FMapLocked; }
    const std::string& MapName() const { return FMapName; }

    QWidget* Panel4;
    TFormMapTree* MapTreePanel;
    TFormMapPosSetter* PosSetter;
    QLabel* Label1;
    QToolButton* MenuButton1;
    QToolButton* MenuButton2;
    QToolButton* MenuButton3;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The map the picker shows (loaded by the tree panel).
    TTavPicturedMap& ShownMap() { return FMap; }

    void TreeChanged();
    void CellChanged();
    void UpdateLabel();
    void PickerDblClick();
    // Tag 1, 2 or 3: cell size 32, 16 or 8.
    void ZoomButtonClick(int Tag);
    void ButtonOkClick();

    // OK or Cancel: the map tree's active id and the stored scroll positions come back.
    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void UpdateOkButton();
    void RestoreMapTree();

    TTavPicturedMap FMap;
    std::string FMapName;
    bool FMapLocked = false;
    bool FShown = false;
    int32_t FSavedActiveId = 0;
    struct TSavedScroll {
        int32_t Id, X, Y;
    };
    std::vector<TSavedScroll> FSavedScrolls;
};

// Runs the picker on the caller's values; true on OK with the chosen map and cell written back.
struct TMapPlaceRequest {
    TTavMapTree* MapTree = nullptr;
    TTavMap* CurrentMap = nullptr;
    bool ShowAreas = false;
    bool CellRequired = true;
    bool MapLocked = false;
};
bool PickMapPlace(QWidget* Owner, const TMapPlaceRequest& Request, int32_t& MapId, int32_t& X, int32_t& Y);
