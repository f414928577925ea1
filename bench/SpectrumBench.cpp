#include "ui/spectrum/SpectrumDisplay.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

// One frame of the spectrum at 2400 x 1000 with 62 bands in mid/side and the hover readout
// shown: a timer step and a full paint. Beside it, in the same run, the same frame with the
// cached background rebuilt every time, and a plain fill of the same image.
namespace
{
constexpr int width = 2400, height = 1000;

struct Frame
{
    NalvoAudioProcessor processor;
    SpectrumDisplay view { processor };
    juce::Image image { juce::Image::ARGB, width, height, true, juce::SoftwareImageType() };

    Frame()
    {
        processor.setNumBands (62);
        processor.setAnalysisMode (AnalysisMode::midSide);
        processor.prepareToPlay (48000.0, 512);
        view.setSize (width, height);
        view.setNumBands (62);
        view.setAnalysisMode (AnalysisMode::midSide);

        // Tones across the grid, louder on the left channel, so both banks show bars.
        const auto* centres = NalvoAudioProcessor::getBandFrequencies (62);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int block = 0, n = 0; block < 60; ++block)
        {
            for (int i = 0; i < 512; ++i, ++n)
            {
                float sum = 0.0f;
                for (int b = 0; b < 62; b += 3)
                    sum += 0.04f * (float) std::sin (juce::MathConstants<double>::twoPi * centres[b] * n / 48000.0);
                buffer.setSample (0, i, sum);
                buffer.setSample (1, i, 0.5f * sum);
            }
            processor.processBlock (buffer, midi);
            view.timerCallback();
        }

        view.peakHoldEnabled = true;
        view.clipping[3] = true;
        view.hoveredBand = 30;
        view.mouseX = view.bands[30].barX + 2.0f;
    }

    void paint()
    {
        juce::Graphics g (image);
        view.paint (g);
    }
};

void runFrames (benchmark::State& state, bool rebuildBackground)
{
    Frame frame;
    for (auto _ : state)
    {
        frame.view.timerCallback();
        if (rebuildBackground)
            frame.view.invalidateBackground();
        frame.paint();
        benchmark::DoNotOptimize (frame.image.getPixelAt (100, 100));
    }
}

void spectrumFrame (benchmark::State& state)
{
    runFrames (state, false);
}

void spectrumFrameRebuildingBackground (benchmark::State& state)
{
    runFrames (state, true);
}

void plainFill (benchmark::State& state)
{
    Frame frame;
    for (auto _ : state)
    {
        juce::Graphics g (frame.image);
        g.fillAll (juce::Colours::black);
        benchmark::DoNotOptimize (frame.image.getPixelAt (100, 100));
    }
}

BENCHMARK (spectrumFrame)->Unit (benchmark::kMicrosecond);
BENCHMARK (spectrumFrameRebuildingBackground)->Unit (benchmark::kMicrosecond);
BENCHMARK (plainFill)->Unit (benchmark::kMicrosecond);

// Prints the frame's time as a ratio to each reference measured in the same run.
struct RatioReporter final : benchmark::ConsoleReporter
{
    void ReportRuns (const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns (runs);
    }

    void printRatios() const
    {
        const auto frame = times.find ("spectrumFrame");
        if (frame == times.end())
            return;

        for (const auto* reference : { "spectrumFrameRebuildingBackground", "plainFill" })
            if (const auto r = times.find (reference); r != times.end() && r->second > 0.0)
                std::printf ("spectrumFrame / %s = %.3f\n", reference, frame->second / r->second);
    }

    std::map<std::string, double> times;
};
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
