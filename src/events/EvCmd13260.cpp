/*
 * Edits which battle animation is shown on which enemy, with a preview beside the lists. FValues
 * holds animation and target, while the wait flag is kept apart in FWait and exchanged with
 * SharedWaitFlag. UpdateControls hands the chosen animation to the preview; FormShow and a new
 * choice in the list restart it.
 */
#include "EvCmd13260.h"

#include "AnimationPreview.h"
#include "EvCmdBattleParts.h"
#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

TBattleAnimationShow LastBattleAnimationShow;

TFormEvCmd13260::TFormEvCmd13260(QWidget* Owner)
    : TFormEvCmdValues<TBattleAnimationShow>(Owner, EvCmd::ShowBattleAnimationInBattle,
                                             tr("Show Battle Animation"), LastBattleAnimationShow)
{
    auto* choice = new QGroupBox(tr("Animation"), this);
    ComboBox1 = new QComboBox(choice);
    ComboBox2 = new QComboBox(choice);
    CheckBox1 = NewCheckBox(tr("Wait until it ends"), choice);
    ComboBox1->setMinimumWidth(160);
    ComboBox2->setMinimumWidth(160);
    auto* grid = new QGridLayout(choice);
    grid->addWidget(new QLabel(tr("Animation"), choice), 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(new QLabel(tr("Target"), choice), 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    grid->addWidget(CheckBox1, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    AnimationArea = new TAnimationPreview(this);
    AnimationArea->setFixedSize(160, 120);
    auto* row = new QHBoxLayout;
    row->addWidget(choice, 1);
    row->addWidget(AnimationArea, 0, Qt::AlignTop);
    Content->addLayout(row);

    // Not a plain StoreOnSelect, because a new animation also has to restart the preview. Row 0 is
    // id 1, hence Index + 1.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (Updating() || Index < 0)
            return;
        FValues.Animation = Index + 1;
        AnimationArea->Restart(PreviewChoiceLeadIn);
        UpdateControls();
    });
    // Row 0 is the whole group (-1), row r member r - 1.
    StoreOnSelect(ComboBox2, FValues.Target, -1);
    StoreOnClick(CheckBox1, FWait);
}

void TFormEvCmd13260::FormShow()
{
    TFormEvCmdValues::FormShow();
    AnimationArea->Restart(PreviewOpeningLeadIn);
}

void TFormEvCmd13260::FillLists()
{
    FillNames(ComboBox1, DbAnimation);
    QStringList targets = EnemyNames(MonsterGroup);
    // The extra first row moves each member down by one, so member 2 sits in row 3; UpdateControls
    // adds the same 1 when it selects.
    targets.prepend(tr("The whole group"));
    FillNames(ComboBox2, targets);
}

void TFormEvCmd13260::Restore()
{
    TFormEvCmdValues::Restore();
    FWait = SharedWaitFlag;
}

void TFormEvCmd13260::Remember()
{
    TFormEvCmdValues::Remember();
    SharedWaitFlag = FWait;
}

void TFormEvCmd13260::ReadLine(const TTavEventScriptLine& Line)
{
    FValues = {Line.GetParam(0), Line.GetParam(1)};
    // Only a stored 1 counts as waiting; any other value reads as false and is written back as 0.
    FWait = Line.GetParam(2) == 1;
}

void TFormEvCmd13260::UpdateControls()
{
    TUpdating updating(*this);
    // An animation or a member the lists lack selects nothing and is kept; the preview stays black.
    AnimationArea->SetAnimation(DbAnimation ? DbAnimation->GetById(FValues.Animation) : nullptr);
    SelectEntryOfId(ComboBox1, FValues.Animation);
    // With 3 members the list has 4 rows, so targets -1 to 2 are listed and go to rows 0 to 3; a
    // target of 3 selects nothing.
    const bool listed = FValues.Target >= -1 && FValues.Target < ComboBox2->count() - 1;
    SelectListIndex(ComboBox2, listed ? FValues.Target + 1 : -1);
    CheckBox1->setChecked(FWait);
}

std::vector<int32_t> TFormEvCmd13260::Params() const
{
    return {FValues.Animation, FValues.Target, FWait ? 1 : 0};
}
