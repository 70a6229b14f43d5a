// The window's image buttons, whose images come from the host's icon theme.
#pragma once

// Makes the buttons square, which dialog units are not. Call it before the layout is recorded.
void Explorer_SquareButtons();
// Gives every button its description, and those of the transport their first image.
void Explorer_InitButtons();

void Explorer_ShowTransportState(bool playLit, bool pauseLit);
void Explorer_ShowRepeatState(bool repeat);
// Back, forward, parent and refresh.
void Explorer_SetNavButtonImages(bool canGoBack, bool canGoForward);
