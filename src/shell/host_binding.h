// Fetching the host's functions and configuration variables by name.
#pragma once

#include "host_api/plugin.h"

// Fills the pointers of host_functions.h. False when one that the module cannot do without is
// missing.
bool Mex_BindHostFunctions(const HostInfoRecord& host);

void Mex_BindConfigVariables();
