// How the Modified column writes a time, and the dialog in which the user chooses that.
#pragma once

#include <cstdint>
#include <string>

// Reads the setting "filedateformat".
void Explorer_LoadDateFormat();
void Explorer_ShowDateFormatDialog();

// Local time in the user's format; empty for a time that is unset or out of range.
std::string Explorer_FormatFileTime(int64_t unixSeconds);
