#include "NumberWrite.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "DecimalSeparator.h"
#include "FloatEnvironment.h"
#include "Extended.h"
#include "PowersOfTen.h"

namespace kvento {
namespace {

constexpr std::uint64_t kTenTo15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000ULL;
constexpr int kPrecision = 15;

// A value that the decimal digit form gives: 0.d1d2...dk times 10^exponent.
struct DecimalDigits {
    char digits[kPrecision];
    int count;
    int exponent;
};

// The non-negative value s rounded to an integer, to nearest, ties to even, by the
// x87 unit's own conversion under the environment's rounding to nearest. Values of
// 2^64 and above, and NaNs (only bit patterns that no arithmetic produces get there),
// saturate.
std::uint64_t RoundToInteger(long double s) {
    constexpr long double kTwoTo63 = 9223372036854775808.0L;
    if (!(s < 2 * kTwoTo63)) return UINT64_MAX;
    // The conversion is signed; from 2^63 on, s is an integer already (its last place
    // is 1), so taking 2^63 away is exact.
    const bool high = s >= kTwoTo63;
    const long double reduced = high ? s - kTwoTo63 : s;
    long long n;
    asm("fistpll %0" : "=m"(n) : "t"(reduced) : "st");
    return static_cast<std::uint64_t>(n) + (high ? std::uint64_t{1} << 63 : 0);
}

std::uint64_t DivideByTenRoundingToEven(std::uint64_t n) {
    std::uint64_t quotient = n / 10;
    const std::uint64_t remainder = n % 10;
    if (remainder > 5 || (remainder == 5 && (quotient & 1) != 0)) ++quotient;
    return quotient;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The 8 decimal digits of a value below 10^8, two at a time.
void WriteEightDigits(std::uint32_t value, char* out) {
    for (int i = 6; i >= 0; i -= 2) {
        std::memcpy(out + i, kDigitPairs + 2 * (value % 100), 2);
        value /= 100;
    }
}

// The 15 decimal digits of a value below 10^15, leading zeros included.
void WriteFifteenDigits(std::uint64_t value, char* out) {
    auto high = static_cast<std::uint32_t>(value / 100000000);  // 7 digits
    WriteEightDigits(static_cast<std::uint32_t>(value % 100000000), out + 7);
    for (int i = 6; i >= 0; --i) {
        out[i] = static_cast<char>('0' + high % 10);
        high /= 10;
    }
}

// The decimal digit form of a finite value whose exponent field is neither 0 nor all ones.
DecimalDigits FindDecimalDigits(long double value, int exponentField) {
    const int e = exponentField - kExponentBias;
    // log10(2) is about 19728 / 65536; the shift floors towards minus infinity.
    int exponent = ((e * 19728) >> 16) + 1;

    const long double scaled = ScaleByPowerOfTen(std::fabs(value), 18 - exponent);
    std::uint64_t n = RoundToInteger(scaled);
    while (n >= kTenTo18) {
        n = DivideByTenRoundingToEven(n);
        ++exponent;
    }

    // The 15-digit rounding is half up on the 18 digits D1..D18.
    std::uint64_t leading = n / 1000;
    if (n % 1000 >= 500) ++leading;
    if (leading == kTenTo15) {
        leading = kTenTo15 / 10;
        ++exponent;
    }

    DecimalDigits form{};
    WriteFifteenDigits(leading, form.digits);
    form.count = kPrecision;
    while (form.count > 0 && form.digits[form.count - 1] == '0') --form.count;
    form.exponent = exponent;
    return form;
}

std::size_t Copy(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}

}  // namespace

std::size_t WriteNumberText(long double value, char (&buffer)[kNumberTextCapacity]) {
    const ExtendedBits bits = BitsOf(value);
    const int exponentField = ExponentField(bits);
    const bool negative = SignBit(bits);

    if (exponentField == 0) return Copy(buffer, "0");
    if (exponentField == kExponentAllOnes) {
        const bool nan = (bits.significand & kIntegerBit) != 0 && (bits.significand & ~kIntegerBit) != 0;
        if (nan) return Copy(buffer, "NAN");
        return Copy(buffer, negative ? "-INF" : "INF");
    }

    const DecimalDigits form = FindDecimalDigits(value, exponentField);
    // Only the patterns that no arithmetic produces (an exponent without the integer
    // bit) make the scaling an invalid operation; its flag must not reach the next step.
    if ((bits.significand & kIntegerBit) == 0) ClearErrorFlags();
    const int k = form.count;
    const int x = form.exponent;
    // Only bit patterns that no arithmetic produces have no significant digit.
    if (k == 0) return Copy(buffer, "0");

    const char separator = DecimalSeparator();
    char* out = buffer;
    if (negative) *out++ = '-';

    if (x > 15 || x < -3) {
        *out++ = form.digits[0];
        if (k > 1) {
            *out++ = separator;
            std::memcpy(out, form.digits + 1, k - 1);
            out += k - 1;
        }
        *out++ = 'E';
        // At most "-4932": the buffer has room for it after the longest mantissa.
        out = std::to_chars(out, buffer + kNumberTextCapacity, x - 1).ptr;
    } else if (x <= 0) {
        *out++ = '0';
        *out++ = separator;
        for (int i = 0; i < -x; ++i) *out++ = '0';
        std::memcpy(out, form.digits, k);
        out += k;
    } else {
        for (int i = 0; i < x; ++i) *out++ = i < k ? form.digits[i] : '0';
        if (k > x) {
            *out++ = separator;
            std::memcpy(out, form.digits + x, k - x);
            out += k - x;
        }
    }
    return static_cast<std::size_t>(out - buffer);
}

std::string NumberToText(long double value) {
    char buffer[kNumberTextCapacity];
    return std::string(buffer, WriteNumberText(value, buffer));
}

}  // namespace kvento
