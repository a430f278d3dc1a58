// version.h -- the version of the Quaderna tools, from the project's CMake version.
#pragma once

#ifndef QUADERNA_VERSION
#error "QUADERNA_VERSION is set by the build"
#endif
