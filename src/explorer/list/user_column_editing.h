// Keeping `gUserColumns`, their settings and their list columns in step.
#pragma once

#include "library/user_columns.h"

// Replaces `gUserColumns` by the stored ones.
void UserColumns_Load();
// Replaces the record at `index`, or appends one when there is none, and saves it.
void UserColumns_Store(int index, UserColumn column);

// These two ask the user; adding refuses more than kMaxUserColumns with a message.
void UserColumns_Add();
void UserColumns_Edit(int index);
void UserColumns_Delete(int index);
