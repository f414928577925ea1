#include "engine/NalvoAudioProcessor.h"

// Until the analyser's own editor exists, the generic one stands in.
juce::AudioProcessorEditor* NalvoAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
