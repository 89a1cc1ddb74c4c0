// SPDX-License-Identifier: GPL-3.0-or-later
// Median and spread of repeated measurements.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

// Every statistic stays NaN when no measurements were given; n holds the count either way.
struct Stat {
    double median = NAN, p25 = NAN, p75 = NAN, min = NAN, max = NAN;
    int n = 0;
};

// Expects values sorted ascending and q from 0 to 1. It interpolates between neighbouring ranks:
// for four values and q 0.25, pos is 0.75, giving sorted[0] + 0.75 × (sorted[1] − sorted[0]).
inline double quantile(const std::vector<double>& sorted, double q)
{
    if (sorted.empty()) return NAN;
    const double pos = q * double(sorted.size() - 1);
    const size_t lo = size_t(std::floor(pos)), hi = size_t(std::ceil(pos));
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (pos - double(lo));
}

// Takes the vector by value, so sorting leaves the caller's vector in its order.
inline Stat stat(std::vector<double> v)
{
    Stat s;
    s.n = int(v.size());
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.median = quantile(v, 0.5);
    s.p25 = quantile(v, 0.25);
    s.p75 = quantile(v, 0.75);
    s.min = v.front();
    s.max = v.back();
    return s;
}

}  // namespace bench
