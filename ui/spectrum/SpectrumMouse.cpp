/*
 * Handles pointer input on the spectrum view and the hit-test and repaint-strip maths it relies
 * on. A move works out which band lies under the pointer, with -1 meaning none. If the band
 * changed, the whole view repaints; otherwise only a strip around the hover line and readout box
 * repaints. A press inside the plot solos the band under it through the processor. Release or
 * leaving the view ends the solo, and soloBand -1 means no solo.
 */
#include "ui/spectrum/SpectrumDisplay.h"

#include <cmath>

namespace SpectrumGeometry
{
bool isInsidePlot (int x, int y, float plotLeft, float plotHeight, int viewWidth) noexcept
{
    // Edges are truncated to whole pixels and all four are inclusive: with plotLeft 38.7 and
    // plotHeight 250, x runs from 38 to viewWidth - 4 and y from 22 to 272.
    return (int) plotLeft <= x && x <= viewWidth - (int) rightMargin
           && (int) plotTop <= y && y <= (int) (plotHeight + plotTop);
}

juce::Rectangle<int> hoverStrip (float previousX, float previousWidth, float newX, float newWidth, int viewWidth, float plotHeight) noexcept
{
    const auto previousBox = readoutBoxX (previousX, previousWidth, viewWidth);
    const auto newBox = readoutBoxX (newX, newWidth, viewWidth);
    const auto left = std::floor (std::min ({ previousX, previousBox, newX, newBox }));
    const auto right = std::ceil (std::max ({ previousX, previousBox + previousWidth, newX, newBox + newWidth }));
    // The strip spans the old and new line and box, plus 2 px each side, over the plot's height
    // only. Example: previousX 100, newX 105, both widths 80 and no flip gives boxes 110..190 and
    // 115..195, so the strip is x 98, width 99.
    return { (int) left - 2, (int) plotTop, (int) (right - left) + 4, (int) plotHeight };
}
} // namespace SpectrumGeometry

void SpectrumDisplay::mouseMove (const juce::MouseEvent& e)
{
    const auto previousX = mouseX;
    mouseX = (float) e.x;

    // Outside the plot the band is -1, the same as no hover, so leaving the plot clears the
    // readout.
    const auto band = SpectrumGeometry::isInsidePlot (e.x, e.y, plotLeft, plotHeight, getWidth()) ? bandAtX (mouseX) : -1;

    if (band != hoveredBand)
    {
        hoveredBand = band;
        repaint();
        return;
    }

    if (hoveredBand == -1)
        return;

    // The readout follows the level, so its width may change with this move: the strip covers
    // the box as last drawn and the box as it will be drawn next.
    const auto previousWidth = readoutWidth;
    updateReadout();
    repaint (SpectrumGeometry::hoverStrip (previousX, previousWidth, mouseX, readoutWidth, getWidth(), plotHeight));
}

void SpectrumDisplay::mouseDown (const juce::MouseEvent& e)
{
    if (! SpectrumGeometry::isInsidePlot (e.x, e.y, plotLeft, plotHeight, getWidth()))
        return;

    soloBand = bandAtX ((float) e.x);
    processor.setSoloBand (soloBand);
    repaint();
}

void SpectrumDisplay::mouseUp (const juce::MouseEvent&)
{
    endSolo();
}

// Leaving the view clears both hover and solo.
void SpectrumDisplay::mouseExit (const juce::MouseEvent&)
{
    if (hoveredBand != -1)
    {
        hoveredBand = -1;
        repaint();
    }

    endSolo();
}

// Returns early when nothing is soloed, so mouseUp followed by mouseExit repaints and calls the
// processor only once.
void SpectrumDisplay::endSolo()
{
    if (soloBand == -1)
        return;

    soloBand = -1;
    processor.setSoloBand (-1);
    repaint();
}
