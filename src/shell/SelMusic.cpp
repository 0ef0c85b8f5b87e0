/*
 * Lets the user pick a music or sound file, set its playback values and hear it. The base class
 * builds the buttons and sliders and turns clicks, Enter and slider moves into virtual calls that
 * each picker answers. The music picker edits Music and keeps the global PlayingMusic in step, so
 * that a later picker can start from what is playing; the sound picker touches only its own Sound.
 * Stored values and slider positions are converted in ShowSliders and back in SliderChange, and
 * the two must stay inverse.
 */
#include "SelMusic.h"

#include "DataModule.h"
#include "Hourglass.h"
#include "ImageButtons.h"
#include "ListControls.h"
#include "MelvaneBinding.h"
#include "Slider.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TTavMusic PlayingMusic;
TFormSelMusic* FormSelMusic = nullptr;
TFormSelSound* FormSelSound = nullptr;

void ResetPlayingMusic()
{
    PlayingMusic.FileName = SoundOffName;
    PlayingMusic.FadeIn = 0;
    PlayingMusic.Volume = 100;
    PlayingMusic.Tempo = 100;
    PlayingMusic.Balance = 50;
}

void StartMusic(const TTavMusic& Music)
{
    // The MIDI device is opened before the file starts, and the settings follow the start.
    // Stopping closes the device, so it is opened anew here for each start.
    MelvaneInitMidi();
    const std::string path = FindMaterialFile(Music.FileName, "Music", MusicExtensions);
    MelvanePlayMusic(path.c_str());
    MelvaneFadeInMusic(Music.FadeIn);
    MelvaneSetMusicVolume(Music.Volume);
    MelvaneSetMusicSpeed(Music.Tempo);
    MelvaneSetMusicPanpot(Music.Balance);
}

namespace {
// The fixed row both pickers hand to FillList, standing for no file.
const std::vector<std::string> OffRow = {SoundOffName};
}

// ---- shared layout ---------------------------------------------------------------------------

TFormSelSoundBase::TFormSelSoundBase(QWidget* Owner, const char* Folder, const TExtensionList& Extensions,
                                     bool WithFade)
    : TFormSelMaterial(Owner, Folder, Extensions)
{
    // Without a data module the buttons are given a null image list.
    TImageListEx* images = DataModule1 ? &DataModule1->ImageListEx1 : nullptr;
    ImageButton1 = new TImageButton(this);
    ImageButton1->setObjectName(QStringLiteral("ImageButton1"));
    ImageButton1->setText(tr("Play"));
    ImageButton1->SetImages(images);
    ImageButton1->SetImageIndex(22);
    ImageButton1->setGeometry(PreviewLeft(), 8, 96, 25);
    ImageButton1->OnClick = [this](QObject*) { ImageButton1Click(); };
    ImageButton2 = new TImageButton(this);
    ImageButton2->setObjectName(QStringLiteral("ImageButton2"));
    ImageButton2->setText(tr("Stop"));
    ImageButton2->SetImages(images);
    ImageButton2->SetImageIndex(23);
    ImageButton2->setGeometry(PreviewLeft() + 104, 8, 96, 25);
    ImageButton2->OnClick = [this](QObject*) { ImageButton2Click(); };

    // Each slider block takes 52 pixels. With the fade-in the sliders start at 44, 96, 148 and
    // 200; without it the remaining three move up to 44, 96 and 148.
    int top = 44;
    if (WithFade) {
        Slider1 = AddSlider(top, tr("Fade-in"), tr("None"), tr("5 s"), tr("10 s"));
        top += 52;
    }
    Slider2 = AddSlider(top, tr("Volume"), tr("0 %"), tr("50 %"), tr("100 %"));
    Slider3 = AddSlider(top + 52, tr("Tempo"), tr("50 %"), tr("100 %"), tr("150 %"));
    Slider4 = AddSlider(top + 104, tr("Balance"), tr("Left"), tr("Centre"), tr("Right"));

    // A double click or Enter in the list plays rather than closing the picker.
    DblClickIsOk = false;
    // Goes through click() so that the list and the button share one path to the picker's play
    // method.
    ListBox1->OnDblClick = [this](QObject*) { ImageButton1->click(); };
    ListBox1->installEventFilter(this);
    LayOut(208, 256);
}

TSlider* TFormSelSoundBase::AddSlider(int Top, const QString& Caption, const QString& Low,
                                      const QString& Middle, const QString& High)
{
    auto* caption = new QLabel(Caption, this);
    caption->setGeometry(PreviewLeft(), Top, 200, 16);
    auto* slider = new TSlider(this);
    // All sliders run from 0 to 10; the meaning of a step belongs to ShowSliders and SliderChange.
    slider->SetMin(0);
    slider->SetMax(10);
    slider->SetPageSize(1);
    slider->setGeometry(PreviewLeft(), Top + 16, 200, 20);
    const QString marks[3] = {Low, Middle, High};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(marks[i], this);
        label->setGeometry(PreviewLeft() + i * 70, Top + 36, 64, 14);
        label->setAlignment(i == 0 ? Qt::AlignLeft : (i == 1 ? Qt::AlignHCenter : Qt::AlignRight));
    }
    slider->OnChange = [this, slider](QObject*) {
        // Moves made by ShowSliders are not passed on; only changes from outside it reach the
        // picker.
        if (!Updating)
            SliderChange(slider, slider->Position());
    };
    return slider;
}

void TFormSelSoundBase::ShowSliders(int FadeIn, int Volume, int Tempo, int Balance)
{
    // Division drops the remainder: volume 75 shows at position 7. Without the flag, SliderChange
    // would write 70 back into the record just by opening the picker.
    Updating = true;
    // Slider1 is null in the sound picker, which was built without a fade-in.
    if (Slider1)
        Slider1->SetPosition(FadeIn / 1000);
    Slider2->SetPosition(Volume / 10);
    // Tempo starts at 50, so 50, 100 and 150 fall on positions 0, 5 and 10.
    Slider3->SetPosition((Tempo - 50) / 10);
    Slider4->SetPosition(Balance / 10);
    Updating = false;
}

bool TFormSelSoundBase::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ListBox1 && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ImageButton1->click();
            // Consumes the key, so neither the list nor the dialog's default button acts on it as
            // well.
            return true;
        }
    }
    return TFormSelMaterial::eventFilter(Watched, Event);
}

// ---- music ---------------------------------------------------------------------------------

TFormSelMusic::TFormSelMusic(QWidget* Owner) : TFormSelSoundBase(Owner, "Music", MusicExtensions, true)
{
    setObjectName(QStringLiteral("FormSelMusic"));
    setWindowTitle(tr("Select Music"));
    // A caller that copies nothing in shows what is playing.
    Music.Assign(PlayingMusic);
}

void TFormSelMusic::FormShow()
{
    if (ListenOnly) {
        ButtonOk->hide();
        ButtonCancel->setText(QStringLiteral("&Cancel"));
    }
    // Compares the file names only; a difference in volume or tempo does not matter.
    IsPlaying = PlayingMusic.FileName == Music.FileName;
    ShowSliders(Music.FadeIn, Music.Volume, Music.Tempo, Music.Balance);
    FillList(OffRow, Music.FileName);
}

void TFormSelMusic::ListBox1Click()
{
    // No current row counts as "(OFF)". Choosing a row changes only Music; what is being heard
    // goes on until Play or Stop.
    Music.FileName = ListBox1->currentRow() < 0 ? std::string(SoundOffName) : SelectedName();
}

void TFormSelMusic::SliderChange(TSlider* Slider, int Value)
{
    if (Slider == Slider1) {
        // Position 3 gives 3000. The library is not told here, because the fade-in takes effect at
        // the next StartMusic.
        Music.FadeIn = PlayingMusic.FadeIn = Value * 1000;
    } else if (Slider == Slider2) {
        Music.Volume = PlayingMusic.Volume = Value * 10;
        if (IsPlaying)
            MelvaneSetMusicVolume(Music.Volume);
    } else if (Slider == Slider3) {
        // The reverse of ShowSliders: position 7 gives 7 * 10 + 50 = 120.
        Music.Tempo = PlayingMusic.Tempo = Value * 10 + 50;
        if (IsPlaying)
            MelvaneSetMusicSpeed(Music.Tempo);
    } else if (Slider == Slider4) {
        Music.Balance = PlayingMusic.Balance = Value * 10;
        if (IsPlaying)
            MelvaneSetMusicPanpot(Music.Balance);
    }
}

void TFormSelMusic::ImageButton1Click()
{
    // Playing "(OFF)" means stopping, including the fade-out when Shift is held.
    if (Music.FileName == SoundOffName) {
        ImageButton2Click();
        return;
    }
    THourglass hourglass;
    StartMusic(Music);
    // Recorded after the start, so an exception from StartMusic leaves the earlier record in
    // place.
    PlayingMusic.Assign(Music);
    IsPlaying = true;
}

void TFormSelMusic::ImageButton2Click()
{
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) {
        // Fades out; the now-playing record keeps the music.
        MelvaneFadeOutMusic(5000);
        return;
    }
    MelvaneStopMusic();
    MelvaneTermMidi();
    // Only the now-playing record is reset; Music keeps the selection, so Play can start it again.
    ResetPlayingMusic();
}

// ---- sound ---------------------------------------------------------------------------------

TFormSelSound::TFormSelSound(QWidget* Owner) : TFormSelSoundBase(Owner, "Sound", SoundExtensions, false)
{
    setObjectName(QStringLiteral("FormSelSound"));
    setWindowTitle(tr("Select Sound"));
}

void TFormSelSound::FormShow()
{
    // The 0 for the fade-in is ignored, as this picker has no such slider.
    ShowSliders(0, Sound.Volume, Sound.Tempo, Sound.Balance);
    FillList(OffRow, Sound.FileName);
}

void TFormSelSound::ListBox1Click()
{
    Sound.FileName = ListBox1->currentRow() < 0 ? std::string(SoundOffName) : SelectedName();
}

// Nothing is sent to the library here: a move is heard at the next Play, which passes all three
// values with the file.
void TFormSelSound::SliderChange(TSlider* Slider, int Value)
{
    if (Slider == Slider2)
        Sound.Volume = Value * 10;
    else if (Slider == Slider3)
        Sound.Tempo = Value * 10 + 50;
    else if (Slider == Slider4)
        Sound.Balance = Value * 10;
}

void TFormSelSound::ImageButton1Click()
{
    if (Sound.FileName == SoundOffName) {
        ImageButton2Click();
        return;
    }
    const std::string path = FindMaterialFile(Sound.FileName, "Sound", SoundExtensions);
    MelvanePlaySoundEx(path.c_str(), Sound.Volume, Sound.Tempo, Sound.Balance);
}

void TFormSelSound::ImageButton2Click()
{
    MelvaneStopSound();
}
