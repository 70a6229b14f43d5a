// A plain pitch shifter and time stretcher. It resamples for the pitch, and keeps time by splicing:
// every few milliseconds it fades over to where the input should be, at a place that looks alike.
#pragma once

#include "host_api/pitch_shifter.h"

namespace host {

PitchShifterPtr MakeSplicingShifter();

}  // namespace host
