// Keeping `gUserColumns`, their settings and their list columns in step.
#pragma once

#include "library/user_columns.h"

// Replaces `gUserColumns` by the stored ones.
void UserColumns_Load();

// These two ask the user; adding refuses more than kMaxUserColumns with a message.
void UserColumns_Add();
void UserColumns_Edit(int index);
void UserColumns_Delete(int index);
