// A JACK client for the end-to-end tests that plays a steady mix of sines into the
// application's inputs and, on request, measures the level of each of those sines in
// the application's output.
//
// usage: morvanta_tone_probe [--target NAME] [--timeout SECONDS] --tone HZ:AMPLITUDE...
// It prints "ready" once it plays into the target, then reads commands from stdin:
//   measure FRAMES   records FRAMES new output frames of channel 1 and prints one line
//                    "levels HZ DB HZ DB ..." (amplitude of each tone, dBFS)
//   quit             (or end of input) disconnects and exits
// exit: 0 after quit, 2 on a set-up failure or timeout

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Phases are kept in [0, twoPi) by the fmod in process.
constexpr double twoPi = 6.283185307179586;

struct Tone
{
    // The amplitude is linear full scale, and the tones are summed as they are. Tones of 0.5 and
    // 0.3 can peak at 0.8 together.
    double hz, amplitude;
};

// The main thread and the JACK audio thread share this object. The audio thread reads tones,
// phases, rate and capture. The only state the two threads hand back and forth is the
// wanted/filled pair.
struct Player
{
    jack_client_t* client = nullptr;
    jack_port_t* play[2] {};
    jack_port_t* record = nullptr;
    std::vector<Tone> tones;
    std::vector<double> phases; // radians [audio thread]
    double rate = 48000.0;

    std::vector<float> capture;
    // The main thread writes 0 to filled and then stores wanted with release. The audio thread's
    // acquire load of wanted therefore sees the reset filled. Main keeps wanted no larger than
    // capture.size().
    std::atomic<size_t> wanted { 0 }; // frames still to capture; set by the main thread
    std::atomic<size_t> filled { 0 }; // frames captured so far; written by the audio thread while wanted > 0

    // Runs once per JACK period. It writes the summed sines to both play ports, then appends the
    // input from rec_1 to capture until filled reaches wanted. When wanted is 0, nothing is
    // recorded. Returning 0 keeps the client running.
    static int process (jack_nframes_t n, void* arg)
    {
        auto& self = *static_cast<Player*> (arg);
        auto* left = static_cast<float*> (jack_port_get_buffer (self.play[0], n));
        auto* right = static_cast<float*> (jack_port_get_buffer (self.play[1], n));
        const auto* in = static_cast<const float*> (jack_port_get_buffer (self.record, n));

        for (jack_nframes_t i = 0; i < n; ++i)
        {
            double s = 0.0;
            for (size_t t = 0; t < self.tones.size(); ++t)
            {
                s += self.tones[t].amplitude * std::sin (self.phases[t]);
                // The phase step is twoPi * hz / rate. For 1000 Hz at 48000 that is about 0.1309
                // radians per frame. Wrapping with fmod keeps the argument to sin small over long
                // runs.
                self.phases[t] = std::fmod (self.phases[t] + twoPi * self.tones[t].hz / self.rate, twoPi);
            }
            // Both inputs of the target get the same mono signal.
            left[i] = right[i] = (float) s;
        }

        const size_t wanted = self.wanted.load (std::memory_order_acquire);
        size_t filled = self.filled.load (std::memory_order_relaxed);
        for (jack_nframes_t i = 0; i < n && filled < wanted; ++i)
            self.capture[filled++] = in[i];
        // The release store publishes the captured samples to the main thread's acquire load of
        // filled.
        self.filled.store (filled, std::memory_order_release);

        return 0;
    }
};

// Amplitude of a sine at hz in a Hann-windowed recording, dBFS.
double levelDb (const std::vector<float>& x, double hz, double rate)
{
    // Correlates x with a complex sine at exactly hz, so hz need not fall on an FFT bin. The Hann
    // weights cut leakage from the other tones. n must be at least 2, or n - 1 is zero; main only
    // passes 1024 frames or more.
    double re = 0.0, im = 0.0, windowSum = 0.0;
    const auto n = x.size();
    for (size_t i = 0; i < n; ++i)
    {
        const double w = 0.5 - 0.5 * std::cos (twoPi * (double) i / (double) (n - 1));
        const double a = twoPi * hz * (double) i / rate;
        re += w * x[i] * std::cos (a);
        im -= w * x[i] * std::sin (a);
        windowSum += w;
    }
    // Dividing by the window sum undoes the window's gain. The factor 2 restores the half of a
    // real sine's energy that sits at the negative frequency. A sine of amplitude 0.5 gives about
    // -6.02 dBFS.
    const double amplitude = 2.0 * std::sqrt (re * re + im * im) / windowSum;
    // The 1e-9 floor turns silence into -180 dB instead of log10(0).
    return 20.0 * std::log10 (std::max (amplitude, 1.0e-9));
}

// Wires play_1 to target:in_1, play_2 to target:in_2, and target:out_1 to rec_1, skipping links
// that already exist. It returns false as soon as one link fails, so main can call it again until
// the target's ports appear.
bool connect (Player& p, const std::string& target)
{
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto in = target + ":in_" + std::to_string (ch + 1);
        if (! jack_port_connected_to (p.play[ch], in.c_str()) && jack_connect (p.client, jack_port_name (p.play[ch]), in.c_str()) != 0)
            return false;
    }
    const auto out = target + ":out_1";
    return jack_port_connected_to (p.record, out.c_str()) || jack_connect (p.client, out.c_str(), jack_port_name (p.record)) == 0;
}

// Drops every source on the target's inputs whose port name lacks this client's "morvanta_tone:"
// prefix (14 characters). The measured output then comes from the probe's tones alone.
void disconnectOthers (Player& p, const std::string& target)
{
    for (int ch = 0; ch < 2; ++ch)
    {
        const auto in = target + ":in_" + std::to_string (ch + 1);
        if (const char** sources = jack_port_get_all_connections (p.client, jack_port_by_name (p.client, in.c_str())))
        {
            for (auto** s = sources; *s != nullptr; ++s)
                if (std::strncmp (*s, "morvanta_tone:", 14) != 0)
                    jack_disconnect (p.client, *s, in.c_str());
            jack_free (sources);
        }
    }
}
} // namespace

int main (int argc, char** argv)
{
    std::string target = "Morvanta";
    double timeout = 20.0;
    Player p;

    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--target")
            target = value;
        else if (arg == "--timeout")
            timeout = std::stod (value);
        else if (arg == "--tone" && value.find (':') != std::string::npos)
            p.tones.push_back ({ std::stod (value.substr (0, value.find (':'))), std::stod (value.substr (value.find (':') + 1)) });
    }

    // argc counts the program name, so a flag with a value always makes argc odd. An even argc
    // means a value is missing. Unknown flags, and a --tone without a colon, are skipped by the
    // loop above.
    if (p.tones.empty() || argc % 2 == 0)
    {
        std::fprintf (stderr, "usage: %s [--target NAME] [--timeout S] --tone HZ:AMPLITUDE...\n", argv[0]);
        return 2;
    }

    p.phases.assign (p.tones.size(), 0.0);
    // JackNoStartServer makes the open fail when no server is running, instead of starting one.
    p.client = jack_client_open ("morvanta_tone", JackNoStartServer, nullptr);
    if (p.client == nullptr)
    {
        std::fprintf (stderr, "cannot reach the JACK server\n");
        return 2;
    }

    // The server's rate drives both the phase steps and levelDb.
    p.rate = jack_get_sample_rate (p.client);
    p.play[0] = jack_port_register (p.client, "play_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    p.play[1] = jack_port_register (p.client, "play_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    p.record = jack_port_register (p.client, "rec_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    // Ten seconds of frames, which is also the largest FRAMES that measure accepts.
    p.capture.assign ((size_t) p.rate * 10, 0.0f);
    // The callback is set before jack_activate below, as JACK requires.
    jack_set_process_callback (p.client, Player::process, &p);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds ((long long) (timeout * 1000.0));
    // If activation fails, the retry loop is skipped. Otherwise connect is retried every 50 ms
    // until the timeout.
    bool connected = jack_activate (p.client) == 0;
    while (connected && ! connect (p, target))
    {
        if (std::chrono::steady_clock::now() > deadline)
            connected = false;
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }

    if (! connected)
    {
        std::fprintf (stderr, "cannot play into '%s'\n", target.c_str());
        jack_client_close (p.client);
        return 2;
    }

    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    disconnectOthers (p, target);
    // Flushed so a test reading through a pipe sees "ready" at once.
    std::printf ("ready\n");
    std::fflush (stdout);

    std::string command;
    while (std::cin >> command && command != "quit")
    {
        size_t frames = 0;
        // Rejects anything but "measure" with a FRAMES from 1024 up to the capture length.
        if (command != "measure" || ! (std::cin >> frames) || frames < 1024 || frames > p.capture.size())
        {
            std::printf ("error\n");
            std::fflush (stdout);
            continue;
        }

        // Resetting filled before releasing wanted makes the audio thread start writing at index
        // 0.
        p.filled.store (0, std::memory_order_relaxed);
        p.wanted.store (frames, std::memory_order_release);
        // Polls every 10 ms for up to 10 seconds.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds (10);
        while (p.filled.load (std::memory_order_acquire) < frames && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        // Stops the audio thread writing into capture while it is copied below.
        p.wanted.store (0, std::memory_order_release);

        std::vector<float> recording (p.capture.begin(), p.capture.begin() + (long) frames);
        std::printf ("levels");
        for (const auto& tone : p.tones)
            std::printf (" %g %.2f", tone.hz, levelDb (recording, tone.hz, p.rate));
        std::printf ("\n");
        std::fflush (stdout);
    }

    // Deactivating first stops the callbacks before the client and its Player go away.
    jack_deactivate (p.client);
    jack_client_close (p.client);
    return 0;
}
