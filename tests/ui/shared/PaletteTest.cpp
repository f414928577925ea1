/*
 * Pins the exact ARGB results that JUCE's alpha, brighter and darker operations give for the
 * Palette colours. It also checks that makeFont asks for the plain Iceland face at the given
 * height, and that text drawn with that font leaves ink. Each derived colour runs as its own
 * parameterised case and is named in the failure message.
 */
#include "ui/shared/Palette.h"
#include "UiFixture.h"
#include "ui/shared/TextStyle.h"

#include <gtest/gtest.h>

namespace
{
struct DerivedColour
{
    const char* name;
    juce::Colour colour;
    juce::uint32 expected;
};

class DerivedColours : public ::testing::TestWithParam<DerivedColour>
{
};

TEST_P (DerivedColours, MatchTheirStatedValues)
{
    const auto& c = GetParam();
    EXPECT_EQ (uitest::hex (c.colour), uitest::hex (juce::Colour (c.expected))) << c.name;
}

INSTANTIATE_TEST_SUITE_P (
    Palette,
    DerivedColours,
    ::testing::Values (
        // Alpha: a * 255 rounded to nearest, an exact half to the even byte.
        DerivedColour { "accent at 0.5", Palette::accent.withAlpha (0.5f), 0x8000ffb2 },
        DerivedColour { "accent at 0.65", Palette::accent.withAlpha (0.65f), 0xa600ffb2 },
        DerivedColour { "accent at 0.85", Palette::accent.withAlpha (0.85f), 0xd900ffb2 },
        DerivedColour { "accent at 0.2", Palette::accent.withAlpha (0.2f), 0x3300ffb2 },
        DerivedColour { "accent at 0.12", Palette::accent.withAlpha (0.12f), 0x1f00ffb2 },
        DerivedColour { "accent at 0.06", Palette::accent.withAlpha (0.06f), 0x0f00ffb2 },
        DerivedColour { "black at 0.5", Palette::black.withAlpha (0.5f), 0x80000000 },
        DerivedColour { "black at 0.42", Palette::black.withAlpha (0.42f), 0x6b000000 },
        DerivedColour { "white at 0.09", Palette::white.withAlpha (0.09f), 0x17ffffff },
        DerivedColour { "white at 0.11", Palette::white.withAlpha (0.11f), 0x1cffffff },
        DerivedColour { "label at 0.5", Palette::label.withAlpha (0.5f), 0x807ab8a8 },
        // Brighter and darker: channels cut toward zero, alpha kept.
        DerivedColour { "background brighter 0.04", Palette::background.brighter (0.04f), 0xff0c1313 },
        DerivedColour { "outline darker 0.2", Palette::outline.darker (0.2f), 0xff152c2c },
        DerivedColour { "outline brighter 0.35", Palette::outline.brighter (0.35f), 0xff556969 },
        DerivedColour { "control brighter 0.12", Palette::control.brighter (0.12f), 0xff243f3f },
        DerivedColour { "gridZero brighter 0", Palette::gridZero.brighter (0.0f), 0xff0f4040 },
        DerivedColour { "gridZero darker 0", Palette::gridZero.darker (0.0f), 0xff0f4040 },
        DerivedColour { "translucent accent darker keeps alpha",
                        Palette::accent.withAlpha (0.2f).darker (1.0f),
                        0x33007f59 }));

TEST (Palette, MidIsItsOwnNameForTheAccentValue)
{
    // Mid equals the accent in value but is a distinct object, not a reference to it.
    EXPECT_EQ (Palette::mid, Palette::accent);
    EXPECT_NE (&Palette::mid, &Palette::accent);
}

TEST (TextStyle, FontAsksForIcelandPlainAtTheGivenHeight)
{
    // 6, 10.92 and 13 are heights that buttonTextHeight yields in LookAndFeelTest.
    for (auto height : { 6.0f, 10.92f, 13.0f, 24.5f })
    {
        const auto font = makeFont (height);
        EXPECT_EQ (font.getTypefaceName(), juce::String ("Iceland"));
        EXPECT_FLOAT_EQ (font.getHeight(), height);
        EXPECT_FALSE (font.isBold());
        EXPECT_FALSE (font.isItalic());
        EXPECT_FALSE (font.isUnderlined());
    }
}

TEST (TextStyle, TextIsDrawnWhetherOrNotTheTypefaceIsInstalled)
{
    juce::Image image (juce::Image::ARGB, 60, 30, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.setColour (Palette::white);
        g.setFont (makeFont (20.0f));
        g.drawText ("WM", juce::Rectangle<float> (0, 0, 60, 30), juce::Justification::centred, false);
    }

    bool inked = false;
    // Stops at the first pixel above half alpha. Any such pixel shows that glyphs were drawn,
    // whichever typeface was actually used.
    for (int y = 0; y < image.getHeight() && ! inked; ++y)
        for (int x = 0; x < image.getWidth() && ! inked; ++x)
            inked = image.getPixelAt (x, y).getAlpha() > 128;
    EXPECT_TRUE (inked);
}
} // namespace
