/*
 * Checks that the processor reports its fixed plug-in name.
 */
#include <gtest/gtest.h>

#include "engine/NalvoAudioProcessor.h"

TEST (Placeholder, ProcessorNamesItself)
{
    NalvoAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Morvanta");
}
