/*
 * Keeps a value within [minValue, maxValue] and maps it to and from a thumb position on a track
 * inset by trackMargin at each end. Drag, double-click and wheel all go through setValue with
 * notify, so onValueChange fires only when the limited value changes. The static mappings take
 * size and range as arguments and are shared by the member overloads and paint.
 */
#include "ui/controls/ConsoleFader.h"

#include "ui/shared/Palette.h"

#include <cmath>

ConsoleFader::ConsoleFader()
{
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

void ConsoleFader::setValue (double newValue, bool notify)
{
    const auto limited = newValue < minValue ? minValue : (newValue > maxValue ? maxValue : newValue);

    // An unchanged value, e.g. wheel past the top, neither repaints nor notifies.
    if (limited == value)
        return;

    value = limited;
    repaint();

    if (notify && onValueChange)
        onValueChange();
}

float ConsoleFader::capWidth (int width) noexcept
{
    // Width 44 gives 20, width 24 gives 10, width 4 or less gives 0.
    return juce::jlimit (0.0f, 20.0f, ((float) width - 4.0f) * 0.5f);
}

float ConsoleFader::trackMargin (int width) noexcept
{
    return capWidth (width) * 0.5f + 2.0f;
}

double ConsoleFader::xToValue (float x, int width, double minValue, double maxValue, double interval) noexcept
{
    const auto margin = (double) trackMargin (width);
    const auto length = (double) width - 2.0 * margin;

    // A fader no wider than twice the margin, e.g. 4 px wide, has no track and reads minValue.
    if (length <= 0.0)
        return minValue;

    // Width 200: capW 20, margin 12, length 176; x 56 gives p 0.25, v 2.575, snapped with interval
    // 0.1 to 2.6.
    const auto p = juce::jlimit (0.0, 1.0, ((double) x - margin) / length);
    auto v = minValue + (maxValue - minValue) * p;

    if (interval > 0.0)
        v = std::round (v / interval) * interval;

    // Rounding to the interval can step past an end that is not a multiple of it.
    return juce::jlimit (minValue, maxValue, v);
}

float ConsoleFader::valueToX (double v, int width, double minValue, double maxValue) noexcept
{
    const auto margin = (double) trackMargin (width);
    const auto length = (double) width - 2.0 * margin;
    const auto range = maxValue - minValue;
    // A range of zero or less puts the thumb at the left inset.
    const auto p = range > 0.0 ? juce::jlimit (0.0, 1.0, (v - minValue) / range) : 0.0;
    return (float) (length * p) + (float) margin;
}

float ConsoleFader::trackHeight (int height) noexcept
{
    return juce::jlimit (4.0f, 7.0f, (float) height * 0.22f);
}

double ConsoleFader::xToValue (float x) const
{
    return xToValue (x, getWidth(), minValue, maxValue, interval);
}

float ConsoleFader::valueToX (double v) const
{
    return valueToX (v, getWidth(), minValue, maxValue);
}

void ConsoleFader::mouseDown (const juce::MouseEvent&)
{
    // A press only arms dragging; the value moves on the first drag event.
    dragging = true;
}

void ConsoleFader::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        setValue (xToValue ((float) e.x), true);
}

void ConsoleFader::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
}

void ConsoleFader::mouseDoubleClick (const juce::MouseEvent&)
{
    setValue (defaultValue, true);
}

void ConsoleFader::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // A deltaY of 0.2 moves 1% of the range; wheel values are not snapped to the interval.
    setValue (value + (maxValue - minValue) * (double) wheel.deltaY * 0.05, true);
}

void ConsoleFader::resized() {}
