// The dialog that asks for a user column's key, description and type.
#pragma once

#include <optional>

#include "library/user_columns.h"

// Of a key and of a description.
inline constexpr size_t kMaxUserColumnTextBytes = 511;

// Starts from `column`, or empty when that is null. None when the user cancels.
std::optional<UserColumn> Explorer_AskForUserColumn(const UserColumn* column);
