// wall_clock.cpp -- seconds since local midnight from the system's clock.
#include "platform/kit/wall_clock.h"

#include <ctime>

float LocalClockSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
    return static_cast<float>(seconds);
}
