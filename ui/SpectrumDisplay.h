#pragma once

#include "engine/NalvoAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Screen layout of one band: its bar and its label, in view pixels. */
struct BandGeometry
{
    float barX = 0.0f; // left edge of the bar (lower band edge + 0.5)
    float barWidth = 0.0f; // width of the bar, at least 1
    float labelX = 0.0f; // left x of the label text
    float labelY = 0.0f; // top of the label line
    bool labelVisible = false; // the label fits its row and is drawn
};

/** Band label texts for 15, 31 and 62 bands. [any thread] */
extern const char* const bandLabels15[15];
extern const char* const bandLabels31[31];
extern const char* const bandLabels62[62];

/** Pure layout and mapping maths of the spectrum view. [any thread] */
namespace SpectrumGeometry
{
constexpr int maxBands = 62;
constexpr float plotTop = 22.0f; // y of the plot's top edge
constexpr float bottomMargin = 34.0f; // room for the two label rows
constexpr float rightMargin = 4.0f;

/** Plot rectangle of a view: left edge, width and height in pixels (top at plotTop). */
struct PlotArea
{
    float left = 38.0f, width = 600.0f, height = 250.0f;
};

/** The plot rectangle of a view of the given size. */
PlotArea plotAreaFor (int viewWidth, int viewHeight) noexcept;
/** Band label height in pixels for a plot width and band count. */
float labelFontHeightFor (float plotWidth, int numBands) noexcept;
/** The label table for a band count (62, 15, anything else 31). */
const char* const* bandLabelsFor (int numBands) noexcept;

/** x of a frequency (Hz) on the logarithmic 20 Hz .. 20 kHz axis; not clamped. */
float frequencyToX (float hz, float plotLeft, float plotWidth) noexcept;
/** y of a level (dB), clamped to the plot. */
float dbToY (float db, float rangeDb, float plotHeight) noexcept;
/** The band whose bar holds x, else the one with the nearest bar centre (0 with no bands). */
int bandAtX (const BandGeometry* bands, int numBands, float x) noexcept;

/** Bars of the bands with the given centre frequencies (Hz), 1-pixel gaps between them. */
void layoutBars (BandGeometry* bands, const float* centres, int numBands, float plotLeft, float plotWidth) noexcept;
/** Labels in two alternating rows below the plot; a label too close to its row's last one is hidden.
    labelWidths holds each label's text width in pixels. */
void layoutLabels (BandGeometry* bands, const float* labelWidths, int numBands, float labelFontHeight, float plotHeight) noexcept;

/** Left x of the hover readout box for a pointer x; the box flips left near the right edge. */
float readoutBoxX (float pointerX, float readoutWidth, int viewWidth) noexcept;
/** The strip that holds the hover line and readout box at two pointer positions. */
juce::Rectangle<int> hoverStrip (float previousX, float previousWidth, float newX, float newWidth, int viewWidth, float plotHeight) noexcept;
/** Whether a pointer position (whole pixels) lies inside the plot, edges included. */
bool isInsidePlot (int x, int y, float plotLeft, float plotHeight, int viewWidth) noexcept;

/** Colour of a bar's cap at a level (dB). */
juce::Colour capColour (float levelDb) noexcept;
/** Colour of a peak-hold mark at a level (dB). */
juce::Colour peakColour (float levelDb) noexcept;

/** Frequency as the hover readout writes it: "315 Hz", "1 kHz", "1.25 kHz". */
juce::String frequencyText (float hz);
/** The hover readout's text for a band's frequency and levels (dB). */
juce::String readoutTextFor (float hz, float mainDb, float sideDb, bool midSide);
/** Width in pixels of a line of text in a font, white space included; 0 without glyphs. */
float textWidth (const juce::Font& font, const juce::String& text);
} // namespace SpectrumGeometry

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
