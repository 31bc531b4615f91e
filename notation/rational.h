#pragma once

#include <concepts>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>

#include <QString>

// An exact rational number of beats. Always reduced, the sign in the
// numerator. Products are formed in 128 bits and reduced before they are
// narrowed, so the values a score can produce never overflow; a result that
// would not fit in 64 bits throws instead of wrapping.
class Rational {
public:
    constexpr Rational() = default;
    // Any integer is a whole number of beats (a template, so that a plain int
    // literal is not torn between the integer and the deleted float overloads).
    template <std::integral T>
    constexpr Rational(T whole) : num_(static_cast<std::int64_t>(whole)) {}
    Rational(std::int64_t num, std::int64_t den) { assign(num, den); }

    // No construction from floating point: musical time stays exact.
    template <std::floating_point T> Rational(T) = delete;

    std::int64_t num() const { return num_; }
    std::int64_t den() const { return den_; }

    friend Rational operator+(const Rational& a, const Rational& b) { return sum(a, b, false); }
    friend Rational operator-(const Rational& a, const Rational& b) { return sum(a, b, true); }
    friend Rational operator*(const Rational& a, const Rational& b) {
        return make(static_cast<__int128>(a.num_) * b.num_, static_cast<__int128>(a.den_) * b.den_);
    }
    friend Rational operator/(const Rational& a, const Rational& b) {
        if (b.num_ == 0)
            throw std::domain_error("division of a rational by zero");
        return make(static_cast<__int128>(a.num_) * b.den_, static_cast<__int128>(a.den_) * b.num_);
    }
    Rational operator-() const { return make(-static_cast<__int128>(num_), den_); }
    Rational& operator+=(const Rational& o) { return *this = *this + o; }
    Rational& operator-=(const Rational& o) { return *this = *this - o; }

    friend bool operator==(const Rational& a, const Rational& b) = default;
    friend auto operator<=>(const Rational& a, const Rational& b) {
        return static_cast<__int128>(a.num_) * b.den_ <=> static_cast<__int128>(b.num_) * a.den_;
    }

    // Largest whole number not above the value.
    std::int64_t floor() const {
        std::int64_t q = num_ / den_;
        return (num_ % den_ != 0 && num_ < 0) ? q - 1 : q;
    }
    bool is_whole() const { return den_ == 1; }

    // Only for the scheduler's edge, where beats become milliseconds.
    double to_double() const { return static_cast<double>(num_) / static_cast<double>(den_); }

    // "n/d", or "n" when whole; "-" leads when negative.
    QString to_string() const {
        return den_ == 1 ? QString::number(num_) : QString("%1/%2").arg(num_).arg(den_);
    }

private:
    // Sums of durations are formed on every cell of every Play, so the common
    // case (both parts fit in 64 bits) avoids 128-bit division.
    static Rational sum(const Rational& a, const Rational& b, bool subtract) {
        std::int64_t num = 0;
        std::int64_t den = 0;
        if (a.den_ == b.den_) {
            if (!(subtract ? __builtin_sub_overflow(a.num_, b.num_, &num)
                           : __builtin_add_overflow(a.num_, b.num_, &num)))
                return reduced64(num, a.den_);
        } else {
            std::int64_t left = 0;
            std::int64_t right = 0;
            if (!__builtin_mul_overflow(a.num_, b.den_, &left) &&
                !__builtin_mul_overflow(b.num_, a.den_, &right) &&
                !__builtin_mul_overflow(a.den_, b.den_, &den) &&
                !(subtract ? __builtin_sub_overflow(left, right, &num)
                           : __builtin_add_overflow(left, right, &num)))
                return reduced64(num, den);
        }
        const __int128 cross = static_cast<__int128>(b.num_) * a.den_;
        return make(static_cast<__int128>(a.num_) * b.den_ + (subtract ? -cross : cross),
                    static_cast<__int128>(a.den_) * b.den_);
    }
    // num and den fit, den > 0: only the common factor is left to remove.
    static Rational reduced64(std::int64_t num, std::int64_t den) {
        const std::uint64_t magnitude = num < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(num)
                                                : static_cast<std::uint64_t>(num);
        const std::uint64_t g = std::gcd(magnitude, static_cast<std::uint64_t>(den));
        Rational r;
        if (g > 1) {
            r.num_ = num / static_cast<std::int64_t>(g);
            r.den_ = den / static_cast<std::int64_t>(g);
        } else {
            r.num_ = num;
            r.den_ = den;
        }
        return r;
    }
    static Rational make(__int128 num, __int128 den) {
        if (den == 0)
            throw std::domain_error("rational with a zero denominator");
        if (den < 0) {
            num = -num;
            den = -den;
        }
        __int128 g = gcd128(num < 0 ? -num : num, den);
        if (g > 1) {
            num /= g;
            den /= g;
        }
        constexpr __int128 lo = INT64_MIN, hi = INT64_MAX;
        if (num < lo || num > hi || den > hi)
            throw std::overflow_error("rational value out of range");
        Rational r;
        r.num_ = static_cast<std::int64_t>(num);
        r.den_ = static_cast<std::int64_t>(den);
        return r;
    }
    static __int128 gcd128(__int128 a, __int128 b) {
        while (b != 0) {
            __int128 t = a % b;
            a = b;
            b = t;
        }
        return a == 0 ? 1 : a;
    }
    void assign(std::int64_t num, std::int64_t den) { *this = make(num, den); }

    std::int64_t num_ = 0;
    std::int64_t den_ = 1;
};
