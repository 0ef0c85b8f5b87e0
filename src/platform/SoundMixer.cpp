/*
 * Mixes one looping music and a list of overlapping sound effects into a stereo buffer. Control
 * methods change settings, the current music and the effect list under one lock; Render takes the
 * same lock, adds the music first and the effects after it, then limits the sum. The music's
 * loudness is the product of a fade envelope and left and right gains that follow volume and
 * balance sample by sample. Starting a music goes through StopMusicLocked, which resets the
 * envelope, so a fade-in has to be requested after the music is started. Methods whose names end
 * in Locked expect the caller to hold the mutex, which must not be locked twice by one thread.
 */
#include "SoundMixer.h"

#include "SoundMidi.h"

#include <algorithm>
#include <cmath>

namespace {

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Volume and balance changes of the music glide over this time instead of jumping, so a
// slider moved during playback does not click.
constexpr double kGlideSeconds = 0.01;

} // namespace

// A rate of zero or less becomes 44100, since the step, glide and fade calculations all divide by
// it.
TSoundMixer::TSoundMixer(int rate) : rate_(rate > 0 ? rate : 44100) {}

// Defined here because the header only declares TMidiSynth, and destroying the unique_ptr needs
// the complete type.
TSoundMixer::~TSoundMixer() = default;

// Only the side the balance moves away from is lowered, linearly: 75 gives left (100 - 75) / 50 =
// 0.5 and right 1. Values out of range are clamped first.
void TSoundMixer::BalanceGains(int balance, float& left, float& right)
{
    balance = Clamp(balance, 0, 100);
    left = balance <= 50 ? 1.0f : static_cast<float>(100 - balance) / 50.0f;
    right = balance >= 50 ? 1.0f : static_cast<float>(balance) / 50.0f;
}

std::unique_ptr<TMidiSynth> TSoundMixer::SwapSynth(std::unique_ptr<TMidiSynth> synth)
{
    std::lock_guard guard(lock_);
    // The music must stop before the swap, while synth_ is still the synthesiser that is playing
    // it.
    if (music_ == TMusicKind::Midi)
        StopMusicLocked();
    std::swap(synth, synth_);
    return synth;
}

bool TSoundMixer::HasSynth() const
{
    std::lock_guard guard(lock_);
    return synth_ != nullptr;
}

std::string TSoundMixer::SynthSoundFont() const
{
    std::lock_guard guard(lock_);
    return synth_ ? synth_->SoundFont() : std::string();
}

void TSoundMixer::PlayMidiMusic(const std::string& cleanMidi)
{
    std::lock_guard guard(lock_);
    // The old music stops even when there is no synthesiser for the new one, so a failed start
    // leaves silence.
    StopMusicLocked();
    if (!synth_)
        return;
    synth_->Start(cleanMidi, speed_ / 100.0);
    music_ = TMusicKind::Midi;
    unheard_ = true;
    SnapGainsLocked();
}

void TSoundMixer::PlayWaveMusic(std::shared_ptr<const TSoundClip> clip)
{
    std::lock_guard guard(lock_);
    StopMusicLocked();
    if (!clip || clip->Frames() == 0)
        return;
    wave_ = TVoice{};
    // The step has to be computed before the next line moves the pointer out of clip.
    wave_.Step = WaveStep(*clip, speed_);
    wave_.Clip = std::move(clip);
    music_ = TMusicKind::Wave;
    unheard_ = true;
    SnapGainsLocked();
}

void TSoundMixer::SnapGainsLocked()
{
    BalanceGains(panpot_, gainLeft_, gainRight_);
    gainLeft_ *= static_cast<float>(volume_) / 100.0f;
    gainRight_ *= static_cast<float>(volume_) / 100.0f;
}

void TSoundMixer::StopMusic()
{
    std::lock_guard guard(lock_);
    StopMusicLocked();
}

void TSoundMixer::StopMidiMusic()
{
    std::lock_guard guard(lock_);
    if (music_ == TMusicKind::Midi)
        StopMusicLocked();
}

// Returns the music state to idle with a full envelope, so that a fade cut short does not carry
// over into the next piece. Volume, speed and balance are kept, as they belong to the mixer and
// not to a piece.
void TSoundMixer::StopMusicLocked()
{
    if (music_ == TMusicKind::Midi && synth_)
        synth_->Stop();
    wave_.Clip.reset();
    music_ = TMusicKind::None;
    envelope_ = 1;
    envelopeStep_ = 0;
    fadingOut_ = false;
}

void TSoundMixer::FadeInMusic(int ms)
{
    std::lock_guard guard(lock_);
    if (music_ == TMusicKind::None)
        return;
    fadingOut_ = false;
    if (ms <= 0) {
        envelope_ = 1;
        envelopeStep_ = 0;
        return;
    }
    envelope_ = 0;
    // The envelope grows by this much per output frame: 500 ms at 44100 Hz gives 1 / 22050, so
    // full level is reached after 22050 frames.
    envelopeStep_ = 1000.0 / (static_cast<double>(ms) * rate_);
}

void TSoundMixer::FadeOutMusic(int ms)
{
    std::lock_guard guard(lock_);
    if (music_ == TMusicKind::None)
        return;
    // An envelope already at zero would give a step of zero, which RenderMusicLocked takes as no
    // fade at all, so the music would go on silently; it is stopped here instead.
    if (ms <= 0 || envelope_ <= 0) {
        StopMusicLocked();
        return;
    }
    fadingOut_ = true;
    // Scaling by the current level makes the fade last the full ms from wherever it starts: from
    // 0.5 over 1000 ms at 44100 Hz the step is -0.5 / 44100.
    envelopeStep_ = -envelope_ * 1000.0 / (static_cast<double>(ms) * rate_);
}

void TSoundMixer::SetMusicVolume(int volume)
{
    std::lock_guard guard(lock_);
    volume_ = Clamp(volume, 0, 100);
    if (unheard_)
        SnapGainsLocked();
}

void TSoundMixer::SetMusicSpeed(int speed)
{
    std::lock_guard guard(lock_);
    speed_ = Clamp(speed, 50, 150);
    // The change applies to the running music. A wave keeps its position and only advances at
    // another step from here on.
    if (music_ == TMusicKind::Midi && synth_)
        synth_->SetTempo(speed_ / 100.0);
    else if (music_ == TMusicKind::Wave)
        wave_.Step = WaveStep(*wave_.Clip, speed_);
}

void TSoundMixer::SetMusicPanpot(int panpot)
{
    std::lock_guard guard(lock_);
    panpot_ = Clamp(panpot, 0, 100);
    if (unheard_)
        SnapGainsLocked();
}

bool TSoundMixer::MusicPlaying() const
{
    std::lock_guard guard(lock_);
    if (music_ == TMusicKind::Midi)
        return synth_ && synth_->Playing();
    return music_ == TMusicKind::Wave;
}

int TSoundMixer::MidiTick() const
{
    std::lock_guard guard(lock_);
    return music_ == TMusicKind::Midi && synth_ ? synth_->CurrentTick() : 0;
}

// Combines resampling and speed in one factor: a 22050 Hz clip at 150 percent on a 44100 Hz output
// advances 0.5 * 1.5 = 0.75 clip frames per output frame. Pitch therefore changes along with
// speed.
double TSoundMixer::WaveStep(const TSoundClip& clip, int speed) const
{
    return static_cast<double>(clip.Rate) / rate_ * speed / 100.0;
}

void TSoundMixer::PlaySound(std::shared_ptr<const TSoundClip> clip, int volume, int tempo, int balance)
{
    if (!clip || clip->Frames() == 0)
        return;
    // The voice is prepared before the lock is taken, so the audio thread waits only for the list
    // to change.
    TVoice v;
    v.Step = WaveStep(*clip, Clamp(tempo, 50, 150));
    v.Clip = std::move(clip);
    BalanceGains(balance, v.Left, v.Right);
    const float gain = static_cast<float>(Clamp(volume, 0, 100)) / 100.0f;
    v.Left *= gain;
    v.Right *= gain;
    std::lock_guard guard(lock_);
    // New voices go to the back and removals keep the order, so the front is the oldest.
    if (sounds_.size() >= kMaxSounds)
        sounds_.erase(sounds_.begin());
    sounds_.push_back(std::move(v));
}

void TSoundMixer::StopSounds()
{
    std::lock_guard guard(lock_);
    sounds_.clear();
}

int TSoundMixer::SoundsPlaying() const
{
    std::lock_guard guard(lock_);
    return static_cast<int>(sounds_.size());
}

bool TSoundMixer::MixVoice(TVoice& v, float* out, int frames, bool loop, const float* gains)
{
    const TSoundClip& c = *v.Clip;
    const int64_t n = c.Frames();
    const int16_t* s = c.Samples.data();
    const bool stereo = c.Channels == 2;
    constexpr float kScale = 1.0f / 32768.0f;
    for (int i = 0; i < frames; ++i) {
        if (v.Position >= static_cast<double>(n)) {
            if (!loop)
                return false;
            // The remainder keeps the fraction past the end, so the loop does not drift: position
            // 100.5 in a clip of 100 frames becomes 0.5. It also copes with a step longer than the
            // clip.
            v.Position = std::fmod(v.Position, static_cast<double>(n));
        }
        const int64_t at = static_cast<int64_t>(v.Position);
        const float frac = static_cast<float>(v.Position - static_cast<double>(at));
        // The last frame has no successor: a loop blends into frame 0, a single pass repeats the
        // last frame, and neither reads past the samples.
        const int64_t next = at + 1 < n ? at + 1 : (loop ? 0 : at);
        float l, r;
        if (stereo) {
            l = s[2 * at] + (s[2 * next] - s[2 * at]) * frac;
            r = s[2 * at + 1] + (s[2 * next + 1] - s[2 * at + 1]) * frac;
        } else {
            l = r = s[at] + (s[next] - s[at]) * frac;
        }
        out[2 * i] += l * kScale * (gains ? gains[2 * i] : v.Left);
        out[2 * i + 1] += r * kScale * (gains ? gains[2 * i + 1] : v.Right);
        v.Position += v.Step;
    }
    return true;
}

void TSoundMixer::RenderMusicLocked(float* out, int frames)
{
    if (music_ == TMusicKind::None)
        return;
    unheard_ = false;
    // Four floats per frame: interleaved gain pairs fill the first half, then come the
    // synthesiser's left and right channels.
    scratch_.resize(static_cast<size_t>(frames) * 4);
    float* gains = scratch_.data();
    float* synthLeft = gains + 2 * frames;
    float* synthRight = synthLeft + frames;

    float targetLeft, targetRight;
    BalanceGains(panpot_, targetLeft, targetRight);
    const float volume = static_cast<float>(volume_) / 100.0f;
    targetLeft *= volume;
    targetRight *= volume;
    // The largest gain change per frame; a full move from 0 to 1 takes 10 ms, which is 441 frames
    // at 44100 Hz.
    const float glide = static_cast<float>(1.0 / (kGlideSeconds * rate_));
    auto approach = [glide](float& g, float target) {
        g = g < target ? std::min(target, g + glide) : std::max(target, g - glide);
    };
    int audible = frames; // frames before a fade-out ends
    for (int i = 0; i < frames; ++i) {
        if (envelopeStep_ != 0) {
            envelope_ = std::clamp(envelope_ + envelopeStep_, 0.0, 1.0);
            if (envelope_ >= 1.0 && !fadingOut_)
                envelopeStep_ = 0;
            // Only the first frame at zero is recorded; the test on audible keeps later frames of
            // the same block from overwriting it.
            if (envelope_ <= 0.0 && fadingOut_ && audible == frames)
                audible = i;
        }
        approach(gainLeft_, targetLeft);
        approach(gainRight_, targetRight);
        const float e = i < audible ? static_cast<float>(envelope_) : 0.0f;
        gains[2 * i] = gainLeft_ * e;
        gains[2 * i + 1] = gainRight_ * e;
    }

    if (music_ == TMusicKind::Midi) {
        synth_->Render(synthLeft, synthRight, frames);
        for (int i = 0; i < frames; ++i) {
            out[2 * i] += synthLeft[i] * gains[2 * i];
            out[2 * i + 1] += synthRight[i] * gains[2 * i + 1];
        }
    } else {
        MixVoice(wave_, out, frames, true, gains);
    }
    // The stop waits until the block is mixed, because it releases the clip and resets the
    // envelope.
    if (audible < frames)
        StopMusicLocked();
}

void TSoundMixer::Render(float* out, int frames)
{
    if (frames <= 0)
        return;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard guard(lock_);
    RenderMusicLocked(out, frames);
    for (size_t i = 0; i < sounds_.size();) {
        // Erasing moves the next voice into slot i, so the index advances only when the voice
        // stays.
        if (MixVoice(sounds_[i], out, frames, false, nullptr))
            ++i;
        else
            sounds_.erase(sounds_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Voices are summed without scaling, so loud ones can exceed full range: 0.8 + 0.8 = 1.6 is
    // cut to 1.
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
