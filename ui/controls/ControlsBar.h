#pragma once

#include "ui/controls/ConsoleFader.h"
#include "ui/shared/NalvoLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iterator>

class NalvoAudioProcessor;
class SpectrumDisplay;
class VuMeter;
class TitleBar;

/** Peak hold times offered by the hold box, seconds; "inf" is 99999. Item id = index + 1. */
inline constexpr float HoldTimes[] = { 0.5f, 1.0f, 2.0f, 3.0f, 5.0f, 10.0f, 99999.0f };
/** Item texts of the hold box, in the order of HoldTimes. */
inline constexpr const char* holdTimeTexts[] = { "0.5 s", "1 s", "2 s", "3 s", "5 s", "10 s", "inf" };

/** Ranges below 0 dB offered by the range box, dB. Item id = index + 1. */
inline constexpr float RangesDb[] = { 30.0f, 40.0f, 50.0f, 60.0f, 70.0f };
/** Item texts of the range box, in the order of RangesDb. */
inline constexpr const char* rangeTexts[] = { "-30 dB", "-40 dB", "-50 dB", "-60 dB", "-70 dB" };

/** One entry of the normalisation-target box. */
struct NormTarget
{
    const char* name; // the item text
    float lufs; // target loudness, LUFS
};

/** Normalisation targets of the meter. Item id = index + 1. */
inline constexpr NormTarget NormTargets[] = {
    { "YouTube", -14.0f },
    { "Spotify", -14.0f },
    { "Apple Music", -16.0f },
    { "Tidal", -14.0f },
    { "Amazon Music", -14.0f },
    { "SoundCloud", -14.0f },
    { "Deezer", -15.0f },
    { "-14 LUFS", -14.0f },
    { "-16 LUFS", -16.0f },
    { "-18 LUFS", -18.0f },
    { "-23 LUFS (EBU)", -23.0f },
    { "CD (loud)", -9.0f },
    { "Electro Loud", -7.0f },
    { "Metal Loud", -6.0f },
    { "TV / Radio", -23.0f },
    { "Film", -24.0f },
};

/** The strip of controls along the bottom of the editor: eight columns of switches, boxes and a
    fader that set up the spectrum view, the meter and the processor. [message thread] */
class ControlsBar final : public juce::Component
{
public:
    /** Builds the controls; the four objects must outlive the bar. No action runs. [message thread] */
    ControlsBar (SpectrumDisplay& spectrumView, NalvoAudioProcessor& audioProcessor, VuMeter& meter, TitleBar& title);
    ~ControlsBar() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Shows the processor's band count and analysis mode on the switches, without notifications. [message thread] */
    void refreshFromProcessor();

    /** Bounds of every control for a bar of the given size (pixels). [any thread] */
    struct Layout
    {
        bool valid = false; // false: the bar is too small, nothing moves
        juce::Rectangle<int> captions[8]; // by column; column 6 has none
        juce::Rectangle<int> peak, holdTime; // holdTime applies only when holdTimeFits
        bool holdTimeFits = false;
        juce::Rectangle<int> fader, releaseValue, range, mid, side;
        juce::Rectangle<int> bands[3]; // "15", "31", "62"
        juce::Rectangle<int> loud, reset, normTarget;
        float captionFontHeight = 0.0f; // pixels
        float valueFontHeight = 0.0f; // pixels
    };
    static Layout computeLayout (int width, int height) noexcept;

    /** x of separator i (1 to 7) for a bar of the given width, pixels. [any thread] */
    static float separatorX (int index, int width) noexcept;

    /** The release value text for a time in seconds ("0.80 s", "1.0 s"). [any thread] */
    static juce::String releaseText (float seconds);

private:
    void setupLabel (juce::Label& label, const juce::String& text);
    void setBands (int count);

    // The actions the controls run when the user operates them.
    void peakAction();
    void holdAction();
    void releaseAction();
    void rangeAction();
    void midSideAction();
    void loudAction();
    void resetAction();
    void normTargetAction();

    SpectrumDisplay* spectrum;
    NalvoAudioProcessor* processor;
    VuMeter* vuMeter;
    TitleBar* titleBar;

    NalvoLookAndFeel lookAndFeel;

    juce::Label peakLabel;
    juce::TextButton peakButton { "ON" };
    juce::ComboBox holdTimeBox;
    juce::Label releaseLabel;
    ConsoleFader releaseFader;
    juce::Label releaseValueLabel;
    juce::Label rangeLabel;
    juce::ComboBox rangeBox;
    juce::Label midSideLabel;
    juce::TextButton midButton { "MID" };
    juce::TextButton sideButton { "SIDE" };
    juce::Label bandsLabel;
    juce::TextButton bands15Button { "15" };
    juce::TextButton bands31Button { "31" };
    juce::TextButton bands62Button { "62" };
    juce::Label vuLabel;
    juce::TextButton loudButton { "LOUD" };
    juce::TextButton resetButton { "RESET" };
    juce::Label normTargetLabel;
    juce::ComboBox normTargetBox;

    std::function<void()> onMidSideClick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlsBar)
};
