#pragma once

#include "ChildFinder.h"
#include "UiFixture.h"

#include "engine/NalvoAudioProcessor.h"
#include "ui/title/AboutOverlay.h"
#include "ui/controls/ControlsBar.h"
#include "ui/spectrum/SpectrumDisplay.h"
#include "ui/title/TitleBar.h"
#include "ui/meter/VuMeter.h"

#include <gtest/gtest.h>

#include <memory>

// The controls bar with the views it drives, wired as the editor wires them, and ways to reach
// and operate its controls as the user would.
namespace uitest
{
struct Views
{
    NalvoAudioProcessor processor;
    AboutOverlay about;
    TitleBar title { about };
    SpectrumDisplay spectrum { processor };
    VuMeter meter { processor };
    std::unique_ptr<ControlsBar> bar;

    Views() { bar = std::make_unique<ControlsBar> (spectrum, processor, meter, title); }
};

// A control of the bar by a short key: a button or caption text, or one of the named boxes.
inline juce::Component* control (juce::Component& bar, const juce::String& key)
{
    if (key == "hold")
        return findComboBox (bar, "0.5 s");
    if (key == "range")
        return findComboBox (bar, "-30 dB");
    if (key == "target")
        return findComboBox (bar, "YouTube");
    if (key == "fader")
        return findChild<ConsoleFader> (bar);
    if (key == "value") // a direct child: the boxes hold labels with texts such as "2 s"
        for (auto* child : bar.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText().endsWith (" s"))
                return label;
    if (auto* button = findButton (bar, key))
        return button;
    return findLabel (bar, key);
}

inline juce::TextButton& button (Views& v, const char* text)
{
    auto* b = findButton (*v.bar, text);
    EXPECT_NE (b, nullptr) << text;
    return *b;
}

inline void clickControl (Views& v, const char* key)
{
    auto* c = control (*v.bar, key);
    ASSERT_NE (c, nullptr) << key;
    click (*v.bar, c->getBounds().getCentre().toFloat());
}

inline void pick (Views& v, const char* box, int id)
{
    auto* b = dynamic_cast<juce::ComboBox*> (control (*v.bar, box));
    ASSERT_NE (b, nullptr) << box;
    b->setSelectedId (id, juce::sendNotificationSync);
}

inline juce::Label& valueLabel (Views& v)
{
    return *dynamic_cast<juce::Label*> (control (*v.bar, "value"));
}

inline juce::ComboBox& box (Views& v, const char* key)
{
    return *dynamic_cast<juce::ComboBox*> (control (*v.bar, key));
}
} // namespace uitest
