// The further values that a source can deliver with each peak, such as its colour.
#pragma once

// Bytes for each peak and channel; 0 for an unknown kind.
constexpr int Peaks_ExtensionValueSize(int kind) {
  constexpr struct {
    char kind;
    int bytes;
  } kSizes[] = {{'G', 1536}, {'g', 192}, {'l', 4}, {'m', 1}, {'r', 8}, {'s', 4}};
  for (const auto& entry : kSizes) {
    if (entry.kind == kind) return entry.bytes;
  }
  return 0;
}
