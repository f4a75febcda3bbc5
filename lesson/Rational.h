#pragma once
// Exact arithmetic for lesson files: a fraction of two 64-bit whole numbers,
// always in lowest terms. What would not fit is an error ("too large"), never
// a wrong value: a lesson in front of a class must not show 2 + 2 = 5.

#include <cstdint>
#include <string>
#include <string_view>

class TRational {
public:
    TRational() = default;
    // Whole numbers; the most negative 64-bit value is refused, so that every
    // value has a negation.
    TRational(std::int64_t whole);  // NOLINT: whole numbers are rationals
    // Throws TScriptError for a zero denominator or a value out of range.
    static TRational Fraction(std::int64_t numerator, std::int64_t denominator);
    // A decimal as written in a file: "12", "0.75", "1e3"; throws TScriptError.
    static TRational Decimal(std::string_view text);

    std::int64_t Numerator() const { return numerator_; }
    std::int64_t Denominator() const { return denominator_; }
    bool IsWhole() const { return denominator_ == 1; }
    double ToDouble() const { return double(numerator_) / double(denominator_); }
    // "3", "-7/4".
    std::string ToString() const;

    friend TRational operator+(const TRational& a, const TRational& b);
    friend TRational operator-(const TRational& a, const TRational& b);
    friend TRational operator*(const TRational& a, const TRational& b);
    // Throws TScriptError("division by zero").
    friend TRational operator/(const TRational& a, const TRational& b);
    TRational operator-() const;
    friend bool operator==(const TRational& a, const TRational& b) = default;
    friend bool operator<(const TRational& a, const TRational& b);

private:
    std::int64_t numerator_ = 0;
    std::int64_t denominator_ = 1;
};

// Whole-number division as the program's language has it: the quotient cut
// toward zero, and a remainder with the sign of the dividend. Both throw
// TScriptError for zero or a fraction.
TRational WholeQuotient(const TRational& a, const TRational& b);
TRational WholeRemainder(const TRational& a, const TRational& b);
