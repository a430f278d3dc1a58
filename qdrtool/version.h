// version.h -- qdrtool's version, the one all the programs share.
#pragma once

#include "common/version.h"
