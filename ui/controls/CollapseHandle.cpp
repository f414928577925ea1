/*
 * Draws the fold strip and reports presses: mouse enter and exit set a hover flag that brightens
 * the fill, top line and chevron, and a press calls onClick. The owner writes collapsed and
 * repaints.
 */
#include "ui/controls/CollapseHandle.h"

#include "ui/shared/Palette.h"

CollapseHandle::CollapseHandle()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setRepaintsOnMouseActivity (true);
}

void CollapseHandle::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void CollapseHandle::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void CollapseHandle::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

juce::Path CollapseHandle::chevron (int width, int height, bool collapsed)
{
    // The chevron is 14 px wide and 7 px tall, centred; e.g. 800 x 12 gives x0 393, yTop 2.5,
    // yBottom 9.5.
    const auto x0 = (float) width * 0.5f - 7.0f;
    const auto yTop = (float) height * 0.5f - 3.5f;
    const auto yBottom = yTop + 7.0f;
    // Folded puts the ends low and the apex high, so it points up.
    const auto yEnds = collapsed ? yBottom : yTop;
    const auto yApex = collapsed ? yTop : yBottom;

    juce::Path path;
    path.startNewSubPath (x0, yEnds);
    path.lineTo (x0 + 7.0f, yApex);
    path.lineTo (x0 + 14.0f, yEnds);
    return path;
}

void CollapseHandle::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();

    // Three fills: hover, folded, shown.
    g.setColour (hover ? juce::Colour (0xff0d3030) : (collapsed ? juce::Colour (0xff061414) : juce::Colour (0xff0a2020)));
    g.fillRect (getLocalBounds());

    g.setColour (hover ? Palette::accent.withAlpha (0.7f) : Palette::outline);
    g.drawLine (0.0f, 0.5f, w, 0.5f, 1.0f);

    // An accent wash over the fill: stronger on hover, fainter while shown and not hovered.
    if (hover || ! collapsed)
    {
        g.setColour (Palette::accent.withAlpha (hover ? 0.12f : 0.06f));
        g.fillRect (getLocalBounds());
    }

    const auto path = chevron (getWidth(), getHeight(), collapsed);
    const juce::PathStrokeType shadowStroke (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const juce::PathStrokeType stroke (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    // A thicker, darker copy half a pixel lower is stroked first, so the chevron sits on a shadow.
    auto shadow = path;
    shadow.applyTransform (juce::AffineTransform::translation (0.0f, 0.5f));
    g.setColour (juce::Colour (0xcc010606));
    g.strokePath (shadow, shadowStroke);

    g.setColour (hover ? Palette::accent
                       : (collapsed ? Palette::label.withAlpha (0.5f) : Palette::accent.withAlpha (0.75f)));
    g.strokePath (path, stroke);
}
