// The selected part of the previewed file, in fractions of its length and as it is shown, so
// mirrored during reverse play. The view selection is the one being drawn and edited; the play
// selection is the committed one. An empty selection plays the whole file.
#pragma once

struct FractionRange {
  double start = 0.0;
  double end = 0.0;

  double Width() const { return end - start; }
  FractionRange Mirrored() const { return {1.0 - end, 1.0 - start}; }
  // Moved as far as it can go within the file.
  FractionRange MovedBy(double distance) const;

  friend bool operator==(const FractionRange&, const FractionRange&) = default;
};

inline constexpr FractionRange kNoSelection{0.0, 0.0};
inline constexpr FractionRange kWholeFile{0.0, 1.0};

inline constinit double gPlaySelStart = 0.0;
inline constinit double gPlaySelEnd = 0.0;
inline constinit double gViewSelStart = 0.0;
inline constinit double gViewSelEnd = 0.0;

inline FractionRange Preview_PlaySelection() {
  return {gPlaySelStart, gPlaySelEnd};
}
inline FractionRange Preview_ViewSelection() {
  return {gViewSelStart, gViewSelEnd};
}
void Preview_SetViewSelection(FractionRange selection);
// Sets both selections.
void Preview_SetSelection(FractionRange selection);

// Whether `selection` covers at least a millisecond of a file that is `length` seconds long.
bool Selection_IsNonEmpty(FractionRange selection, double length);

// The selection that a typed start and end stand for, all in seconds.
FractionRange Selection_FromTimes(double start, double end, double length);
