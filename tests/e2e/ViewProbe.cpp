// Reads screenshots of the running application against the editor's own layout maths
// and an off-screen rendering of the same editor in silence.
//
// usage:
//   morvanta_view_probe match SHOT.png W H BANDS MODE OPEN
//       finds where an editor of W x H (BANDS, MODE, controls OPEN 0|1, silent) lies in the
//       screenshot; prints "origin X Y" and the share of matching pixels of each view;
//       exit 0 when every view matches.
//   morvanta_view_probe bars SHOT.png OX OY W H BANDS LABEL
//       the lit height of each band's bar (pixels that differ from the silent view in the
//       bar's centre column); exit 0 when the band labelled LABEL is the single tallest.
//   morvanta_view_probe where W H BANDS WHAT
//       editor coordinates "X Y" of a point to click: "handle", a controls-bar button text
//       such as "62" or "MID" (controls unfolded), or "band:LABEL" (the middle of its bar).

#include "engine/NalvoAudioProcessor.h"
#include "ui/NalvoEditor.h"

#include <cstdio>
#include <memory>

namespace
{
struct Args
{
    juce::StringArray items;
    int integer (int i) const { return items[i].getIntValue(); }
};

// An editor as the application would show it in silence.
struct SilentEditor
{
    NalvoAudioProcessor processor;
    std::unique_ptr<NalvoEditor> editor;

    SilentEditor (int w, int h, int bands, int mode, bool open)
    {
        processor.editorW = w;
        processor.editorH = h;
        processor.setNumBands (bands);
        processor.setAnalysisMode (mode);
        editor = std::make_unique<NalvoEditor> (processor);
        editor->setVisible (true);

        if (open)
            find<CollapseHandle>()->onClick();

        for (int i = 0; i < 100; ++i)
            editor->timerCallback();
    }

    template <typename View>
    View* find() const
    {
        for (auto* child : editor->getChildren())
            if (auto* view = dynamic_cast<View*> (child))
                return view;
        return nullptr;
    }

    juce::Image render() const
    {
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        editor->paintEntireComponent (g, true);
        return image;
    }
};

bool samePixel (juce::Colour a, juce::Colour b, int tolerance = 24)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

double matchShare (const juce::Image& shot, const juce::Image& reference, juce::Point<int> origin, juce::Rectangle<int> area, int step)
{
    int matching = 0, total = 0;

    for (int y = area.getY(); y < area.getBottom(); y += step)
        for (int x = area.getX(); x < area.getRight(); x += step)
        {
            const int sx = origin.x + x, sy = origin.y + y;
            ++total;
            if (sx < shot.getWidth() && sy < shot.getHeight() && samePixel (shot.getPixelAt (sx, sy), reference.getPixelAt (x, y)))
                ++matching;
        }

    return total > 0 ? (double) matching / total : 0.0;
}

juce::Image load (const juce::String& path)
{
    auto image = juce::ImageFileFormat::loadFrom (juce::File (path));
    if (! image.isValid())
        std::fprintf (stderr, "cannot read %s\n", path.toRawUTF8());
    return image;
}

int match (const Args& a)
{
    const auto shot = load (a.items[1]);
    if (! shot.isValid())
        return 2;

    const int w = a.integer (2), h = a.integer (3);
    SilentEditor silent (w, h, a.integer (4), a.integer (5), a.integer (6) != 0);
    const auto reference = silent.render();
    juce::PNGImageFormat().writeImageToStream (reference, *juce::File (a.items[1].upToLastOccurrenceOf (".", false, false) + "-reference.png").createOutputStream());

    // The window's own border and title bar lie above and left of the editor.
    juce::Point<int> best;
    double bestShare = -1.0;
    for (int dy = 0; dy <= juce::jmin (80, shot.getHeight() - h); ++dy)
        for (int dx = 0; dx <= juce::jmin (20, shot.getWidth() - w); ++dx)
            if (const auto share = matchShare (shot, reference, { dx, dy }, { 0, 0, w, h }, 7); share > bestShare)
                bestShare = share, best = { dx, dy };

    std::printf ("origin %d %d\n", best.x, best.y);

    const auto l = NalvoEditor::computeLayout (w, h, a.integer (6) != 0 ? 1.0f : 0.0f, 1.0f);
    const std::pair<const char*, juce::Rectangle<int>> views[] = { { "titleBar", l.titleBar }, { "spectrum", l.spectrum }, { "vuMeter", l.vuMeter }, { "controlsBar", l.controlsBar }, { "collapseHandle", l.collapseHandle } };

    int result = 0;
    for (const auto& [name, area] : views)
    {
        if (area.isEmpty())
            continue;
        const auto share = matchShare (shot, reference, best, area, 1);
        std::printf ("view %s %d %d %d %d matches %.4f\n", name, area.getX(), area.getY(), area.getWidth(), area.getHeight(), share);
        if (share < 0.97)
            result = 1;
    }

    return result;
}

int bandIndex (const SpectrumDisplay& spectrum, const juce::String& label)
{
    const auto* labels = SpectrumGeometry::bandLabelsFor (spectrum.numBands);
    for (int i = 0; i < spectrum.numBands; ++i)
        if (label == labels[i])
            return i;
    return -1;
}

int bars (const Args& a)
{
    const auto shot = load (a.items[1]);
    if (! shot.isValid())
        return 2;

    const juce::Point<int> origin (a.integer (2), a.integer (3));
    const int bands = a.integer (6);
    SilentEditor silent (a.integer (4), a.integer (5), bands, 0, true);
    const auto reference = silent.render();
    const auto& spectrum = *silent.find<SpectrumDisplay>();
    const auto* labels = SpectrumGeometry::bandLabelsFor (bands);
    const int expected = bandIndex (spectrum, a.items[7]);

    int tallest = -1, tallestLit = -1, runnerUpLit = -1;
    for (int i = 0; i < spectrum.numBands; ++i)
    {
        const auto& band = spectrum.bands[i];
        const int x = spectrum.getX() + (int) (band.barX + band.barWidth * 0.5f);
        int lit = 0;

        for (int y = spectrum.getY() + (int) SpectrumGeometry::plotTop; y < spectrum.getY() + (int) (SpectrumGeometry::plotTop + spectrum.plotHeight); ++y)
            if (! samePixel (shot.getPixelAt (origin.x + x, origin.y + y), reference.getPixelAt (x, y), 40))
                ++lit;

        std::printf ("band %d %s x %d lit %d\n", i, labels[i], x, lit);

        if (lit > tallestLit)
            runnerUpLit = tallestLit, tallestLit = lit, tallest = i;
        else if (lit > runnerUpLit)
            runnerUpLit = lit;
    }

    std::printf ("tallest %d %s lit %d, next %d; expected %s (%d)\n", tallest, labels[juce::jmax (0, tallest)], tallestLit, runnerUpLit, a.items[7].toRawUTF8(), expected);
    return (tallest == expected && tallestLit >= 20 && tallestLit > runnerUpLit) ? 0 : 1;
}

int where (const Args& a)
{
    const int w = a.integer (1), h = a.integer (2);
    const auto what = a.items[4];
    const auto l = NalvoEditor::computeLayout (w, h, 1.0f, 1.0f);

    if (what == "handle")
    {
        const auto c = l.collapseHandle.getCentre();
        std::printf ("%d %d\n", c.x, c.y);
        return 0;
    }

    if (what.startsWith ("band:"))
    {
        SilentEditor silent (w, h, a.integer (3), 0, false);
        const auto& spectrum = *silent.find<SpectrumDisplay>();
        const int i = bandIndex (spectrum, what.fromFirstOccurrenceOf (":", false, false));
        if (i < 0)
            return 1;
        const auto& band = spectrum.bands[i];
        std::printf ("%d %d\n", spectrum.getX() + (int) (band.barX + band.barWidth * 0.5f), spectrum.getY() + (int) (SpectrumGeometry::plotTop + spectrum.plotHeight * 0.5f));
        return 0;
    }

    const auto bar = ControlsBar::computeLayout (l.controlsBar.getWidth(), l.controlsBar.getHeight());
    const std::pair<const char*, juce::Rectangle<int>> buttons[] = { { "ON", bar.peak }, { "MID", bar.mid }, { "SIDE", bar.side }, { "15", bar.bands[0] }, { "31", bar.bands[1] }, { "62", bar.bands[2] }, { "LOUD", bar.loud }, { "RESET", bar.reset } };

    for (const auto& [name, area] : buttons)
        if (what == name)
        {
            const auto c = area.getCentre() + l.controlsBar.getPosition();
            std::printf ("%d %d\n", c.x, c.y);
            return 0;
        }

    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;
    Args a;
    for (int i = 1; i < argc; ++i)
        a.items.add (argv[i]);

    const auto command = a.items[0];
    if (command == "match" && a.items.size() == 7)
        return match (a);
    if (command == "bars" && a.items.size() == 8)
        return bars (a);
    if (command == "where" && a.items.size() == 5)
        return where (a);

    std::fprintf (stderr, "usage: see the top of ViewProbe.cpp\n");
    return 2;
}
