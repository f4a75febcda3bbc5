/*
 * Exact rational arithmetic on a 64-bit numerator and a positive denominator, kept in lowest
 * terms. Every sum and product that could overflow goes through the checked Add and Multiply,
 * which throw TScriptError rather than wrap. Every binary operator builds its result through
 * Fraction, so sign and reduction are settled in one place. Comparison multiplies across in 128
 * bits, so it never throws. Decimal collects digits and a power of ten, then builds the value
 * through the same constructors.
 */
#include "lesson/Rational.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "lesson/ScriptError.h"

namespace {

// -kMost is the lowest value accepted anywhere, which keeps the range symmetric so that every
// negation fits.
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

[[noreturn]] void TooLarge() {
    throw TScriptError("a number too large to work with exactly (beyond 9223372036854775807)");
}

// Negating in unsigned arithmetic gives 2^63 for the most negative input without signed overflow.
std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
}

// A signed result of a magnitude and a sign, or an error when it does not fit.
std::int64_t Signed(std::uint64_t magnitude, bool negative) {
    // A magnitude of 2^63 is refused even when negative, so the most negative 64-bit value is
    // never produced.
    if (magnitude > std::uint64_t(kMost)) TooLarge();
    return negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
}

std::int64_t Add(std::int64_t a, std::int64_t b) {
    // The bounds are tested before adding: for b > 0 the sum passes kMost exactly when a > kMost -
    // b. A sum that would land on the most negative value is refused as well.
    if ((b > 0 && a > kMost - b) || (b < 0 && a < -kMost - b)) TooLarge();
    return a + b;
}

std::int64_t Multiply(std::int64_t a, std::int64_t b) {
    const std::uint64_t ma = Magnitude(a), mb = Magnitude(b);
    // The unsigned product overflows exactly when mb > max / ma. Signed then checks that the
    // magnitude also fits the signed range.
    if (ma != 0 && mb > std::numeric_limits<std::uint64_t>::max() / ma) TooLarge();
    return Signed(ma * mb, (a < 0) != (b < 0));
}

// The full 128-bit product of two magnitudes, to compare fractions without overflow.
struct TWide {
    std::uint64_t high;
    std::uint64_t low;
    friend bool operator<(const TWide& a, const TWide& b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
};

// Schoolbook multiplication on 32-bit halves. For example, a = b = 2^32 gives aHigh = bHigh = 1
// and every other partial 0, so the result is high = 1, low = 0, which is 2^64.
TWide WideProduct(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32, bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow, highLow = aHigh * bLow, lowHigh = aLow * bHigh;
    // middle sums the three partials that overlap bits 32–63; its carry, middle >> 32, moves into
    // high.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFF) + (lowHigh & 0xFFFFFFFF);
    return {aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFF)};
}

}  // namespace

TRational::TRational(std::int64_t whole) : numerator_(whole) {
    // The same lower bound as everywhere else, so -whole can never overflow.
    if (whole < -kMost) TooLarge();
}

TRational TRational::Fraction(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) throw TScriptError("division by zero");
    if (numerator < -kMost || denominator < -kMost) TooLarge();
    // A negative denominator is moved to the numerator. This cannot overflow, because the most
    // negative value was refused just above.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // std::gcd is non-negative and nonzero here because the denominator is nonzero. Fraction(4,
    // -6) becomes -4/6, the divisor is 2, and the result is -2/3. A zero numerator gives a divisor
    // equal to the denominator, so 0/5 becomes 0/1.
    const std::int64_t divisor = std::gcd(numerator, denominator);
    TRational result;
    result.numerator_ = numerator / divisor;
    result.denominator_ = denominator / divisor;
    return result;
}

TRational TRational::Decimal(std::string_view text) {
    const std::string_view original = text;
    const auto refuse = [&] { throw TScriptError("expected a number, got '" + std::string(original) + "'"); };
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    std::int64_t digits = 0;
    int exponent = 0;
    bool any = false, point = false;
    // Digits and at most one point are taken. A second point ends the loop and is then refused by
    // the check for 'e'.
    for (; !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || (text[0] == '.' && !point));
         text.remove_prefix(1)) {
        if (text[0] == '.') {
            point = true;
            continue;
        }
        // Checked arithmetic means a mantissa with too many digits throws TooLarge rather than
        // losing digits.
        digits = Add(Multiply(digits, 10), text[0] - '0');
        any = true;
        // The exponent counts the digits after the point: "0.75" gives digits 75 and exponent -2,
        // which becomes Fraction(75, 100) = 3/4.
        if (point) --exponent;
    }
    // "", "-" and "." have no digit and are refused; "5." and ".5" are accepted.
    if (!any) refuse();
    if (!text.empty()) {
        if (text[0] != 'e' && text[0] != 'E') refuse();
        int written = 0;
        // std::from_chars for int takes a leading '-' but not '+', so "1e-3" is read and "1e+3" is
        // refused.
        const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), written);
        if (error != std::errc() || end != text.data() + text.size() || std::abs(written) > 30) refuse();
        exponent += written;
    }
    std::int64_t scale = 1;
    // The scale is 10^|exponent| under checked multiplication, so a net exponent beyond 18 in
    // either direction throws TooLarge. For "1e3" the scale is 1000 and the result is 1000.
    for (int i = 0; i < std::abs(exponent); ++i) scale = Multiply(scale, 10);
    const TRational magnitude = exponent >= 0 ? TRational(Multiply(digits, scale)) : Fraction(digits, scale);
    return negative ? -magnitude : magnitude;
}

std::string TRational::ToString() const {
    return IsWhole() ? std::to_string(numerator_)
                     : std::to_string(numerator_) + "/" + std::to_string(denominator_);
}

TRational operator+(const TRational& a, const TRational& b) {
    // Dividing by the gcd of the denominators keeps intermediates small. For 1/6 + 1/4 the divisor
    // is 2, the numerator is 1·2 + 1·3 = 5, and the denominator is 3·4 = 12, giving 5/12.
    const std::int64_t divisor = std::gcd(a.denominator_, b.denominator_);
    const std::int64_t numerator = Add(Multiply(a.numerator_, b.denominator_ / divisor),
                                       Multiply(b.numerator_, a.denominator_ / divisor));
    return TRational::Fraction(numerator, Multiply(a.denominator_ / divisor, b.denominator_));
}

TRational operator-(const TRational& a, const TRational& b) {
    return a + (-b);
}

TRational operator*(const TRational& a, const TRational& b) {
    // Cross-cancelled first, so that a product in range never overflows on the way.
    const std::int64_t first = std::gcd(a.numerator_, b.denominator_);
    const std::int64_t second = std::gcd(b.numerator_, a.denominator_);
    const auto divide = [](std::int64_t v, std::int64_t d) { return d == 0 ? v : v / d; };
    return TRational::Fraction(Multiply(divide(a.numerator_, first), divide(b.numerator_, second)),
                               Multiply(divide(a.denominator_, second), divide(b.denominator_, first)));
}

TRational operator/(const TRational& a, const TRational& b) {
    if (b.numerator_ == 0) throw TScriptError("division by zero");
    // Taking the reciprocal through Fraction moves b's sign onto the numerator.
    return a * TRational::Fraction(b.denominator_, b.numerator_);
}

TRational TRational::operator-() const {
    TRational result = *this;
    result.numerator_ = -numerator_;
    return result;
}

bool operator<(const TRational& a, const TRational& b) {
    const bool aNegative = a.numerator_ < 0, bNegative = b.numerator_ < 0;
    // When the signs differ, the negative value is smaller; zero counts as non-negative.
    if (aNegative != bNegative) return aNegative;
    const TWide left = WideProduct(Magnitude(a.numerator_), std::uint64_t(b.denominator_));
    const TWide right = WideProduct(Magnitude(b.numerator_), std::uint64_t(a.denominator_));
    // Denominators are positive, so comparing |a.n|·b.d with |b.n|·a.d orders the magnitudes. For
    // negative values that order is reversed.
    return aNegative ? right < left : left < right;
}

namespace {

std::int64_t WholeOf(const TRational& value, const char* operation) {
    if (!value.IsWhole())
        throw TScriptError(std::string(operation) + " takes whole numbers, got " + value.ToString());
    return value.Numerator();
}

}  // namespace

TRational WholeQuotient(const TRational& a, const TRational& b) {
    const std::int64_t dividend = WholeOf(a, "div"), divisor = WholeOf(b, "div");
    if (divisor == 0) throw TScriptError("division by zero");
    // C++ integer division truncates toward zero and % takes the dividend's sign: -7 div 2 is -3
    // and -7 mod 2 is -1.
    return dividend / divisor;
}

TRational WholeRemainder(const TRational& a, const TRational& b) {
    const std::int64_t dividend = WholeOf(a, "mod"), divisor = WholeOf(b, "mod");
    if (divisor == 0) throw TScriptError("division by zero");
    return dividend % divisor;
}
