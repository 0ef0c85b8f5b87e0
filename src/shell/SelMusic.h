// The music and sound pickers: a music or sound file of the project or the runtime package
// with its playback settings, heard through the sound library. The music picker is also the
// editor's music player: PlayingMusic tells, for the whole run, what is playing now.
#pragma once

#include "PickerProtocol.h"
#include "TD_System.h"

class QLabel;
class TImageButton;
class TSlider;

// The music playing now; "(OFF)", fade-in 0, volume 100, tempo 100, balance 50 when none.
extern TTavMusic PlayingMusic;
// Puts PlayingMusic back to "(OFF)", 0, 100, 100, 50.
void ResetPlayingMusic();
// Plays Music through the sound library: opens the MIDI device, starts the file found in the
// project or the runtime package, then sets its fade-in, volume, tempo and balance. PlayingMusic
// is left to the caller.
void StartMusic(const TTavMusic& Music);

// The play and stop buttons and the sliders shared by both pickers.
class TFormSelSoundBase : public TFormSelMaterial {
    Q_OBJECT
public:
    TFormSelSoundBase(QWidget* Owner, const char* Folder, const TExtensionList& Extensions, bool WithFade);

    TImageButton* ImageButton1; // play
    TImageButton* ImageButton2; // stop
    TSlider* Slider1 = nullptr; // fade-in (music only)
    TSlider* Slider2;           // volume
    TSlider* Slider3;           // tempo
    TSlider* Slider4;           // balance

protected:
    virtual void ImageButton1Click() = 0;
    virtual void ImageButton2Click() = 0;
    virtual void SliderChange(TSlider* Slider, int Value) = 0;
    // Sets the sliders without reporting the changes.
    void ShowSliders(int FadeIn, int Volume, int Tempo, int Balance);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    bool Updating = false;

private:
    TSlider* AddSlider(int Top, const QString& Caption, const QString& Low, const QString& Middle,
                       const QString& High);
};

class TFormSelMusic : public TFormSelSoundBase {
    Q_OBJECT
public:
    explicit TFormSelMusic(QWidget* Owner = nullptr);

    TTavMusic Music;
    bool ListenOnly = false;
    bool IsPlaying = false;

protected:
    void FormShow() override;
    void ListBox1Click() override;
    void ImageButton1Click() override;
    void ImageButton2Click() override;
    void SliderChange(TSlider* Slider, int Value) override;
};

class TFormSelSound : public TFormSelSoundBase {
    Q_OBJECT
public:
    explicit TFormSelSound(QWidget* Owner = nullptr);

    TTavSound Sound;

protected:
    void FormShow() override;
    void ListBox1Click() override;
    void ImageButton1Click() override;
    void ImageButton2Click() override;
    void SliderChange(TSlider* Slider, int Value) override;
};

extern TFormSelMusic* FormSelMusic;
extern TFormSelSound* FormSelSound;
