/*
 * Builds and lays out the eight-column controls strip. The constructor fills the boxes from the
 * header's tables, sets the starting selections and attaches an action to every button, box and
 * the fader. It also pushes the starting release time straight to the spectrum view and the meter.
 * resized takes every rectangle from the static computeLayout, so the geometry can be worked out
 * without a component. refreshFromProcessor copies the processor's band count and analysis mode
 * back onto the switches without running their callbacks.
 */
#include "ui/controls/ControlsBar.h"

#include "engine/NalvoAudioProcessor.h"
#include "ui/shared/Palette.h"
#include "ui/spectrum/SpectrumDisplay.h"
#include "ui/shared/TextStyle.h"
#include "ui/meter/VuMeter.h"

ControlsBar::ControlsBar (SpectrumDisplay& spectrumView, NalvoAudioProcessor& audioProcessor, VuMeter& meter, TitleBar& title)
    : spectrum (&spectrumView), processor (&audioProcessor), vuMeter (&meter), titleBar (&title)
{
    // The bar's own look-and-feel member is applied here and detached again in the destructor.
    setLookAndFeel (&lookAndFeel);

    peakButton.setClickingTogglesState (true);
    peakButton.setToggleState (true, juce::dontSendNotification);
    peakButton.onClick = [this]
    { peakAction(); };
    addAndMakeVisible (peakButton);

    // Item ids are index + 1 because a ComboBox uses id 0 for no selection.
    for (int i = 0; i < (int) std::size (HoldTimes); ++i)
        holdTimeBox.addItem (holdTimeTexts[i], i + 1);
    // Id 3 is the third entry of HoldTimes, 2 s.
    holdTimeBox.setSelectedId (3, juce::dontSendNotification);
    holdTimeBox.onChange = [this]
    { holdAction(); };
    addAndMakeVisible (holdTimeBox);

    releaseFader.minValue = 0.1;
    releaseFader.maxValue = 5.0;
    releaseFader.interval = 0.05;
    // The release starts at 0.8 s and is given to the view and the meter directly, matching the
    // label text below, because onValueChange is only attached afterwards.
    releaseFader.setValue (0.8, false);
    spectrum->setReleaseTime (0.8f);
    vuMeter->setReleaseTime (0.8f);
    releaseFader.onValueChange = [this]
    { releaseAction(); };
    addAndMakeVisible (releaseFader);

    releaseValueLabel.setText ("0.80 s", juce::dontSendNotification);
    releaseValueLabel.setColour (juce::Label::textColourId, Palette::accent);
    releaseValueLabel.setFont (makeFont (12.0f));
    addAndMakeVisible (releaseValueLabel);

    for (int i = 0; i < (int) std::size (RangesDb); ++i)
        rangeBox.addItem (rangeTexts[i], i + 1);
    // Id 3 is RangesDb[2], 50 dB.
    rangeBox.setSelectedId (3, juce::dontSendNotification);
    rangeBox.onChange = [this]
    { rangeAction(); };
    addAndMakeVisible (rangeBox);

    midButton.setClickingTogglesState (true);
    sideButton.setClickingTogglesState (true);
    // One stored callable serves both buttons, so either click runs the same midSideAction.
    onMidSideClick = [this]
    { midSideAction(); };
    midButton.onClick = onMidSideClick;
    sideButton.onClick = onMidSideClick;
    addAndMakeVisible (midButton);
    addAndMakeVisible (sideButton);

    bands15Button.setClickingTogglesState (true);
    bands31Button.setClickingTogglesState (true);
    bands62Button.setClickingTogglesState (true);
    // Only 31 starts on; the three are separate toggles with no radio group here.
    bands31Button.setToggleState (true, juce::dontSendNotification);
    bands15Button.onClick = [this]
    { setBands (15); };
    bands31Button.onClick = [this]
    { setBands (31); };
    bands62Button.onClick = [this]
    { setBands (62); };
    addAndMakeVisible (bands15Button);
    addAndMakeVisible (bands31Button);
    addAndMakeVisible (bands62Button);

    loudButton.setClickingTogglesState (true);
    loudButton.onClick = [this]
    { loudAction(); };
    addAndMakeVisible (loudButton);

    resetButton.onClick = [this]
    { resetAction(); };
    addAndMakeVisible (resetButton);

    for (int i = 0; i < (int) std::size (NormTargets); ++i)
        normTargetBox.addItem (NormTargets[i].name, i + 1);
    // Id 1 is the first NormTargets entry, -14 LUFS, the same as the meter's starting targetLufs.
    normTargetBox.setSelectedId (1, juce::dontSendNotification);
    normTargetBox.onChange = [this]
    { normTargetAction(); };
    addAndMakeVisible (normTargetBox);

    setupLabel (peakLabel, "PEAK");
    setupLabel (releaseLabel, "RELEASE");
    setupLabel (rangeLabel, "RANGE");
    setupLabel (midSideLabel, "MID / SIDE");
    setupLabel (bandsLabel, "BANDS");
    setupLabel (vuLabel, "VU / LOUD");
    setupLabel (normTargetLabel, "NORM TARGET");
}

ControlsBar::~ControlsBar()
{
    // Detaching before lookAndFeel is destroyed keeps the component from pointing at a dead
    // object.
    setLookAndFeel (nullptr);
}

void ControlsBar::setupLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, Palette::label);
    label.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (label);
}

ControlsBar::Layout ControlsBar::computeLayout (int w, int h) noexcept
{
    Layout l;

    // Below 80 x 10 the layout stays invalid and resized moves nothing.
    if (w < 80 || h < 10)
        return l;

    l.valid = true;
    // Example for an 800 x 50 bar: m 5, lh 13, ch 26, col 100, u 90, top 5, r 18, so captions sit
    // at y 5 and controls at y 18, each inset m on both sides.
    const int m = juce::jmax (w / 144, 2);
    const int lh = juce::jmax (26 * h / 100, 8);
    const int ch = juce::jmax (52 * h / 100, 12);
    const int col = w / 8;
    const int u = col - 2 * m;
    const int top = (h - ch - lh) / 2;
    const int r = top + lh;

    // For lh 13 and ch 26: captions 10.14 px, value text capped at 13 px.
    l.captionFontHeight = juce::jlimit (7.0f, 12.0f, (float) lh * 0.78f);
    l.valueFontHeight = juce::jlimit (7.0f, 13.0f, (float) ch * 0.52f);

    for (int i = 0; i < 8; ++i)
        if (i != 6)
            l.captions[i] = { i * col + m, top, u, lh };

    // The peak button is about 35% of u less 1 px, at least 16; u 90 gives 30, leaving 57 px for
    // the hold box after a 3 px gap.
    const int a = juce::jmax ((35 * u - 105) / 100, 16);
    l.peak = { m, r, a, ch };
    // For w 200, u is 21 and a is 16, leaving 2 px, so the hold box is not placed.
    l.holdTimeFits = u - a - 3 > 6;
    l.holdTime = { m + a + 3, r, u - a - 3, ch };

    // The value label takes about 35% of u (at least 26) at the right; u 90 gives f 31 and a 56 px
    // fader.
    const int f = juce::jmax (35 * u / 100, 26);
    l.fader = { col + m, r, u - f - 3, ch };
    l.releaseValue = { col + m + u - f, r, f, ch };

    l.range = { 2 * col + m, r, u, ch };

    // Two halves with a 3 px gap; u 90 gives q 43, SIDE starting 46 px in.
    const int q = (u - 3) / 2;
    l.mid = { 3 * col + m, r, q, ch };
    l.side = { 3 * col + m + q + 3, r, q, ch };

    // u 90 gives 28 px buttons spaced 30 px apart.
    const int x = (u - 4) / 3;
    for (int i = 0; i < 3; ++i)
        l.bands[i] = { 4 * col + m + i * (x + 2), r, x, ch };

    l.loud = { 5 * col + m, r, u, ch };

    // RESET is 60% of the whole column and centred vertically, not on the control row: col 100
    // gives 60 px at x 620, y 12.
    const int resetWidth = juce::jmax (60 * col / 100, 20);
    l.reset = { 6 * col + (col - resetWidth) / 2, (h - ch) / 2, resetWidth, ch };

    l.normTarget = { 7 * col + m, r, u, ch };
    return l;
}

float ControlsBar::separatorX (int index, int width) noexcept
{
    return (float) (index * width / 8);
}

void ControlsBar::resized()
{
    const auto l = computeLayout (getWidth(), getHeight());

    if (! l.valid)
        return;

    const auto captionFont = makeFont (l.captionFontHeight);
    // Order matches Layout::captions; the null skips column 6.
    juce::Label* captions[] = { &peakLabel, &releaseLabel, &rangeLabel, &midSideLabel, &bandsLabel, &vuLabel, nullptr, &normTargetLabel };

    for (int i = 0; i < 8; ++i)
    {
        if (captions[i] == nullptr)
            continue;

        // An unchanged caption height leaves the fonts alone.
        if (captions[i]->getFont() != captionFont)
            captions[i]->setFont (captionFont);

        captions[i]->setBounds (l.captions[i]);
    }

    peakButton.setBounds (l.peak);

    if (l.holdTimeFits)
        holdTimeBox.setBounds (l.holdTime);

    releaseFader.setBounds (l.fader);
    releaseValueLabel.setBounds (l.releaseValue);
    rangeBox.setBounds (l.range);
    midButton.setBounds (l.mid);
    sideButton.setBounds (l.side);
    bands15Button.setBounds (l.bands[0]);
    bands31Button.setBounds (l.bands[1]);
    bands62Button.setBounds (l.bands[2]);
    loudButton.setBounds (l.loud);
    resetButton.setBounds (l.reset);
    normTargetBox.setBounds (l.normTarget);

    releaseValueLabel.setFont (makeFont (l.valueFontHeight));
}

void ControlsBar::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();

    g.fillAll (Palette::panel);
    g.setColour (Palette::outline);
    g.drawLine (0.0f, 0.5f, (float) w, 0.5f, 1.0f);

    for (int i = 1; i <= 7; ++i)
    {
        const float x = separatorX (i, w);
        g.drawLine (x, 3.0f, x, (float) h - 3.0f, 0.8f);
    }
}

void ControlsBar::refreshFromProcessor()
{
    // A count other than 15, 31 or 62 leaves all three buttons off.
    const int n = processor->numBands.load();
    bands15Button.setToggleState (n == 15, juce::dontSendNotification);
    bands31Button.setToggleState (n == 31, juce::dontSendNotification);
    bands62Button.setToggleState (n == 62, juce::dontSendNotification);

    const int mode = processor->analysisMode.load();
    // Mode 3 lights both, 1 only MID, 2 only SIDE; any other value clears both.
    midButton.setToggleState (mode == 1 || mode == 3, juce::dontSendNotification);
    sideButton.setToggleState (mode == 2 || mode == 3, juce::dontSendNotification);
}
