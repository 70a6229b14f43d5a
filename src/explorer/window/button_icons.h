// The images of the window's buttons, which come from the host's icon theme.
#pragma once

// Gives every button its description and its first image.
void Explorer_InitButtons();

// Play and pause, as the preview's state has them.
void Explorer_ShowTransportState(bool playLit, bool pauseLit);
void Explorer_ShowRepeatState(bool repeat);
// Back, forward, parent and refresh.
void Explorer_SetNavButtonImages(bool canGoBack, bool canGoForward);
