// Writing the edited metadata of the selected files into the media files.
#pragma once

// Above 0 while the write runs; the watch on the shown list file stays quiet meanwhile.
extern int gMetadataWriteGuard;

// Shows progress for a long selection, and all errors in one box at the end.
void Explorer_WriteSelectedMetadata();
