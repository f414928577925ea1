#pragma once

#include "engine/NalvoAudioProcessor.h"
#include "ui/spectrum/SpectrumGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The band-spectrum view: smoothed bars, peak holds, clip boxes, band labels,
    hover readout and band solo by mouse. Every member is for the message thread. */
class SpectrumDisplay final : public juce::Component,
                              public juce::Timer
{
public:
    /** Starts the 16 ms level timer; the processor must outlive the view. [message thread] */
    explicit SpectrumDisplay (NalvoAudioProcessor& processorToShow);
    ~SpectrumDisplay() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** One level step: copy the processor's band levels, smooth, hold, clip, repaint. [message thread] */
    void timerCallback() override;
    /** Smooths the incoming levels into the bars, peaks and clip flags; repaints when a bar moved. [message thread] */
    void stepLevels();

    /** New band count (15, 31 or 62): levels and peaks cleared, background rebuilt. [message thread] */
    void setNumBands (int n);
    /** New AnalysisMode value, stored as given; clears the peak holds. [message thread] */
    void setAnalysisMode (int mode);
    /** Release time of the bars in seconds (at least 0.01) and the coefficients from it. [message thread] */
    void setReleaseTime (float seconds);
    /** Every held peak to -120 dB and its hold timer to 0. [message thread] */
    void clearPeakHolds();
    /** Levels, peaks and clip state cleared, repaint. [message thread] */
    void reset();

    /** Marks the geometry and images stale; the next tick or paint rebuilds them. [message thread] */
    void invalidateBackground();
    /** Rebuilds the geometry, the background image and the gradient columns. [message thread] */
    void renderBackground();
    /** x of a frequency (Hz) on this view's plot. [message thread] */
    float frequencyToX (float hz) const noexcept;
    /** y of a level (dB) on this view's plot. [message thread] */
    float dbToY (float db) const noexcept;
    /** Band under x on this view's plot. [message thread] */
    int bandAtX (float x) const noexcept;

    //==============================================================================
    // Geometry and cached background, rebuilt on size, band-count and range changes.
    BandGeometry bands[SpectrumGeometry::maxBands];
    bool backgroundValid = false, hasBackgroundImage = false;
    float plotLeft = 38.0f, plotWidth = 600.0f, plotHeight = 250.0f; // pixels
    juce::Image backgroundImage, mainBarImage, sideBarImage;
    /** The gradient columns repeated across the widest bar, so bars are copied, not resampled. */
    juce::Image mainBarFill, sideBarFill;
    juce::Font labelFont;
    float labelFontHeight = 0.0f; // pixels

    NalvoAudioProcessor& processor;

    // Level state; only the first numBands entries of each array are live.
    int numBands = 31;
    int analysisMode = AnalysisMode::normal;
    float mainDisplay[SpectrumGeometry::maxBands]; // smoothed main levels, dB
    float sideDisplay[SpectrumGeometry::maxBands]; // smoothed side levels, dB
    float mainPeak[SpectrumGeometry::maxBands]; // held main peaks, dB
    float sidePeak[SpectrumGeometry::maxBands]; // held side peaks, dB
    float mainPeakTimer[SpectrumGeometry::maxBands] {}; // hold time left, seconds
    float sidePeakTimer[SpectrumGeometry::maxBands] {}; // hold time left, seconds
    bool clipping[SpectrumGeometry::maxBands] {}; // clip box lit
    int clipHoldTicks[SpectrumGeometry::maxBands] {}; // ticks the clip box stays lit
    bool anyClip = false; // some band below numBands is clipping
    float incomingMain[SpectrumGeometry::maxBands]; // main levels as last copied, dB
    float incomingSide[SpectrumGeometry::maxBands]; // side levels as last copied, dB
    float lastRepaintedMain[SpectrumGeometry::maxBands]; // main level at the band's last repaint, dB
    float lastRepaintedSide[SpectrumGeometry::maxBands]; // side level at the band's last repaint, dB

    // Settings written by the controls.
    bool peakHoldEnabled = true;
    float holdTime = 2.0f; // seconds; above 9000 holds for ever
    float releaseTime = 1.0f; // seconds
    float rangeDb = 50.0f; // displayed range below 0 dB
    float attackCoef = 0.0f, releaseCoef = 0.0f, peakFallCoef = 0.0f; // weights per tick

    // Pointer state and the hover readout cache.
    int hoveredBand = -1;
    int soloBand = -1;
    float mouseX = 0.0f;
    int readoutBand = -1;
    juce::String readoutText;
    float readoutWidth = 0.0f; // pixels
    juce::RectangleList<float> clipBoxesLit, clipBoxesDark;

private:
    void updateReadout();
    void paintBands (juce::Graphics& g, float yBottom);
    void paintClipBoxes (juce::Graphics& g);
    void paintSolo (juce::Graphics& g);
    void paintLabels (juce::Graphics& g);
    void paintHover (juce::Graphics& g);
    void endSolo();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumDisplay)
};
