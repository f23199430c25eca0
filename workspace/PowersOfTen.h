#pragma once

// Scaling by a power of ten, shared by reading and writing numbers. The factors are
// three tables of extended constants: 10^0 to 10^31, 10^32 to 10^480 in steps of 32,
// and 10^512 to 10^4608 in steps of 512.

namespace kvento {

// x multiplied (p > 0) or divided (p < 0) by 10^|p|, one table factor at a time:
// the units factor first, then the thirty-twos, then the five-hundred-twelves, each
// step rounded to extended. 10^5120 and above give infinity, 10^-5120 and below zero.
long double ScaleByPowerOfTen(long double x, int p);

// The table factor that stands for 10^k, for k in 0..31, 32..480 in steps of 32,
// or 512..4608 in steps of 512.
long double PowerOfTenFactor(int k);

}  // namespace kvento
