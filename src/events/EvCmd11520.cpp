/*
 * Edits the fade-out time of the music and lets the user hear it. The slider works in whole
 * seconds while FTime, the preview and the written parameter are in milliseconds. FormShow loads
 * the time, slider moves update it, and OK remembers it and replaces the command's lines.
 */
#include "EvCmd11520.h"

#include "DataModule.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "ImageButtons.h"
#include "MelvaneBinding.h"
#include "ProjMaterials.h"
#include "SelMusic.h"
#include "Slider.h"
#include "TD_Event.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int32_t LastFadeOutTime = 5000;

namespace {
constexpr int MillisecondsPerStep = 1000;

TImageButton* NewImageButton(const QString& Caption, int Image, QWidget* Parent)
{
    auto* button = new TImageButton(Parent);
    button->setText(Caption);
    // Without the data module the button gets no image list and relies on its caption.
    button->SetImages(DataModule1 ? &DataModule1->ImageListEx1 : nullptr);
    button->SetImageIndex(Image);
    return button;
}
} // namespace

TFormEvCmd11520::TFormEvCmd11520(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::FadeOutBGM)
{
    setWindowTitle(tr("Fade Out BGM"));
    auto* group = new QGroupBox(tr("Fade-out time"), this);
    Slider1 = new TSlider(group);
    Slider1->SetMin(0);
    Slider1->SetMax(20);
    Slider1->setMinimumSize(220, 25);
    auto* grid = new QGridLayout(group);
    // The slider spans all five columns, so the five marks below spread along its length, the
    // outer two aligned to its ends.
    grid->addWidget(Slider1, 0, 0, 1, 5);
    const char* marks[] = {"0 s", "5 s", "10 s", "15 s", "20 s"};
    for (int i = 0; i < 5; ++i)
        grid->addWidget(new QLabel(tr(marks[i]), group), 1, i,
                        i == 0   ? Qt::AlignLeft
                        : i == 4 ? Qt::AlignRight
                                 : Qt::AlignHCenter);
    ImageButton1 = NewImageButton(tr("Fade out"), 21, this);
    ImageButton2 = NewImageButton(tr("Play again"), 22, this);
    auto* preview = new QHBoxLayout;
    preview->addWidget(ImageButton1);
    preview->addWidget(ImageButton2);
    preview->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(preview);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    Slider1->OnChange = [this](QObject*) {
        // A position of 7 is stored as 7000 ms. The check skips moves made by FormShow, which
        // would otherwise round the loaded time.
        if (!Updating())
            FTime = Slider1->Position() * MillisecondsPerStep;
    };
    ImageButton1->OnClick = [this](QObject*) { ImageButton1Click(); };
    ImageButton2->OnClick = [this](QObject*) { ImageButton2Click(); };
}

void TFormEvCmd11520::FormShow()
{
    TUpdating updating(*this);
    FTime = LastFadeOutTime;
    if (Lines && Lines->GetCount() > 0)
        FTime = Lines->GetLine(0)->GetParam(0);
    // Integer division drops any part of a second: 2500 ms shows as position 2, while FTime stays
    // 2500 until the user moves the slider.
    Slider1->SetPosition(FTime / MillisecondsPerStep);
}

void TFormEvCmd11520::ImageButton1Click()
{
    // Uses the time being edited, before it is confirmed.
    MelvaneFadeOutMusic(FTime);
}

void TFormEvCmd11520::ImageButton2Click()
{
    // Nothing plays in the editor: there is nothing to play again.
    if (PlayingMusic.FileName == SoundOffName)
        return;
    StartMusic(PlayingMusic);
}

void TFormEvCmd11520::ButtonOkClick()
{
    LastFadeOutTime = FTime;
    Lines->Clear();
    Lines->Add(EvCmd::FadeOutBGM, 0, {}, {FTime});
}
