// Measurements of loudness and pitch for the shipped sounds, written for the tests alone.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace media_test {

inline double Decibels(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-12)); }

inline double Peak(const std::vector<double>& x)
{
    double peak = 0.0;
    for (double v : x)
        peak = std::max(peak, std::abs(v));
    return peak;
}

inline double Rms(const std::vector<double>& x, size_t begin, size_t end)
{
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i)
        sum += x[i] * x[i];
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0.0;
}

inline std::vector<double> FrameRms(const std::vector<double>& x, size_t frame)
{
    std::vector<double> frames;
    for (size_t at = 0; at + frame <= x.size(); at += frame)
        frames.push_back(Rms(x, at, at + frame));
    return frames;
}

// Loudness of what a listener hears as the sound: RMS over the 20 ms frames no more than 20 dB
// below the loudest one, so that silence and the dying tail do not count.
inline double SungRmsDb(const std::vector<double>& x, unsigned rate)
{
    const std::vector<double> frames = FrameRms(x, rate / 50);
    const double floor = *std::max_element(frames.begin(), frames.end()) * 0.1;
    double sum = 0.0;
    size_t kept = 0;
    for (double f : frames)
        if (f >= floor)
            sum += f * f, ++kept;
    return Decibels(std::sqrt(sum / double(kept)));
}

struct PitchFrame {
    double seconds;
    double hertz;
    double aperiodicity;  // 0 for a perfectly periodic frame
    double rms;
};

// The fundamental of one frame by the cumulative-mean-normalised difference function, refined
// between samples; nothing for a frame without a clear period.
inline std::optional<PitchFrame> FramePitch(const std::vector<double>& x, unsigned rate,
                                            size_t start, size_t size, double minHz, double maxHz)
{
    const size_t minLag = size_t(rate / maxHz);
    const size_t maxLag = size_t(rate / minHz) + 1;
    if (start + size + maxLag + 1 > x.size())
        return std::nullopt;
    std::vector<double> cmnd(maxLag + 2, 1.0);
    double running = 0.0;
    for (size_t lag = 1; lag <= maxLag + 1; ++lag) {
        double d = 0.0;
        for (size_t i = start; i < start + size; ++i) {
            const double diff = x[i] - x[i + lag];
            d += diff * diff;
        }
        running += d;
        cmnd[lag] = running > 0.0 ? d * double(lag) / running : 1.0;
    }
    // The deepest dip decides whether the frame is periodic; the first dip nearly as deep names the
    // period, so a formant ringing between harmonics is not taken for it, nor is twice the period.
    size_t deepest = std::max<size_t>(minLag, 2);
    for (size_t lag = deepest; lag <= maxLag; ++lag)
        if (cmnd[lag] < cmnd[deepest])
            deepest = lag;
    if (cmnd[deepest] > 0.25)
        return std::nullopt;
    const double nearlyAsDeep = std::max(2.0 * cmnd[deepest], cmnd[deepest] + 0.03);
    size_t best = 0;
    for (size_t lag = std::max<size_t>(minLag, 2); lag <= maxLag && best == 0; ++lag)
        if (cmnd[lag] <= nearlyAsDeep && cmnd[lag] <= cmnd[lag - 1] && cmnd[lag] <= cmnd[lag + 1])
            best = lag;
    if (best == 0)
        return std::nullopt;
    const double a = cmnd[best - 1], b = cmnd[best], c = cmnd[best + 1];
    const double denominator = a - 2.0 * b + c;
    const double shift = denominator != 0.0 ? 0.5 * (a - c) / denominator : 0.0;
    return PitchFrame{double(start) / rate, rate / (double(best) + shift), b,
                      Rms(x, start, start + size)};
}

// The fundamental of a sung sound: the median over the voiced frames (periodic and within 20 dB of
// the loudest voiced frame) of the middle half of the voiced part.
inline std::optional<double> SungPitch(const std::vector<double>& x, unsigned rate, double minHz,
                                       double maxHz)
{
    const size_t hop = rate / 100;
    const size_t size = rate * 3 / 100;
    std::vector<PitchFrame> voiced;
    for (size_t start = 0; start + size < x.size(); start += hop)
        if (auto frame = FramePitch(x, rate, start, size, minHz, maxHz))
            voiced.push_back(*frame);
    if (voiced.empty())
        return std::nullopt;
    double loudest = 0.0;
    for (const PitchFrame& f : voiced)
        loudest = std::max(loudest, f.rms);
    std::erase_if(voiced, [&](const PitchFrame& f) { return f.rms < loudest * 0.1; });
    const size_t quarter = voiced.size() / 4;
    std::vector<double> middle;
    for (size_t i = quarter; i < voiced.size() - quarter; ++i)
        middle.push_back(voiced[i].hertz);
    if (middle.empty())
        return std::nullopt;
    std::nth_element(middle.begin(), middle.begin() + middle.size() / 2, middle.end());
    return middle[middle.size() / 2];
}

inline double Cents(double hertz, double reference)
{
    return 1200.0 * std::log2(hertz / reference);
}

}  // namespace media_test
