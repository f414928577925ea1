/*
 * Draws a string centred in an area, either plainly or as a glitch. The glitch is two tinted ghost
 * copies offset sideways, then the text itself, then a number of horizontal clip strips that each
 * redraw the text shifted left or right. The caller's Random drives every strip, so a seeded
 * Random repeats the picture.
 */
#include "ui/title/GlitchText.h"

#include "ui/shared/TextStyle.h"

namespace GlitchText
{
namespace
{
    const juce::Colour cyanGhost { 0xaa00ffcc };
    const juce::Colour redGhost { 0x88ff0033 };
} // namespace

void draw (juce::Graphics& g, juce::Random& random, const juce::String& text, juce::Rectangle<int> area, float fontHeight, juce::Colour colour, float level, Shape shape, const Style& style)
{
    const auto drawAt = [&] (int dx, int dy, juce::Colour c)
    {
        g.setColour (c);
        drawCentred (g, text, area.translated (dx, dy).toFloat());
    };

    g.setFont (makeFont (fontHeight));

    // Below 0.01 the ghosts and slices are skipped, and no random numbers are drawn.
    if (level < 0.01f)
    {
        drawAt (0, 0, colour);
        return;
    }

    drawAt (shape.ghostX, 0, cyanGhost);
    drawAt (shape.redGhostX, 1, redGhost);
    drawAt (0, 0, colour);

    const auto h = area.getHeight();
    const auto sliceLimit = juce::jmax (h / style.sliceLimitDivisor, 2);

    for (int i = 0; i < shape.slices; ++i)
    {
        // Each slice narrows the clip inside its own saved state, so the next slice starts from
        // the full clip again.
        juce::Graphics::ScopedSaveState saved (g);
        const auto sliceTop = random.nextInt (juce::jmax (h, 1));
        const auto drawn = random.nextInt (sliceLimit);
        const auto sliceHeight = style.sliceHeight == SliceHeight::oneMore ? drawn + 1 : juce::jmax (drawn, 1);
        const auto shift = (int) ((random.nextFloat() * 2.0f - 1.0f) * level * style.shiftScale);
        g.reduceClipRegion (area.getX(), area.getY() + sliceTop, area.getWidth(), sliceHeight);
        drawAt (shift, 0, colour.withAlpha (style.sliceAlpha));
    }
}
} // namespace GlitchText
