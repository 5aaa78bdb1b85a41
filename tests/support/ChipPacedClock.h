// The program's clock moved on a second at a time by whoever stands in for the
// page's timers, while the sleep hook skips every wait. The clock is one for
// every thread, so an engine that follows a step asks its chip before each
// second: an engine's thread that the machine held back would otherwise find
// its chip silent for longer than it was, and give up.
#pragma once

#include <windows.h>

#include "framework/Clock.h"
#include "sim/SimChips.h"
#include "sim/Simulation.h"

class ChipPacedClock {
public:
    // One second of the program's clock, once an engine that follows a step
    // has asked its chip since the last one; meanwhile() runs while it waits
    // (a minute at most: an engine that hangs fails its run by its own bounds).
    template <typename Meanwhile>
    void Second(Meanwhile&& meanwhile)
    {
        SimChips& chips = Simulation::Instance().Chips();
        const ULONGLONG guard = ::GetTickCount64() + 60000;
        while (chips.StepRunning() && chips.StepPolls() == m_pollsAtSecond && ::GetTickCount64() < guard) meanwhile();
        m_pollsAtSecond = chips.StepPolls();
        Clock::Sleep(1000);
    }

private:
    unsigned long m_pollsAtSecond = 0;
};
