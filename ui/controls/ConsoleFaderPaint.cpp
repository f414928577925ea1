/*
 * Paints the fader from the same static geometry the mouse mapping uses, so the cap sits where
 * xToValue reads it. Order matters, each layer drawn over the last: track shadow, track, outline,
 * accent fill to the thumb, four ticks, then the cap's shadow, body, highlight, grip lines, centre
 * line and outline.
 */
#include "ui/controls/ConsoleFader.h"

#include "ui/shared/Palette.h"

void ConsoleFader::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto margin = trackMargin (getWidth());
    const auto capW = capWidth (getWidth());
    const auto length = w - 2.0f * margin;
    const auto t = trackHeight (getHeight());
    // The track is centred vertically.
    const auto y0 = h / 2.0f - t / 2.0f;
    const auto thumbX = valueToX (value);
    // The cap is 82% of the fader's height.
    const auto c = h * 0.82f;

    // A shadow 1 px below the track.
    g.setColour (juce::Colour (0xa6000000));
    g.fillRoundedRectangle (margin, y0 + 1.0f, length, t, 3.0f);

    g.setGradientFill (juce::ColourGradient (Palette::background.brighter (0.04f), margin, y0, Palette::control, margin, y0 + t, false));
    g.fillRoundedRectangle (margin, y0, length, t, 3.0f);

    g.setColour (Palette::outline.darker (0.2f));
    g.drawRoundedRectangle (margin, y0, length, t, 3.0f, 0.7f);

    // No fill while the thumb is at the left inset.
    if (thumbX - margin > 0.0f)
    {
        g.setColour (Palette::accent.withAlpha (0.2f));
        g.fillRoundedRectangle (margin, y0, thumbX - margin, t, 3.0f);
    }

    g.setColour (Palette::outline);
    for (int i = 1; i <= 4; ++i)
    {
        // Ticks at 1/5 to 4/5 of the track, ends excluded; length 176 and margin 12 give 47.2,
        // 82.4, 117.6, 152.8.
        const auto x = length * (float) i / 5.0f + margin;
        g.drawLine (x, h / 2.0f - 1.3f * t, x, h / 2.0f + 1.3f * t, 0.5f);
    }

    // The cap is centred on the thumb's x.
    const auto xc = thumbX - capW * 0.5f;
    const auto yc = h / 2.0f - c / 2.0f;

    g.setColour (juce::Colour (0x8c000000));
    g.fillRoundedRectangle (xc + 1.0f, yc + 2.0f, capW, c, 3.0f);

    // The final true makes the gradient radial, centred at the cap's top-left corner with radius
    // capW.
    juce::ColourGradient capBody (juce::Colour (0xff1e4848), xc, yc, juce::Colour (0xff0c2828), xc + capW, yc, true);
    capBody.addColour (0.45, juce::Colour (0xff2a6060));
    capBody.addColour (0.55, juce::Colour (0xff1a4040));
    g.setGradientFill (capBody);
    g.fillRoundedRectangle (xc, yc, capW, c, 3.0f);

    g.setColour (Palette::white.withAlpha (0.11f));
    // A highlight over the top 38% of the cap.
    g.fillRoundedRectangle (xc, yc, capW, juce::jmax (c * 0.38f, 0.0f), 3.0f);

    for (int j = -1; j <= 1; ++j)
    {
        // Grip lines at the centre and 3.5 px above and below, each a dark line with a light one 1
        // px under it.
        const auto y = h / 2.0f + 3.5f * (float) j;
        g.setColour (Palette::black.withAlpha (0.42f));
        g.drawLine (xc + capW * 0.2f, y, xc + capW * 0.8f, y, 0.9f);
        g.setColour (Palette::white.withAlpha (0.11f));
        g.drawLine (xc + capW * 0.2f, y + 1.0f, xc + capW * 0.8f, y + 1.0f, 0.8f);
    }

    g.setColour (Palette::accent.withAlpha (0.55f));
    // An accent line inset 4 px from the cap's top and bottom marks the thumb's exact x.
    g.drawLine (thumbX, yc + 4.0f, thumbX, yc + c - 4.0f, 1.1f);

    g.setColour (Palette::outline.brighter (0.35f));
    g.drawRoundedRectangle (xc, yc, capW, c, 3.0f, 0.8f);
}
