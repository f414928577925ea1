#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Finds views inside a component tree by type and, optionally, by what they show, so tests reach
// a component's children without the component exposing them.
namespace uitest
{
template <typename ComponentType, typename Predicate>
ComponentType* findChild (juce::Component& parent, Predicate&& matches)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* typed = dynamic_cast<ComponentType*> (child))
            if (matches (*typed))
                return typed;

        if (auto* found = findChild<ComponentType> (*child, matches))
            return found;
    }

    return nullptr;
}

template <typename ComponentType>
ComponentType* findChild (juce::Component& parent)
{
    return findChild<ComponentType> (parent, [] (ComponentType&)
                                     { return true; });
}

inline juce::TextButton* findButton (juce::Component& parent, const juce::String& text)
{
    return findChild<juce::TextButton> (parent, [&] (juce::TextButton& b)
                                        { return b.getButtonText() == text; });
}

inline juce::Label* findLabel (juce::Component& parent, const juce::String& text)
{
    return findChild<juce::Label> (parent, [&] (juce::Label& l)
                                   { return l.getText() == text; });
}

// The combo box whose first item has this text.
inline juce::ComboBox* findComboBox (juce::Component& parent, const juce::String& firstItem)
{
    return findChild<juce::ComboBox> (parent, [&] (juce::ComboBox& b)
                                      { return b.getItemText (0) == firstItem; });
}
} // namespace uitest
