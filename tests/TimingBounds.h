// Loose time bounds for the tests that check speed: the sanitizer build checks
// every memory access and gets more room.
#pragma once

#ifdef __SANITIZE_ADDRESS__
constexpr double kSlowdown = 5;
#else
constexpr double kSlowdown = 1;
#endif
