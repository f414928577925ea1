/*
 * Measures the CPU time per second of audio of the full processor and of the decimated reference
 * over twelve configurations of band count, mode and solo band. Both get the same generated stereo
 * second through runOneSecond in 512-sample blocks. The reporter keys each run's adjusted CPU time
 * by its argument part, and Finalize prints matching pairs with their ratio.
 */
#include "DecimatedAnalyser.h"

#include "engine/NalvoAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int blocksPerSecond = 94; // 48128 samples: one second of audio and a little more

/** Noise and two sines, different on the two channels, in blocks of 512. */
juce::AudioBuffer<float> makeSignal()
{
    juce::AudioBuffer<float> signal (2, blockSize * blocksPerSecond);
    // A fixed seed gives every benchmark the same signal.
    juce::Random random (42);

    for (int i = 0; i < signal.getNumSamples(); ++i)
    {
        const auto t = (double) i / sampleRate;
        // The same noise value goes to both channels; only the sines differ, 440 Hz left and 3150
        // Hz right.
        const float noise = 0.2f * (random.nextFloat() - 0.5f);
        signal.setSample (0, i, noise + 0.4f * (float) std::sin (2.0 * M_PI * 440.0 * t));
        signal.setSample (1, i, noise + 0.3f * (float) std::sin (2.0 * M_PI * 3150.0 * t));
    }

    return signal;
}

template <typename Process>
void runOneSecond (benchmark::State& state, Process&& process)
{
    const auto signal = makeSignal();
    juce::AudioBuffer<float> block (2, blockSize);

    for (auto _ : state)
    {
        for (int b = 0; b < blocksPerSecond; ++b)
        {
            // The block is refilled before each call because processing may write into it, as the
            // reference's solo filter does.
            block.copyFrom (0, 0, signal, 0, b * blockSize, blockSize);
            block.copyFrom (1, 0, signal, 1, b * blockSize, blockSize);
            process (block);
        }
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    // Items are samples: 48128 per iteration.
    state.SetItemsProcessed (state.iterations() * blockSize * blocksPerSecond);
}

// Arguments: band count, analysis mode, soloed band (-1 for none).
void Processor (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    NalvoAudioProcessor processor;
    processor.setNumBands ((int) state.range (0));
    processor.setAnalysisMode ((int) state.range (1));
    processor.prepareToPlay (sampleRate, blockSize);
    processor.setSoloBand ((int) state.range (2));
    juce::MidiBuffer midi;
    runOneSecond (state, [&] (juce::AudioBuffer<float>& block)
                  { processor.processBlock (block, midi); });
}

void DecimatedReference (benchmark::State& state)
{
    DecimatedAnalyser reference;
    reference.prepare (sampleRate, (int) state.range (0), (int) state.range (1), (int) state.range (2));
    runOneSecond (state, [&] (juce::AudioBuffer<float>& block)
                  {
        // Flush-to-zero is set for each block and the previous mode is restored when the lambda
        // returns.
        juce::ScopedNoDenormals noDenormals;
        reference.processBlock (block); });
}

void configurations (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "bands", "mode", "solo" })->Unit (benchmark::kMillisecond);
    // Three band counts, two modes and solo off or on band 7 give 12 argument sets per benchmark.
    for (int bands : { 15, 31, 62 })
        for (int mode : { (int) normal, (int) midSide })
            for (int solo : { -1, 7 })
                b->Args ({ bands, mode, solo });
}

BENCHMARK (Processor)->Apply (configurations);
BENCHMARK (DecimatedReference)->Apply (configurations);

/** Prints the usual table, then each configuration's cost beside the reference's. */
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
        {
            const auto name = run.benchmark_name();
            // Standard deviation and coefficient-of-variation aggregates stay out of the ratio
            // table.
            if (run.aggregate_name == "stddev" || run.aggregate_name == "cv")
                continue;
            // The key is the name from its first '/', the argument list, so a Processor run and a
            // DecimatedReference run with the same arguments share it; names starting with
            // Processor go to processorTimes.
            const auto slash = name.find ('/');
            (name.rfind ("Processor", 0) == 0 ? processorTimes : referenceTimes)[name.substr (slash)] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf ("\nCPU time per second of audio at 48 kHz, 512-sample blocks (ms), every-sample banks vs the decimated reference\n");
        std::printf ("%-32s %12s %12s %8s\n", "configuration", "processor", "reference", "ratio");
        // Only configurations measured by both benchmarks are printed; a ratio above 1 means the
        // processor costs more than the reference.
        for (const auto& [config, time] : processorTimes)
            if (referenceTimes.count (config) != 0)
                std::printf ("%-32s %12.3f %12.3f %8.3f\n", config.c_str(), time, referenceTimes[config], time / referenceTimes[config]);
    }

private:
    std::map<std::string, double> processorTimes, referenceTimes;
};
} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    // An unrecognised argument ends the program with status 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
