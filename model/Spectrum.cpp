#include "model/Spectrum.h"

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>

namespace {

using std::numbers::pi;

// The Fourier coefficient of sin θ over one whole wave (0 to 2π) at the frequency r times that
// of the mains: ∫ sin θ · e^(−j r θ) dθ. For r = 1 it is −jπ; otherwise −(e^(−j2πr) − 1)/(1 − r²),
// which vanishes for every other whole r.
std::complex<double> WaveCoefficient(double r)
{
    if (std::abs(r - 1.0) < 1e-12)
        return {0.0, -pi};
    const std::complex<double> turn = std::polar(1.0, -2.0 * pi * r) - 1.0;
    return -turn / (1.0 - r * r);
}

// The amplitude of harmonic n (odd) of a sine conducting from α to π and from π + α to 2π:
// twice the coefficients over the first half-wave, in closed form.
double PhaseHarmonic(double alpha, int n)
{
    if (alpha >= pi)
        return 0.0;
    double a = 0.0;
    double b = 0.0;
    if (n == 1) {
        a = -std::sin(alpha) * std::sin(alpha) / pi;
        b = (pi - alpha + std::sin(2.0 * alpha) / 2.0) / pi;
    } else {
        const double up = 1.0 + n;
        const double down = 1.0 - n;
        const auto cosines = [&](double t) { return -std::cos(up * t) / up - std::cos(down * t) / down; };
        const auto sines = [&](double t) { return std::sin(down * t) / down - std::sin(up * t) / up; };
        a = (cosines(pi) - cosines(alpha)) / pi;
        b = (sines(pi) - sines(alpha)) / pi;
    }
    return std::hypot(a, b);
}

} // namespace

std::vector<Spectrum::Line> Spectrum::Burst(const std::vector<bool>& on, double upToHz)
{
    std::vector<Line> lines;
    const auto waves = static_cast<double>(on.size());
    if (on.empty())
        return lines;
    for (int m = 1; m * kMainsHz / waves <= upToHz + 1e-9; ++m) {
        const double r = m / waves;
        std::complex<double> sum;
        for (std::size_t k = 0; k < on.size(); ++k)
            if (on[k])
                sum += std::polar(1.0, -2.0 * pi * r * static_cast<double>(k));
        const double amplitude = std::abs(sum * WaveCoefficient(r)) / (pi * waves);
        lines.push_back({m * kMainsHz / waves, amplitude < 1e-12 ? 0.0 : amplitude});
    }
    return lines;
}

std::vector<Spectrum::Line> Spectrum::PhaseAngle(double degrees, int highest)
{
    const double alpha = degrees * pi / 180.0;
    std::vector<Line> lines;
    for (int n = 1; n <= highest; n += 2)
        lines.push_back({n * kMainsHz, PhaseHarmonic(alpha, n)});
    return lines;
}

double Spectrum::PhaseAngleThd(double degrees)
{
    const std::vector<Line> lines = PhaseAngle(degrees, 199);
    if (lines.front().Amplitude <= 0.0)
        return 0.0;
    double harmonics = 0.0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        harmonics += lines[i].Amplitude * lines[i].Amplitude;
    return std::sqrt(harmonics) / lines.front().Amplitude;
}
