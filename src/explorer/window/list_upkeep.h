// What keeps the file list complete and current while the user does nothing.
#pragma once

// Opens the location at which the window last closed, once the window is visible.
void Explorer_NavigateFirst();

// Reads the metadata of one visible file of a folder; with none left, saves the folder's cache.
void Explorer_LoadVisibleRow();

// Reloads the shown database after a change made elsewhere.
void Explorer_WatchListFile();
