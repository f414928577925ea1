#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class NalvoAudioProcessor;

/** The meter panel at the editor's right edge: peak/RMS or loudness columns, a dB scale,
    the normalisation target band and the 12 px strip that folds the panel.
    It has no timer; the editor's tick calls updateFromProcessor. [message thread] */
class VuMeter final : public juce::Component
{
public:
    /** Reads its snapshots from the processor, which outlives the meter. [message thread] */
    explicit VuMeter (NalvoAudioProcessor& processorToRead);
    ~VuMeter() override;

    /** Release time in seconds, never below 0.05; sets both coefficients. [message thread] */
    void setReleaseTime (float seconds);
    /** 0 peak/RMS, 1 loudness; clears every reading and repaints. [message thread] */
    void setLoudnessMode (int mode);
    /** One update from the processor's newest snapshot; skipped when its lock is busy. [message thread] */
    void updateFromProcessor();
    /** The fold strip: (0, 0, 12, height). [message thread] */
    juce::Rectangle<int> getStripBounds() const;

    /** Strip hover (repaints when the pointer crosses the strip's edge) and press (calls onClick). [message thread] */
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    /** Strip, scale and the mode's columns; nothing below 10 x 20, only the strip when folded. [message thread] */
    void paint (juce::Graphics& g) override;
    /** Sizes the scale font from the height. [message thread] */
    void resized() override;

    //==============================================================================
    /** Scale and text area of one mode at one size, in pixels and dB. */
    struct Layout
    {
        float bottomDb = 0.0f, topDb = 0.0f; // ends of the scale
        float textHeight = 0.0f; // B: the text rows' area under the bars
        int labelStep = 0; // dB between scale labels
        float scaleWidth = 0.0f; // sw: the labels' column right of the area
        float barHeight = 0.0f; // bh: the meter area's height, from y 2
        float areaWidth = 0.0f; // aw: the meter area's width, from x 14
        float areaRight = 0.0f; // ar = 14 + aw
        float textTop = 0.0f; // ty: top of the first text row

        /** False when the bars would be shorter than 20 px. */
        bool hasBars() const noexcept { return barHeight >= 20.0f; }
        /** The y of a level on the scale, clamped to the meter area. */
        float positionOf (float db) const noexcept;
    };

    /** Columns and text rows under the meter area. */
    struct Columns
    {
        int count = 0; // 4 peak/RMS (RMS L, PEAK L, PEAK R, RMS R) or 3 loudness (MOM, ST, INT)
        float width = 0.0f; // cw
        float x[4] {}; // left edge of each column
        float row1Height = 0.0f; // header row, at y textTop
        float row2Height = 0.0f; // value row, at y textTop + row1Height
        float headerFont = 0.0f; // font heights in pixels
        float valueFont = 0.0f;
        float integratedFont = 0.0f; // loudness mode only
    };

    /** The scale and area figures for a meter of width x height in mode 0 or 1. [any thread] */
    static Layout computeLayout (int width, int height, int mode) noexcept;
    /** The columns, text rows and font heights that go with a layout. [any thread] */
    static Columns computeColumns (const Layout& layout, int mode) noexcept;
    /** The scale font's height for a meter this high, 6..11 px. [any thread] */
    static float scaleFontHeight (int height) noexcept;
    /** Release and slow-follower weights per update for a release time in seconds. [any thread] */
    static float releaseCoefficient (float seconds) noexcept;
    static float slowCoefficient (float seconds) noexcept;

    /** A level's value text for a column this wide: "-inf"/"-i", whole dB, or one decimal. [message thread] */
    static juce::String formatDb (float db, float columnWidth);
    /** Cap and hold colour for a fill fraction 0..1 of the scale's height. [any thread] */
    static juce::Colour levelZoneColour (float fraction) noexcept;
    /** One column: gradient body, cap and hold mark; the RMS look is fainter. [message thread] */
    static void drawMeterBar (juce::Graphics& g, float x, float width, float db, float holdDb, float bottomDb, float topDb, float areaTop, float areaHeight, bool rmsLook);

    //==============================================================================
    /** Called when the strip is pressed; the editor folds or unfolds the panel. [message thread] */
    std::function<void()> onClick;
    /** Source of the snapshots. */
    NalvoAudioProcessor& processor;

    /** 0 peak/RMS, 1 loudness; set through setLoudnessMode. [message thread] */
    int loudnessMode = 0;
    /** The panel is folded to its strip; written by the editor. [message thread] */
    bool collapsed = false;
    /** The pointer is over the strip. [message thread] */
    bool stripHovered = false;

    // Displayed readings in dB, index 0 left and 1 right. [message thread]
    float peakDisplay[2] { -120.0f, -120.0f };
    float rmsDisplay[2] { -120.0f, -120.0f };
    float peakHold[2] { -120.0f, -120.0f };
    float momentary = -120.0f;
    float shortTerm = -120.0f;
    float integrated = -120.0f;
    /** Hold marks of the MOM, ST and INT columns, dB. [message thread] */
    float loudnessHold[3] { -120.0f, -120.0f, -120.0f };
    /** Hold time left per loudness hold, seconds. [message thread] */
    float loudnessHoldTimer[3] {};
    /** Slow followers giving the value texts, dB. [message thread] */
    float rmsSlow[2] { -120.0f, -120.0f };
    float peakSlow[2] { -120.0f, -120.0f };
    float readout[3] { -120.0f, -120.0f, -120.0f };
    /** Normalisation target, dB; written by the NORM TARGET control. [message thread] */
    float targetLufs = -14.0f;
    /** Time left of each channel's clip warning, seconds. [message thread] */
    float clipHold[2] {};
    /** Release time, seconds (at least 0.05), and the per-update weights that follow from it. */
    float releaseTime = 0.8f;
    float releaseCoef = 0.0f;
    float slowCoef = 0.0f;
    /** Font of the scale labels. [message thread] */
    juce::Font scaleFont;
    /** Peak L/R, RMS L/R and momentary after the previous update, dB; the repaint test's reference. */
    float previousValues[5] { -120.0f, -120.0f, -120.0f, -120.0f, -120.0f };

private:
    void updateLevels (const float peak[2], const float rms[2], const float hold[2]) noexcept;
    void updateLoudness (const float values[3]) noexcept;

    void paintStrip (juce::Graphics& g) const;
    void paintScale (juce::Graphics& g, const Layout& layout) const;
    void paintLevelColumns (juce::Graphics& g, const Layout& layout) const;
    void paintLoudnessColumns (juce::Graphics& g, const Layout& layout) const;
    void paintTargetBand (juce::Graphics& g, const Layout& layout) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuMeter)
};
