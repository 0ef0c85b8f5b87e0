/*
 * Edits the animation, target, wait flag and whole-map option of one command line. Restore loads
 * the remembered values, ReadLine replaces them from a line's parameters, and UpdateControls
 * copies the fields to the controls and the preview. User changes go straight into the fields,
 * which Params writes out and Remember keeps for the next command.
 */
#include "EvCmd11210.h"

#include "AnimationPreview.h"
#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_Animation.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

TMapAnimation LastMapAnimation;

TFormEvCmd11210::TFormEvCmd11210(QWidget* Owner)
    : TFormEvCmdLine(Owner, EvCmd::ShowBattleAnimation, tr("Show Battle Animation")),
      ComboBox1(new QComboBox(this)), ComboBox2(new QComboBox(this)), Targets(ComboBox2)
{
    auto* row = new QHBoxLayout;
    auto* settings = new QGroupBox(tr("Animation"), this);
    auto* grid = new QGridLayout(settings);
    ComboBox1->setMinimumContentsLength(16);
    ComboBox2->setMinimumContentsLength(16);
    grid->addWidget(new QLabel(tr("Animation"), settings), 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(new QLabel(tr("Target"), settings), 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    CheckBox1 = NewCheckBox(tr("Wait until it ends"), settings);
    CheckBox2 = NewCheckBox(tr("Over the whole map"), settings);
    grid->addWidget(CheckBox1, 2, 0, 1, 2);
    grid->addWidget(CheckBox2, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    row->addWidget(settings);
    AnimationArea = new TAnimationPreview(this);
    AnimationArea->setFixedSize(160, 120);
    row->addWidget(AnimationArea, 0, Qt::AlignTop);
    Content->addLayout(row);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // Index is -1 when the list has no selection, for example while it is cleared and
        // refilled; storing it would turn the animation into 0.
        if (Updating() || Index < 0)
            return;
        // Ids start at 1 and follow list order, so the first entry, index 0, stores animation 1.
        FValues.Animation = Index + 1;
        AnimationArea->Restart(PreviewChoiceLeadIn);
        UpdateControls();
    });
    // The target is stored as a character or event id, not as a list position, since the events
    // offered depend on the map.
    Targets.StoreIdOnSelect(FValues.Target, UpdatingCheck());
    StoreOnClick(CheckBox1, FWait);
    StoreOnClick(CheckBox2, FValues.WholeMap);
}

void TFormEvCmd11210::FormShow()
{
    TFormEvCmdLine::FormShow();
    AnimationArea->Restart(PreviewOpeningLeadIn);
}

void TFormEvCmd11210::FillLists()
{
    FillNames(ComboBox1, DbAnimation);
    Targets.Fill({{tr("Hero"), EvCmdCharacter::Hero},
                  {tr("Small ship"), EvCmdCharacter::SmallShip},
                  {tr("Big ship"), EvCmdCharacter::BigShip},
                  {tr("Airship"), EvCmdCharacter::Airship},
                  {tr("This event"), EvCmdCharacter::ThisEvent}},
                 *this);
}

void TFormEvCmd11210::Restore()
{
    FValues = LastMapAnimation;
    // The wait flag is remembered apart from the other values, in a flag held outside this form,
    // so LastMapAnimation has no field for it.
    FWait = SharedWaitFlag ? 1 : 0;
}

void TFormEvCmd11210::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Animation = Line.GetParam(0);
    FValues.Target = Line.GetParam(1);
    FWait = Line.GetParam(2);
    FValues.WholeMap = Line.GetParam(3);
}

void TFormEvCmd11210::UpdateControls()
{
    TUpdating updating(*this);
    // An animation the list lacks shows nothing and stays; a target no longer on the map
    // becomes the hero.
    SelectEntryOfId(ComboBox1, FValues.Animation);
    // Without an animation database the preview gets a null animation.
    AnimationArea->SetAnimation(DbAnimation ? DbAnimation->FindById(FValues.Animation) : nullptr);
    Targets.Select(FValues.Target, EvCmdCharacter::Hero);
    CheckBox1->setChecked(FWait != 0);
    CheckBox2->setChecked(FValues.WholeMap != 0);
}

void TFormEvCmd11210::Remember()
{
    LastMapAnimation = FValues;
    SharedWaitFlag = FWait != 0;
}

std::vector<int32_t> TFormEvCmd11210::Params() const
{
    // The order must match ReadLine: the wait flag is P2, between the target and the whole-map
    // option, although it is not part of FValues.
    return {FValues.Animation, FValues.Target, FWait, FValues.WholeMap};
}
