// Preparing a new list control: the one from the dialog template, or one for another view mode.
#pragma once

#include "library/file_kind.h"

class ExplorerView;

// Text format, styles, columns and images.
void FileList_PrepareControl(ExplorerView& view);

// The index in the control's image list; a kind without an icon gets one past its end.
int FileList_KindToImage(MediaFileKind kind);
