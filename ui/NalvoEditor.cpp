/*
 * Builds the analyser's window: the constructor creates the views, opens at the size stored in the
 * processor and starts a 16 ms tick. Each tick re-reads the band count and analysis mode when they
 * differ from the spectrum view, passes the clip flag to the title bar, updates the meter and
 * eases two reveal fractions toward their folded or shown targets. Layout depends only on the size
 * and those two fractions, so resized and the tick both go through layoutChildren. resized also
 * writes the size back to the processor.
 */
#include "ui/NalvoEditor.h"

#include "ui/shared/Palette.h"

juce::AudioProcessorEditor* NalvoAudioProcessor::createEditor()
{
    return new NalvoEditor (*this);
}

NalvoEditor::NalvoEditor (NalvoAudioProcessor& audioProcessor)
    : juce::AudioProcessorEditor (audioProcessor), processorRef (audioProcessor)
{
    setLookAndFeel (&lookAndFeel);

    addAndMakeVisible (titleBar);
    addAndMakeVisible (spectrum);
    addAndMakeVisible (vuMeter);
    addAndMakeVisible (controlsBar);
    addAndMakeVisible (collapseHandle);
    addChildComponent (aboutOverlay);

    // Starts folded, matching controlsCollapsed and controlsReveal's initial 0; the handle's own
    // default is unfolded.
    collapseHandle.collapsed = true;
    collapseHandle.repaint();

    collapseHandle.onClick = [this]
    {
        controlsCollapsed = ! controlsCollapsed;
        collapseHandle.collapsed = controlsCollapsed;
        collapseHandle.repaint();
    };
    vuMeter.onClick = [this]
    {
        vuCollapsed = ! vuCollapsed;
        vuMeter.collapsed = vuCollapsed;
        vuMeter.repaint();
    };

    // A stored size outside the limits is clamped, and setSize then calls resized, which writes
    // the clamped size back to the processor.
    const auto size = clampSize (processorRef.editorW, processorRef.editorH);
    setSize (size.x, size.y);

    takeBandsAndMode();

    setResizable (true, true);
    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);

    // The resize corner keeps itself on top; the shown overlay must still cover it.
    aboutOverlay.setAlwaysOnTop (true);
    // The same tick drives the fold animations, one easing step each.
    startTimer (16);
}

NalvoEditor::~NalvoEditor()
{
    stopTimer();
    // The look-and-feel is a member destroyed with the editor, so it is detached first.
    setLookAndFeel (nullptr);
}

juce::Point<int> NalvoEditor::clampSize (int width, int height) noexcept
{
    return { juce::jlimit (minWidth, maxWidth, width), juce::jlimit (minHeight, maxHeight, height) };
}

int NalvoEditor::cornerArm (int width) noexcept
{
    // For example, width 480 gives 8 px, 2400 gives 40 limited to 10, and 250 gives 4 raised to 5.
    return juce::jlimit (5, 10, width / 60);
}

void NalvoEditor::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const auto arm = (float) cornerArm (w);

    g.fillAll (Palette::background);
    g.setColour (Palette::accent.withAlpha (0.5f));

    // Draws two arms from a corner pixel; the signs of dx and dy point them inward, e.g. (w - 1,
    // 0) with dx -1 runs left.
    const auto mark = [&g, arm] (int x, int y, float dx, float dy)
    {
        const auto fx = (float) x, fy = (float) y;
        g.drawLine (fx, fy, fx + dx * arm, fy, 1.0f);
        g.drawLine (fx, fy, fx, fy + dy * arm, 1.0f);
    };

    mark (0, 0, 1.0f, 1.0f);
    mark (w - 1, 0, -1.0f, 1.0f);
    mark (0, h - 1, 1.0f, -1.0f);
    mark (w - 1, h - 1, -1.0f, -1.0f);
}

void NalvoEditor::resized()
{
    processorRef.editorW = getWidth();
    processorRef.editorH = getHeight();
    layoutChildren();
}

NalvoEditor::Layout NalvoEditor::computeLayout (int w, int h, float controlsReveal, float vuReveal) noexcept
{
    // For 800 x 400 px: vuFull 120, ctrlFull 52, title 32.
    const int vuFull = juce::jlimit (90, 180, w * 15 / 100);
    const int ctrlFull = juce::jlimit (44, 62, h * 13 / 100);
    const int title = juce::jlimit (22, 34, h * 8 / 100);
    // At vuReveal 0 the meter keeps a 14 px strip, so its click can unfold it; at 1 it is vuFull.
    const int vu = juce::roundToInt ((float) (vuFull - 14) * vuReveal + 14.0f);
    const int ctrl = juce::roundToInt ((float) ctrlFull * controlsReveal);
    // 12 px at the bottom belong to the collapse handle; with controls folded (ctrl 0) and h 400,
    // y is 388.
    const int y = h - 12 - ctrl;
    // Kept at least 40 px even when that overlaps the controls on a short editor.
    const int plotH = juce::jmax (y - title, 40);

    Layout l;
    l.titleBar = { 0, 0, w, title };
    l.spectrum = { 0, title, w - vu, plotH };
    l.vuMeter = { w - vu, title, vu, plotH };
    l.controlsBar = { 0, y, w, ctrl };
    l.collapseHandle = { 0, h - 12, w, 12 };
    l.aboutOverlay = { 0, 0, w, h };
    // Hidden below 5 px so a nearly folded bar does not draw squashed.
    l.controlsVisible = ctrl > 4;
    return l;
}

void NalvoEditor::layoutChildren()
{
    const auto l = computeLayout (getWidth(), getHeight(), controlsReveal, vuReveal);
    titleBar.setBounds (l.titleBar);
    spectrum.setBounds (l.spectrum);
    vuMeter.setBounds (l.vuMeter);
    controlsBar.setBounds (l.controlsBar);
    collapseHandle.setBounds (l.collapseHandle);
    aboutOverlay.setBounds (l.aboutOverlay);
    controlsBar.setVisible (l.controlsVisible);
}

bool NalvoEditor::stepReveal (float& reveal, bool collapsed) noexcept
{
    const float target = collapsed ? 0.0f : 1.0f;
    const float d = target - reveal;

    // Each step covers 8% of the remaining distance, e.g. 0, 0.08, 0.1536; once within 0.002 it
    // snaps to the target so the animation ends and layout stops.
    if (std::abs (d) > 0.002f)
    {
        reveal = reveal + d * 0.08f;
        return true;
    }

    if (reveal != target)
    {
        reveal = target;
        return true;
    }

    return false;
}

void NalvoEditor::takeBandsAndMode()
{
    controlsBar.refreshFromProcessor();
    spectrum.setNumBands (processorRef.numBands.load());
    spectrum.setAnalysisMode (processorRef.analysisMode.load());
}

// Lets the tick notice a processor state changed while the editor is open.
bool NalvoEditor::processorDiffersFromView() const
{
    return spectrum.numBands != processorRef.numBands.load()
           || spectrum.analysisMode != processorRef.analysisMode.load();
}

void NalvoEditor::timerCallback()
{
    // A state restored while the editor is open is followed on the next tick, as on the first.
    if (! firstTickDone || processorDiffersFromView())
    {
        firstTickDone = true;
        takeBandsAndMode();
    }

    // The clip indicator follows the spectrum view's anyClip every tick.
    titleBar.setActive (spectrum.anyClip);
    vuMeter.updateFromProcessor();

    const bool controlsMoved = stepReveal (controlsReveal, controlsCollapsed);
    const bool vuMoved = stepReveal (vuReveal, vuCollapsed);

    // Layout is redone only while an animation is moving.
    if (controlsMoved || vuMoved)
        layoutChildren();
}
