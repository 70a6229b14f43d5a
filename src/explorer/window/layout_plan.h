// The arithmetic of the layout pass: from the dialog template, the window's size and the options to
// what the layout resizer is to do with each control.
//
// Boxes are in item coordinates, which are those of the window at the size and scale it had when
// the layout was recorded. The resizer then adds the window's growth as the anchors say.
#pragma once

#include <map>
#include <optional>

#include "explorer/window/pane_sizes.h"
#include "host_api/window_ids.h"

struct ControlBox {
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }

  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The share of the window's growth that each edge follows.
struct ControlAnchors {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

struct ControlPlace {
  ControlBox box;
  ControlAnchors anchors;
  std::optional<bool> shown;  // None for a control that is never hidden.
};
using ControlPlaces = std::map<Control, ControlPlace>;

struct LayoutInput {
  int clientWidth = 0;
  int clientHeight = 0;
  WindowScale scale;

  int recordedWidth = 0;
  int recordedHeight = 0;
  WindowScale recordedScale;

  bool hasToolbar = false;
  bool stacked = false;  // The tree stands above the list.
  bool wantsPathBox = true;
  bool wantsInfoBox = true;
  int32_t peaksHeight = 0;
  int32_t treeSize = kTemplatePaneSize;
};

inline constexpr int kToolbarHeight = 40;

// Every control that is laid out, with its anchors and an empty box.
ControlPlaces Explorer_AnchoredControls();

// `templatePlaces` is Explorer_AnchoredControls with the template's boxes filled in.
ControlPlaces Explorer_PlanLayout(const ControlPlaces& templatePlaces, const LayoutInput& input);
