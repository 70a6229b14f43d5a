// The gain that brings a file to full scale or to the loudness target, from its stored analysis.
#pragma once

// 1 when normalisation is off, `path` is null or empty, or the file has not been measured.
double Preview_NormalizationGain(const char* path);

// The same for the preview, where a mono file sounds on two speakers and so twice as loud.
double Preview_PlaybackGain(const char* path, int channels);
