#pragma once
// What a listener would notice in rendered sound: where notes start, at which pitch, and where
// it is silent. Samples are mono floats in -1 to 1 at a known rate.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vq::test::audio {

struct Sound
{
    std::vector<float> samples; // mono: the channels' mean
    double dSampleRate = 0.0;

    double Seconds() const { return dSampleRate > 0 ? static_cast<double>(samples.size()) / dSampleRate : 0.0; }
    std::size_t At(double dSeconds) const
    {
        return std::min(samples.size(), static_cast<std::size_t>(std::max(0.0, dSeconds) * dSampleRate));
    }
};

// Interleaved signed 16-bit samples in the machine's byte order, as a raw file holds them.
inline Sound ReadRaw16(const std::string& path, int nChannels, double dSampleRate)
{
    Sound sound;
    sound.dSampleRate = dSampleRate;
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t nFrames = bytes.size() / (2 * static_cast<std::size_t>(nChannels));
    sound.samples.resize(nFrames);
    for (std::size_t i = 0; i < nFrames; ++i) {
        float fSum = 0.0f;
        for (int c = 0; c < nChannels; ++c) {
            int16_t nSample = 0;
            std::memcpy(&nSample, bytes.data() + (i * nChannels + c) * 2, 2);
            fSum += static_cast<float>(nSample) / 32768.0f;
        }
        sound.samples[i] = fSum / static_cast<float>(nChannels);
    }
    return sound;
}

// The root mean square of the stretch [from, to) in seconds.
inline double Rms(const Sound& sound, double dFrom, double dTo)
{
    const std::size_t nBegin = sound.At(dFrom);
    const std::size_t nEnd = sound.At(dTo);
    if (nEnd <= nBegin)
        return 0.0;
    double dSum = 0.0;
    for (std::size_t i = nBegin; i < nEnd; ++i)
        dSum += static_cast<double>(sound.samples[i]) * sound.samples[i];
    return std::sqrt(dSum / static_cast<double>(nEnd - nBegin));
}

// Note starts in seconds: a 5 ms frame whose level is above the floor and more than dRise times
// the quietest of the 50 ms before it, at least 200 ms after the previous start. The start is
// the first sample of that frame that reaches a tenth of the frame's peak. Notes played legato
// rise less over the one they follow than over silence.
inline std::vector<double> Onsets(const Sound& sound, double dFloor = 0.002, double dRise = 4.0)
{
    const std::size_t nFrame = static_cast<std::size_t>(sound.dSampleRate * 0.005);
    const std::size_t nFrames = nFrame == 0 ? 0 : sound.samples.size() / nFrame;
    std::vector<double> levels(nFrames, 0.0);
    for (std::size_t f = 0; f < nFrames; ++f) {
        double dSum = 0.0;
        for (std::size_t i = f * nFrame; i < (f + 1) * nFrame; ++i)
            dSum += static_cast<double>(sound.samples[i]) * sound.samples[i];
        levels[f] = std::sqrt(dSum / static_cast<double>(nFrame));
    }
    std::vector<double> onsets;
    constexpr std::size_t kLookBack = 10;
    for (std::size_t f = 0; f < nFrames; ++f) {
        if (levels[f] < dFloor)
            continue;
        const std::size_t nFrom = f >= kLookBack ? f - kLookBack : 0;
        const double dQuietest =
            f == 0 ? 0.0 : *std::min_element(levels.begin() + static_cast<std::ptrdiff_t>(nFrom), levels.begin() + f);
        if (levels[f] <= dRise * dQuietest)
            continue;
        // Look back one frame too: the attack may begin at its end.
        const std::size_t nBegin = (f > 0 ? f - 1 : 0) * nFrame;
        const std::size_t nEnd = (f + 1) * nFrame;
        float fPeak = 0.0f;
        for (std::size_t i = nBegin; i < nEnd; ++i)
            fPeak = std::max(fPeak, std::fabs(sound.samples[i]));
        std::size_t nStart = nBegin;
        while (nStart < nEnd && std::fabs(sound.samples[nStart]) < fPeak / 10.0f)
            ++nStart;
        const double dStart = static_cast<double>(nStart) / sound.dSampleRate;
        if (onsets.empty() || dStart - onsets.back() >= 0.2)
            onsets.push_back(dStart);
    }
    return onsets;
}

// The pitch heard in nLength samples from dStart: the lowest spectral peak that reaches a
// quarter of the strongest (under a Hann window, between 40 Hz and 4 kHz), refined between bins.
inline double LowestPartial(const Sound& sound, double dStart, std::size_t nLength = 8192)
{
    const std::size_t nBegin = sound.At(dStart);
    if (nBegin + nLength > sound.samples.size())
        return 0.0;
    constexpr double kPi = 3.14159265358979323846;
    const double dBinWidth = sound.dSampleRate / static_cast<double>(nLength);
    const std::size_t nLow = static_cast<std::size_t>(40.0 / dBinWidth);
    const std::size_t nHigh = static_cast<std::size_t>(4000.0 / dBinWidth);
    std::vector<double> windowed(nLength);
    for (std::size_t i = 0; i < nLength; ++i)
        windowed[i] = sound.samples[nBegin + i]
                      * (0.5 - 0.5 * std::cos(2.0 * kPi * static_cast<double>(i) / static_cast<double>(nLength - 1)));
    std::vector<double> magnitude(nHigh + 2, 0.0);
    for (std::size_t k = nLow - 1; k <= nHigh + 1; ++k) {
        // The bin's phasor advances by a rotation, which keeps the sum at one multiplication a sample.
        const double dStep = 2.0 * kPi * static_cast<double>(k) / static_cast<double>(nLength);
        const double dCos = std::cos(dStep);
        const double dSin = std::sin(dStep);
        double dRe = 1.0, dIm = 0.0, dSumRe = 0.0, dSumIm = 0.0;
        for (std::size_t i = 0; i < nLength; ++i) {
            dSumRe += windowed[i] * dRe;
            dSumIm -= windowed[i] * dIm;
            const double dNextRe = dRe * dCos - dIm * dSin;
            dIm = dRe * dSin + dIm * dCos;
            dRe = dNextRe;
        }
        magnitude[k] = std::hypot(dSumRe, dSumIm);
    }
    const double dStrongest = *std::max_element(magnitude.begin() + static_cast<std::ptrdiff_t>(nLow),
                                                magnitude.begin() + static_cast<std::ptrdiff_t>(nHigh));
    if (dStrongest <= 0.0)
        return 0.0;
    for (std::size_t k = nLow; k < nHigh; ++k) {
        if (magnitude[k] < dStrongest / 4.0 || magnitude[k] < magnitude[k - 1] || magnitude[k] < magnitude[k + 1])
            continue;
        const double a = magnitude[k - 1], b = magnitude[k], c = magnitude[k + 1];
        const double dDenominator = a - 2.0 * b + c;
        const double dShift = dDenominator != 0.0 ? 0.5 * (a - c) / dDenominator : 0.0;
        return (static_cast<double>(k) + dShift) * dBinWidth;
    }
    return 0.0;
}

// The frequency of a MIDI key in equal temperament, A4 = 440 Hz.
inline double KeyFrequency(int nKey)
{
    return 440.0 * std::pow(2.0, (nKey - 69) / 12.0);
}

// How far a frequency lies from a key, in semitones.
inline double SemitonesFrom(double dFrequency, int nKey)
{
    return dFrequency > 0.0 ? 12.0 * std::log2(dFrequency / KeyFrequency(nKey)) : 1e9;
}

} // namespace vq::test::audio
