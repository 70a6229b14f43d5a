// Showing and replacing the picture embedded in the one selected file.
#pragma once

void Explorer_ShowSelectedImage();
void Explorer_EditSelectedImage();
