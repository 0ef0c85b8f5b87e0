// The system page of the database window: the game-wide settings of the system record edited
// in place: the three vehicle graphics (with stepping previews), the title, game-over and
// system graphics, the initial party of up to four different heroes, the eight system music
// settings, the twelve system sounds and the six screen transitions.
#pragma once

#include "ED_DataBasePage.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <QTimer>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class TDashBox;
class TFakeGroupBox;
class TScrollFrame;

class TFormEDSystem : public TFormDataBaseBase {
    Q_OBJECT
public:
    static constexpr int VehicleCount = 3;
    static constexpr int PartySlots = 4;
    static constexpr int TickMilliseconds = 266;

    explicit TFormEDSystem(QWidget* Owner);

    // Per party slot: 0 (none), then the heroes no other member holds, in id order.
    std::array<std::vector<int32_t>, PartySlots> PartyChoices;
    // The 72 x 128 character blocks of the small ship, the large ship and the airship.
    std::array<TVesperSheet, VehicleCount> VehicleSheets;
    TVesperSheet TitleSheet;
    TVesperSheet GameOverSheet;
    TVesperSheet SystemSheet;
    int TickCount = 0;
    bool Loading = false;

    TFakeGroupBox* GroupVehicles;
    std::array<TFakeGroupBox*, VehicleCount> GroupVehicle;
    std::array<TScrollFrame*, VehicleCount> ScrollFrameA;
    std::array<QPushButton*, VehicleCount> ButtonA;
    TScrollFrame* ScrollFrameB;
    QPushButton* ButtonB;
    TScrollFrame* ScrollFrameC;
    QPushButton* ButtonC;
    TScrollFrame* ScrollFrameG;
    QPushButton* ButtonG;
    std::array<QComboBox*, PartySlots> ComboBoxD;
    std::array<TDashBox*, 8> DashBoxE;
    std::array<QLabel*, 8> LabelE;
    std::array<TDashBox*, 12> DashBoxF;
    std::array<QLabel*, 12> LabelF;
    std::array<QComboBox*, 6> ComboBoxH;
    QTimer Timer1;

    void UpdateControls() override;
    void FillPartyCombos();
    void LoadPreviews();
    void Timer1Timer();
    // The frame of the vehicle previews at a tick: its column and row in the 72 x 128 block.
    static QPoint VehicleFrame(int Tick);

    void ComboBoxDChange(int Slot);
    void ComboBoxHChange(int Tag);
    void DashBoxEClick(int Tag);
    void DashBoxFClick(int Tag);
    void ButtonAClick(int Tag);
    void ButtonBClick();
    void ButtonCClick();
    void ButtonGClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    TScrollFrame* AddPreview(QWidget* Parent, int X, int Y, int Width, int Height);
    void AddPictureGroups();
    void AddPartyGroup();
    void AddSoundGroups();
    void AddTransitionGroup();
    void PaintVehicle(int Tag, QPainter& Canvas);
    // A picture at half size (Half) or one to one, on a board of the preview's size.
    void PaintSheet(TScrollFrame* Frame, TVesperSheet& Sheet, bool Half, QPainter& Canvas);
    TVesperBoard FBoard;
};
