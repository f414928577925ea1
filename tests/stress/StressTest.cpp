#include <gtest/gtest.h>

#include "engine/NalvoAudioProcessor.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

// The processor shared by an audio thread and the message thread as a host
// shares it: blocks of varying sizes run while every setter, getter, state
// call and loudness reset comes in from the message thread. The audio thread
// runs on a sample budget that the message thread grants, so the checks can
// know how many snapshot steps at most happened since a given call.

namespace
{
constexpr int maxBlockSize = 4096;
constexpr int snapshotPeriod = 128;
constexpr int slowRingLength = 180;

/** Runs processBlock on its own thread within the granted sample budget. */
class AudioThread final
{
public:
    explicit AudioThread (NalvoAudioProcessor& p) : processor (p), signal (makeSignal()), thread ([this]
                                                                                                  { run(); }) {}

    ~AudioThread()
    {
        stopRequested.store (true, std::memory_order_release);
        thread.join();
    }

    /** Lets the thread process the given number of samples more. [message thread] */
    void grant (int64_t samples) { allowed.store (allowed.load (std::memory_order_relaxed) + samples, std::memory_order_release); }

    /** True once every granted sample has been processed. [message thread] */
    bool isIdle() const { return completed.load (std::memory_order_acquire) == allowed.load (std::memory_order_relaxed); }

    /** False once a block came out with a NaN or an infinity. [message thread, while idle] */
    bool outputWasFinite() const { return ! sawNonFinite.load (std::memory_order_acquire); }

private:
    static juce::AudioBuffer<float> makeSignal()
    {
        juce::AudioBuffer<float> s (2, 48000);
        juce::Random random (7);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < s.getNumSamples(); ++i)
                s.setSample (ch, i, 0.3f * std::sin (0.07f * (float) i * (float) (ch + 1)) + 0.2f * (random.nextFloat() * 2.0f - 1.0f));

        return s;
    }

    int nextBlockSize()
    {
        static constexpr int sizes[] = { 1, 37, 64, 127, 128, 500, 512, 1024, 2048, maxBlockSize };
        return random.nextInt (3) == 0 ? 1 + random.nextInt (maxBlockSize) : sizes[random.nextInt (juce::numElementsInArray (sizes))];
    }

    void run()
    {
        juce::AudioBuffer<float> storage (2, maxBlockSize);
        juce::MidiBuffer midi;
        int64_t done = 0;
        int signalPosition = 0;

        while (! stopRequested.load (std::memory_order_acquire))
        {
            const int64_t budget = allowed.load (std::memory_order_acquire) - done;

            if (budget <= 0)
            {
                std::this_thread::yield();
                continue;
            }

            const int length = (int) juce::jmin ((int64_t) nextBlockSize(), budget);
            juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), 2, 0, length);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < length; ++i)
                    block.setSample (ch, i, signal.getSample (ch, (signalPosition + i) % signal.getNumSamples()));

            signalPosition = (signalPosition + length) % signal.getNumSamples();
            processor.processBlock (block, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < length; ++i)
                    if (! std::isfinite (block.getSample (ch, i)))
                        sawNonFinite.store (true, std::memory_order_relaxed);

            done += length;
            completed.store (done, std::memory_order_release);
        }
    }

    NalvoAudioProcessor& processor;
    const juce::AudioBuffer<float> signal;
    juce::Random random { 11 };
    std::atomic<int64_t> allowed { 0 }, completed { 0 };
    std::atomic<bool> stopRequested { false }, sawNonFinite { false };
    std::thread thread;
};

/** The loudness accumulators as copied under the snapshot lock. */
struct Accumulators
{
    LoudnessAverages averages;
    LoudnessSnapshot snapshot;
};

/** Copies the accumulators while holding snapshotLock; false when the lock was busy. */
bool tryCopyAccumulators (NalvoAudioProcessor& processor, Accumulators& copy)
{
    int expected = 0;

    if (! processor.snapshotLock.compare_exchange_strong (expected, 1, std::memory_order_acquire))
        return false;

    copy.averages = processor.getLoudnessAverages();
    copy.snapshot = processor.loudnessSnapshot;
    processor.snapshotLock.store (0, std::memory_order_release);
    return true;
}

/** Counts equal the entries above -119, sums their sum, entries and position in range. */
template <typename Ring>
void expectConsistent (const Ring& ring, const char* name)
{
    float count = 0.0f;
    double sum = 0.0;

    for (int i = 0; i < Ring::length; ++i)
    {
        const float entry = ring.getEntries()[i];
        EXPECT_GE (entry, -120.0f) << name << " entry " << i;
        EXPECT_LE (entry, 6.0f) << name << " entry " << i;

        if (entry > -119.0f)
        {
            count += 1.0f;
            sum += entry;
        }
    }

    EXPECT_EQ (ring.getCount(), count) << name;
    EXPECT_NEAR (ring.getSum(), sum, 0.01 * juce::jmax (1.0f, count)) << name;
    EXPECT_GE (ring.getPosition(), 0) << name;
    EXPECT_LT (ring.getPosition(), Ring::length) << name;
}

void expectInLevelRange (float value, const char* name)
{
    EXPECT_GE (value, -120.0f) << name;
    EXPECT_LE (value, 6.0f) << name;
}

void expectConsistent (const Accumulators& copy)
{
    expectConsistent (copy.averages.getFastRing(), "fast ring");
    expectConsistent (copy.averages.getSlowRing(), "slow ring");
    expectInLevelRange (copy.averages.getIntegrated(), "integrated");
    expectInLevelRange (copy.snapshot.momentary, "momentary");
    expectInLevelRange (copy.snapshot.shortTerm, "short-term");
    expectInLevelRange (copy.snapshot.integrated, "integrated reading");
}

juce::MemoryBlock stateBlob (const juce::String& xmlText)
{
    juce::MemoryBlock blob;

    if (auto xml = juce::parseXML (xmlText))
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);

    return blob;
}

/** The message thread's side: one random call into the processor per step. */
class MessageThreadCalls final
{
public:
    explicit MessageThreadCalls (NalvoAudioProcessor& p) : processor (p) {}

    enum Allowed
    {
        everything,
        /** No call that takes snapshotLock: the audio thread then skips no snapshot step. */
        nothingThatLocks
    };

    void callOne (Allowed allowed)
    {
        const int choice = random.nextInt (allowed == everything ? 10 : 6);

        switch (choice)
        {
            case 0:
                processor.setNumBands (bandRequests[random.nextInt (juce::numElementsInArray (bandRequests))]);
                break;
            case 1:
                processor.setAnalysisMode (random.nextInt ({ -1, 8 }));
                break;
            case 2:
                processor.setSoloBand (random.nextInt ({ -2, 64 }));
                break;
            case 3:
                checkLevelSnapshot();
                break;
            case 4:
                checkBandLevels();
                break;
            case 5:
                checkSavedState();
                break;
            case 6:
                restoreState();
                break;
            case 7:
            {
                Accumulators copy;

                if (tryCopyAccumulators (processor, copy))
                    expectConsistent (copy);

                break;
            }
            default:
                if (allowed == everything)
                    processor.resetLoudness();
                else
                    checkLoudnessSnapshot();
        }
    }

private:
    void checkLevelSnapshot()
    {
        LevelSnapshot s;

        if (processor.tryGetLevelSnapshot (s))
            for (float value : { s.peakL, s.peakR, s.rmsL, s.rmsR, s.holdL, s.holdR })
                expectInLevelRange (value, "level snapshot");
    }

    void checkLoudnessSnapshot()
    {
        LoudnessSnapshot s;

        if (processor.tryGetLoudnessSnapshot (s))
            for (float value : { s.momentary, s.shortTerm, s.integrated })
                expectInLevelRange (value, "loudness snapshot");
    }

    void checkBandLevels()
    {
        float levels[62];
        std::fill (std::begin (levels), std::end (levels), -120.0f);
        EXPECT_TRUE (random.nextBool() ? processor.getMainBandLevels (levels, 62) : processor.getSideBandLevels (levels, 62));

        for (float level : levels)
            expectInLevelRange (level, "band level");
    }

    void checkSavedState()
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (xml->hasTagName ("MorvantaState"));
        const int bands = xml->getIntAttribute ("numBands");
        EXPECT_TRUE (bands == 15 || bands == 31 || bands == 62) << bands;
    }

    void restoreState()
    {
        const auto& blob = stateBlobs[random.nextInt (juce::numElementsInArray (stateBlobs))];
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
    }

    static constexpr int bandRequests[] = { 15, 31, 62, 40, 0, -3 };

    const juce::MemoryBlock stateBlobs[5] = {
        stateBlob (R"(<MorvantaState editorW="900" editorH="400" numBands="62" analysisMode="3"/>)"),
        stateBlob (R"(<MorvantaState editorW="820" editorH="380" numBands="15" analysisMode="2"/>)"),
        stateBlob (R"(<MORVANTASTATE numBands="40" analysisMode="9"/>)"),
        stateBlob (R"(<OtherState numBands="62"/>)"),
        juce::MemoryBlock ("not a state", 11),
    };

    NalvoAudioProcessor& processor;
    juce::Random random { 5 };
};

using Clock = std::chrono::steady_clock;

/** Runs the calls until the audio thread has used its budget; fails rather than hang. */
void callUntilIdle (AudioThread& audio, MessageThreadCalls* calls, MessageThreadCalls::Allowed allowed)
{
    const auto deadline = Clock::now() + std::chrono::minutes (5);

    while (! audio.isIdle())
    {
        ASSERT_TRUE (Clock::now() < deadline) << "the audio thread stopped processing";

        if (calls != nullptr)
            calls->callOne (allowed);
        else
            std::this_thread::yield();
    }
}

Accumulators copyWhileIdle (NalvoAudioProcessor& processor)
{
    Accumulators copy;
    EXPECT_TRUE (tryCopyAccumulators (processor, copy)) << "snapshotLock held while no block runs";
    return copy;
}

/** Spins until the audio thread is inside a snapshot step (or has used its budget). */
void waitForSnapshotStep (NalvoAudioProcessor& processor, AudioThread& audio)
{
    while (processor.snapshotLock.load (std::memory_order_relaxed) == 0 && ! audio.isIdle())
    {
    }
}

TEST (Stress, SharedProcessorKeepsItsInvariantsAndLosesNoReset)
{
    static constexpr double rates[] = { 44100.0, 48000.0, 96000.0 };
    constexpr int rounds = 100;
    constexpr int resetBudget = 32 * snapshotPeriod;

    NalvoAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    AudioThread audio (processor);
    MessageThreadCalls calls (processor);
    juce::Random random (3);

    for (int round = 0; round < rounds && ! ::testing::Test::HasFailure(); ++round)
    {
        // Everything at once, resets included.
        audio.grant (20000 + random.nextInt (40000));
        callUntilIdle (audio, &calls, MessageThreadCalls::everything);

        // Long enough, with no reset and no step skipped, to fill the slow ring with loud readings.
        audio.grant (slowRingLength * snapshotPeriod + 4 * maxBlockSize);
        callUntilIdle (audio, &calls, MessageThreadCalls::nothingThatLocks);

        const auto filled = copyWhileIdle (processor);
        expectConsistent (filled);
        EXPECT_EQ (filled.averages.getSlowRing().getCount(), (float) slowRingLength) << "round " << round;

        // Resets timed to meet a snapshot step in progress must still clear the rings.
        for (int attempt = 0; attempt < 6; ++attempt)
        {
            audio.grant (2 * resetBudget);
            callUntilIdle (audio, nullptr, MessageThreadCalls::nothingThatLocks);

            audio.grant (resetBudget);
            waitForSnapshotStep (processor, audio);
            processor.resetLoudness();
            callUntilIdle (audio, nullptr, MessageThreadCalls::nothingThatLocks);

            // A reset that met a step is carried out by the next one; if the message thread
            // was preempted before leaving its request, that step may lie past the budget.
            audio.grant (snapshotPeriod);
            callUntilIdle (audio, nullptr, MessageThreadCalls::nothingThatLocks);

            const auto afterReset = copyWhileIdle (processor);
            expectConsistent (afterReset);
            EXPECT_LE (afterReset.averages.getSlowRing().getCount(), (float) ((resetBudget + snapshotPeriod) / snapshotPeriod + 1)) << "reset lost in round " << round;
        }

        // The device restarts now and then, at another rate.
        if (round % 8 == 7)
            processor.prepareToPlay (rates[random.nextInt (3)], 256 << random.nextInt (4));
    }

    EXPECT_TRUE (audio.outputWasFinite());
}
} // namespace
