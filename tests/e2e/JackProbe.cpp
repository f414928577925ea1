// A small JACK client for the end-to-end tests: it connects itself to the
// application's ports, plays a known stereo signal into its inputs, records
// what comes back from its outputs, finds the round-trip latency and reports
// whether the recording equals the signal sample for sample.
//
// usage: morvanta_jack_probe [--target NAME] [--frames N] [--max-latency N]
//                            [--timeout SECONDS] [--record FILE] [--expect identity|any]
// exit:  0 success, 1 the recording differs, 2 set-up failure or timeout

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Stereo: the probe registers play_1, play_2, rec_1 and rec_2 and expects in_1, in_2, out_1 and
// out_2 on the target.
constexpr int numChannels = 2;

struct Options
{
    // JACK client name of the application under test; its ports are looked up as NAME:in_N and
    // NAME:out_N.
    std::string target = "Morvanta";
    int frames = 48000;
    // Largest round-trip delay searched for; the recording runs this many frames past the end of
    // the signal.
    int maxLatency = 16384;
    double timeoutSeconds = 20.0;
    std::string recordFile;
    bool expectIdentity = true;
};

/** Deterministic white noise in [-0.5, 0.5), a different sequence per channel. */
std::vector<float> makeSignal (int frames, uint32_t seed)
{
    std::vector<float> signal ((size_t) frames);
    uint32_t state = seed;

    for (auto& sample : signal)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // state / 2^32 lies in [0, 1), so the sample lies in [-0.5, 0.5); for example, state
        // 2147483648 gives 0.0.
        sample = (float) ((double) state / 4294967296.0 - 0.5);
    }

    return signal;
}

struct Probe
{
    jack_client_t* client = nullptr;
    jack_port_t* playPorts[numChannels] {};
    jack_port_t* recordPorts[numChannels] {};

    std::vector<float> signal[numChannels];
    std::vector<float> recording[numChannels];

    // Hands control between the main thread and the JACK thread: main sets 1 to start, and the
    // callback sets 2 once the recording is full.
    std::atomic<int> phase { 0 }; // 0 idle, 1 playing and recording, 2 done
    size_t position = 0; // frames played and recorded since phase 1 began [audio thread]

    static int process (jack_nframes_t numFrames, void* arg)
    {
        auto& self = *static_cast<Probe*> (arg);
        // While idle or done, the callback still fills the play ports with silence, records
        // nothing and leaves position where it is.
        const bool running = self.phase.load (std::memory_order_acquire) == 1;

        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto* out = static_cast<float*> (jack_port_get_buffer (self.playPorts[ch], numFrames));
            auto* in = static_cast<const float*> (jack_port_get_buffer (self.recordPorts[ch], numFrames));
            auto& signal = self.signal[ch];
            auto& recording = self.recording[ch];

            for (jack_nframes_t i = 0; i < numFrames; ++i)
            {
                const size_t at = self.position + i;
                // Once the signal is exhausted, the probe plays silence while the recording
                // continues through the latency margin.
                out[i] = (running && at < signal.size()) ? signal[at] : 0.0f;

                if (running && at < recording.size())
                    recording[at] = in[i];
            }
        }

        if (running)
        {
            self.position += numFrames;

            // Example: 48000 frames plus a 16384 margin make 64384 recorded frames; with 256-frame
            // periods, phase 2 comes after the 252nd callback, when position reaches 64512.
            if (self.position >= self.recording[0].size())
                self.phase.store (2, std::memory_order_release);
        }

        return 0;
    }
};

bool parseOptions (int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // An option given without a value, or any unknown argument, falls to the final branch and
        // fails the parse.
        const bool hasValue = i + 1 < argc;

        if (arg == "--target" && hasValue)
            options.target = argv[++i];
        else if (arg == "--frames" && hasValue)
            options.frames = std::atoi (argv[++i]);
        else if (arg == "--max-latency" && hasValue)
            options.maxLatency = std::atoi (argv[++i]);
        else if (arg == "--timeout" && hasValue)
            options.timeoutSeconds = std::atof (argv[++i]);
        else if (arg == "--record" && hasValue)
            options.recordFile = argv[++i];
        else if (arg == "--expect" && hasValue)
            options.expectIdentity = std::string (argv[++i]) == "identity";
        else
            return false;
    }

    // A non-numeric --frames reads as 0 and fails here; more than 1024 frames keeps findLatency's
    // 512-frame window inside the signal.
    return options.frames > 1024 && options.maxLatency > 0 && options.timeoutSeconds > 0.0;
}

using Clock = std::chrono::steady_clock;

// Polls every 20 ms; the condition is tested before the deadline, so one that already holds
// succeeds even after the deadline has passed.
template <typename Condition>
bool waitFor (Condition condition, Clock::time_point deadline)
{
    while (! condition())
    {
        if (Clock::now() > deadline)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    return true;
}

std::string targetPortName (const Options& options, const char* kind, int channel)
{
    return options.target + ":" + kind + "_" + std::to_string (channel + 1);
}

bool targetPortsExist (jack_client_t* client, const Options& options)
{
    for (int ch = 0; ch < numChannels; ++ch)
        if (jack_port_by_name (client, targetPortName (options, "in", ch).c_str()) == nullptr
            || jack_port_by_name (client, targetPortName (options, "out", ch).c_str()) == nullptr)
            return false;

    return true;
}

/** Leaves the probe as the only source of the target's inputs. */
void disconnectOtherSources (jack_client_t* client, const std::string& inputPort)
{
    auto* port = jack_port_by_name (client, inputPort.c_str());

    if (const char** sources = jack_port_get_all_connections (client, port))
    {
        // Connections from the probe's own ports, whose names start with its client name and a
        // colon, are kept; every other source is removed.
        for (auto** s = sources; *s != nullptr; ++s)
            if (std::strncmp (*s, "morvanta_probe:", 15) != 0)
                jack_disconnect (client, *s, inputPort.c_str());

        jack_free (sources);
    }
}

/** True once both directions are connected; JACK refuses while the target is not yet active. */
bool connectToTarget (Probe& probe, const Options& options)
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto in = targetPortName (options, "in", ch);
        const auto out = targetPortName (options, "out", ch);
        const auto* play = jack_port_name (probe.playPorts[ch]);
        const auto* record = jack_port_name (probe.recordPorts[ch]);

        // Links already made are skipped, so waitFor can call this repeatedly; a failed
        // jack_connect returns false and the next poll tries again.
        if (! jack_port_connected_to (probe.playPorts[ch], in.c_str()) && jack_connect (probe.client, play, in.c_str()) != 0)
            return false;

        if (! jack_port_connected_to (probe.recordPorts[ch], out.c_str()) && jack_connect (probe.client, out.c_str(), record) != 0)
            return false;
    }

    return true;
}

/** The offset at which the recording starts to equal the signal exactly, or -1. */
int findLatency (const std::vector<float>& signal, const std::vector<float>& recording, int maxLatency)
{
    const size_t probeLength = 512;

    for (int latency = 0; latency <= maxLatency; ++latency)
        if (std::equal (signal.begin(), signal.begin() + (long) probeLength, recording.begin() + latency))
            return latency;

    return -1;
}

void writeRecording (const Probe& probe, const std::string& file)
{
    if (auto* f = std::fopen (file.c_str(), "wb"))
    {
        // Writes interleaved raw floats in native byte order, channel 1 then channel 2 for each
        // frame, including the frames recorded after the signal ended.
        for (size_t i = 0; i < probe.recording[0].size(); ++i)
            for (int ch = 0; ch < numChannels; ++ch)
                std::fwrite (&probe.recording[ch][i], sizeof (float), 1, f);

        std::fclose (f);
    }
}

int compare (const Probe& probe, const Options& options)
{
    int result = 0;
    // -2 marks that no channel has reported a latency yet, so the first channel cannot fail the
    // cross-channel check.
    int firstLatency = -2;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto& signal = probe.signal[ch];
        const auto& recording = probe.recording[ch];
        const int latency = findLatency (signal, recording, options.maxLatency);

        if (latency < 0)
        {
            std::printf ("channel %d: the signal never appears in the recording\n", ch + 1);
            result = 1;
            // A channel without a match fails the run but leaves firstLatency for the next channel
            // to compare against.
            continue;
        }

        size_t mismatches = 0, firstMismatch = 0;

        for (size_t i = 0; i < signal.size(); ++i)
        {
            // The post-increment compares the old count, so only the first mismatch records its
            // frame.
            if (recording[(size_t) latency + i] != signal[i] && mismatches++ == 0)
                firstMismatch = i;
        }

        std::printf ("channel %d: latency %d frames, %zu frames compared, %zu differ", ch + 1, latency, signal.size(), mismatches);

        if (mismatches > 0)
            std::printf (" (first at frame %zu: played %.9g, got %.9g)", firstMismatch, signal[firstMismatch], recording[(size_t) latency + firstMismatch]);

        std::printf ("\n");

        // Both channels must also share one latency: output that arrives with a different delay
        // per channel fails even if each channel matches.
        if (mismatches > 0 || (firstLatency >= 0 && firstLatency != latency))
            result = 1;

        firstLatency = latency;
    }

    return result;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;

    if (! parseOptions (argc, argv, options))
    {
        std::fprintf (stderr, "usage: %s [--target NAME] [--frames N>1024] [--max-latency N] [--timeout S] [--record FILE] [--expect identity|any]\n", argv[0]);
        return 2;
    }

    // One deadline covers every wait below, from finding the ports to the end of the recording.
    const auto deadline = Clock::now() + std::chrono::milliseconds ((long long) (options.timeoutSeconds * 1000.0));

    Probe probe;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        // Each channel has its own seed, so swapped or duplicated channels fail the comparison
        // instead of matching.
        probe.signal[ch] = makeSignal (options.frames, 0x9e3779b9u + (uint32_t) ch * 7919u);
        // Sized for the whole signal plus the latency margin; the callback stops recording once it
        // is full.
        probe.recording[ch].assign ((size_t) (options.frames + options.maxLatency), 0.0f);
    }

    jack_status_t status {};
    // With JackNoStartServer, the probe fails instead of starting a server when none is running.
    probe.client = jack_client_open ("morvanta_probe", JackNoStartServer, &status);

    if (probe.client == nullptr)
    {
        std::fprintf (stderr, "cannot reach the JACK server (status 0x%x)\n", (unsigned) status);
        return 2;
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto play = "play_" + std::to_string (ch + 1);
        const auto record = "rec_" + std::to_string (ch + 1);
        probe.playPorts[ch] = jack_port_register (probe.client, play.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        probe.recordPorts[ch] = jack_port_register (probe.client, record.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    }

    // Set before activation; the callback runs from activation on, producing silence until phase
    // becomes 1.
    jack_set_process_callback (probe.client, Probe::process, &probe);

    int result = 2;

    if (jack_activate (probe.client) != 0)
        std::fprintf (stderr, "cannot activate the probe\n");
    else if (! waitFor ([&]
                        { return targetPortsExist (probe.client, options); },
                        deadline))
        std::fprintf (stderr, "the ports of '%s' did not appear\n", options.target.c_str());
    else if (! waitFor ([&]
                        { return connectToTarget (probe, options); },
                        deadline))
        std::fprintf (stderr, "cannot connect to '%s'\n", options.target.c_str());
    else
    {
        // The application makes its own connections when its device opens; let the
        // graph settle, then leave the probe as the only source of its inputs.
        std::this_thread::sleep_for (std::chrono::milliseconds (300));

        for (int ch = 0; ch < numChannels; ++ch)
            disconnectOtherSources (probe.client, targetPortName (options, "in", ch));

        std::this_thread::sleep_for (std::chrono::milliseconds (100));

        std::printf ("sample rate %u Hz, period %u frames\n", jack_get_sample_rate (probe.client), jack_get_buffer_size (probe.client));
        // The release store pairs with the callback's acquire load, which then starts playing from
        // position 0.
        probe.phase.store (1, std::memory_order_release);

        if (! waitFor ([&]
                       { return probe.phase.load (std::memory_order_acquire) == 2; },
                       deadline))
            std::fprintf (stderr, "the recording did not complete in time\n");
        else
            result = options.expectIdentity ? compare (probe, options) : 0;
    }

    // The client is deactivated before the recording is written, so the callback no longer touches
    // it.
    jack_deactivate (probe.client);
    jack_client_close (probe.client);

    // Only a complete recording is written; a timed-out run leaves no file.
    if (! options.recordFile.empty() && probe.phase.load() == 2)
        writeRecording (probe, options.recordFile);

    return result;
}
