#pragma once

#include <juce_graphics/juce_graphics.h>

/** Screen layout of one band: its bar and its label, in view pixels. */
struct BandGeometry
{
    float barX = 0.0f; // left edge of the bar (lower band edge + 0.5)
    float barWidth = 0.0f; // width of the bar, at least 1
    float labelX = 0.0f; // left x of the label text
    float labelY = 0.0f; // top of the label line
    bool labelVisible = false; // the label fits its row and the view, and is drawn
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
    labelWidths holds each label's text width in pixels. A label crossing an edge of a view
    viewWidth pixels wide is moved inside it; one centred at or past its right edge, or wider
    than the view, is hidden. */
void layoutLabels (BandGeometry* bands, const float* labelWidths, int numBands, float labelFontHeight, float plotHeight, float viewWidth) noexcept;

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
} // namespace SpectrumGeometry
