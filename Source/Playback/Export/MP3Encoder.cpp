/*
 * Turns headerless 16-bit samples into an MP3 file through one LAME handle, which the encoder
 * holds from its constructor to its destructor. SetParameters comes before Encode, because
 * lame_init_params readies the handle there. Encode then reads the input chunk by chunk, lets
 * PrepareChannelsSamples split each chunk, and writes LAME's bytes to the temporary file of a
 * CReplacingFile, whose Commit puts it in the place of the old one. Encode and
 * PrepareChannelsSamples both ask the handle for the channel count, so the chunk size and the
 * split agree.
 */
#include "Playback/Export/MP3Encoder.h"

#include "Mac/MacMFC/IO/ReplacingFile.h"
#include "Mac/MacMFC/Properties/PropertiesOwner.h"
#include "Mac/MacMFC/Threads/ProgressInterface.h"
#include "Playback/PlaybackLogging.h"

#include <lame/lame.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

namespace vq {

namespace {

// The cancel flag is looked at only this often; the progress advances with every chunk.
constexpr auto kCancelInterval = std::chrono::milliseconds(201);

struct FileCloser
{
    // unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(FILE* pFile) const { std::fclose(pFile); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// For the log text only. Any value other than STEREO and MONO reads as joint stereo, so an unknown
// mode is not visible as such in the log.
const char* ModeName(int32_t nMode)
{
    switch (nMode) {
    case STEREO:
        return "Stereo";
    case MONO:
        return "Mono";
    default:
        return "JStereo";
    }
}

// A tag LAME has no room for in the buffer answers its size; the buffer grows and it asks again.
template <class Get>
int CallGrowing(std::vector<unsigned char>& buffer, Get get)
{
    // With a buffer of 17,440 bytes and a tag of 20,000, the first call answers 20,000, the buffer
    // grows to that, and the second call fills it.
    std::size_t nSize = get(buffer.data(), buffer.size());
    if (nSize > buffer.size()) {
        buffer.resize(nSize);
        nSize = get(buffer.data(), buffer.size());
    }
    // A size that still does not fit counts as 0 bytes, which the writer in Encode skips.
    return nSize <= buffer.size() ? static_cast<int>(nSize) : 0;
}

} // namespace

// lame_init may answer null. The constructor does not report it; SetParameters and Encode return
// false for such an encoder.
MP3Encoder::MP3Encoder(MP3BitOrder order) : m_pLame(lame_init()), m_order(order) {}

MP3Encoder::~MP3Encoder()
{
    if (m_pLame != nullptr)
        lame_close(m_pLame);
}

std::size_t MP3Encoder::OutputBufferSize(std::size_t nFrames)
{
    // The quarter is rounded up in whole numbers: 8,192 frames give 8,192 + 2,048 + 7,200 = 17,440
    // bytes, and a single frame gives 1 + 1 + 7,200 = 7,202.
    return nFrames + (nFrames + 3) / 4 + 7200;
}

std::string MP3Encoder::DescribeParameters(const Parameters& parameters)
{
    std::ostringstream text;
    text << "MP3Encoder parameters:\n"
         << "    number of channels: " << parameters.nChannels << "\n"
         << "    samplerate: " << parameters.nSampleRate << "\n"
         << "    bitrate: " << parameters.nBitRate << "\n"
         << "    mode: " << ModeName(parameters.nMode) << "\n"
         << "    quality: " << parameters.nQuality;
    return text.str();
}

bool MP3Encoder::SetParameters(const Parameters& parameters)
{
    // Logged before the handle is checked, so that the log shows the parameters even when they are
    // then refused.
    qCDebug(lcPlayback, "%s", DescribeParameters(parameters).c_str());
    if (m_pLame == nullptr)
        return false;
    lame_set_num_channels(m_pLame, parameters.nChannels);
    lame_set_in_samplerate(m_pLame, parameters.nSampleRate);
    lame_set_brate(m_pLame, parameters.nBitRate);
    lame_set_mode(m_pLame, static_cast<MPEG_mode>(parameters.nMode));
    lame_set_quality(m_pLame, parameters.nQuality);
    // The results of the setters above are not looked at; the verdict on the whole combination is
    // taken here, where LAME answers a negative number for a refusal.
    return lame_init_params(m_pLame) >= 0;
}

// Only bit rate, mode and quality have a preference. Channel count and sample rate keep the
// defaults of Parameters, 2 and 44,100, so mono here still means two-channel input, which LAME
// mixes down.
MP3Encoder::Parameters MP3Encoder::ParametersFromProperties()
{
    // Without an owner every index reads as -1: the fallbacks of each table.
    const IPropertiesOwner* pOwner = CGProperties::getInstance().m_pApp;
    const auto stored = [pOwner](uint32_t nId) { return pOwner != nullptr ? pOwner->GetPropertyValue_int(nId) : -1; };
    Parameters parameters;
    switch (stored(kPropBitrate)) {
    case 0:
        parameters.nBitRate = 192;
        break;
    case 1:
        parameters.nBitRate = 224;
        break;
    case 2:
        parameters.nBitRate = 256;
        break;
    default:
        parameters.nBitRate = 64;
        break;
    }
    // Index 1 and any unknown index, -1 included, mean plain stereo.
    switch (stored(kPropChanneling)) {
    case 0:
        parameters.nMode = MONO;
        break;
    case 2:
        parameters.nMode = JOINT_STEREO;
        break;
    default:
        parameters.nMode = STEREO;
        break;
    }
    // LAME's scale runs against the index: the lowest index takes the fast 7, the highest the slow
    // and better 2, and anything else the middle 5.
    switch (stored(kPropQuality)) {
    case 0:
        parameters.nQuality = 7;
        break;
    case 2:
        parameters.nQuality = 2;
        break;
    default:
        parameters.nQuality = 5;
        break;
    }
    return parameters;
}

bool MP3Encoder::LoadParametersFromProperties()
{
    return SetParameters(ParametersFromProperties());
}

void MP3Encoder::PrepareChannelsSamples(const int16_t* pSamples, std::size_t nFrames, int16_t* pLeft,
                                        int16_t* pRight) const
{
    // Without a handle the input is taken as stereo, so pSamples must then hold two samples for
    // each frame.
    const int nChannels = m_pLame != nullptr ? lame_get_num_channels(m_pLame) : 2;
    for (std::size_t i = 0; i < nFrames; ++i) {
        if (nChannels == 2) {
            // Frame 3 takes its left sample from position 6 and its right one from position 7.
            pLeft[i] = pSamples[2 * i];
            pRight[i] = pSamples[2 * i + 1];
        } else {
            pLeft[i] = pSamples[i];
            pRight[i] = 0;
        }
    }
    if (m_order.nOrder != 0)
        return;
    for (std::size_t i = 0; i < nFrames; ++i) {
        // Swapped as unsigned and cast back, so that the sign bit plays no part: 0x1234 becomes
        // 0x3412.
        pLeft[i] = static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(pLeft[i])));
        pRight[i] = static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(pRight[i])));
    }
}

bool MP3Encoder::Encode(CProgressInterface* pProgress, const std::string& inputPath, const std::string& outputPath,
                        int64_t nStartOffset)
{
    if (m_pLame == nullptr)
        return false;
    File input(std::fopen(inputPath.c_str(), "rb"));
    if (!input || std::fseek(input.get(), 0, SEEK_END) != 0)
        return false;
    // The seek above left the position at the end, so this is the size of the whole file. It sets
    // the range of the progress job.
    const long nInputSize = std::ftell(input.get());
    CReplacingFile replacing(outputPath);
    // A CReplacingFile that did not open and a temporary file that cannot be written both leave
    // output null and end in the same warning.
    File output(replacing.IsOpen() ? std::fopen(replacing.GetTemporaryPath().c_str(), "wb") : nullptr);
    if (!output) {
        qCWarning(lcPlayback, "The MP3 file \"%s\" cannot be made", outputPath.c_str());
        return false;
    }
    if (pProgress != nullptr)
        pProgress->BeginSubproces(static_cast<int32_t>(nInputSize));
    std::fseek(input.get(), static_cast<long>(nStartOffset), SEEK_SET);
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();

    const int nChannels = lame_get_num_channels(m_pLame) == 1 ? 1 : 2;
    // Two channels make 4 bytes a frame, so a full stereo chunk of 8,192 frames is 32,768 bytes.
    const std::size_t nFrameBytes = static_cast<std::size_t>(nChannels) * 2;
    std::vector<int16_t> samples(static_cast<std::size_t>(nChannels) * kChunkFrames);
    std::vector<int16_t> left(kChunkFrames);
    std::vector<int16_t> right(kChunkFrames);
    // LAME's own bound: a buffer it does not fill up, so that no chunk is lost.
    std::vector<unsigned char> mp3(OutputBufferSize(kChunkFrames));
    bool bWritten = true;
    // LAME answers 0 when it only buffered the samples and a negative number for an error; neither
    // writes anything. One short write clears bWritten for good, and the outcome is decided after
    // the close.
    const auto write = [&output, &bWritten](const unsigned char* pBytes, int nBytes) {
        if (nBytes > 0
            && std::fwrite(pBytes, 1, static_cast<std::size_t>(nBytes), output.get())
                   != static_cast<std::size_t>(nBytes))
            bWritten = false;
    };

    bool bCancelled = false;
    std::size_t nRead = 0;
    while ((nRead = std::fread(samples.data(), 1, samples.size() * sizeof(int16_t), input.get())) > 0) {
        // The division drops an incomplete frame at the end of the input: 10 stereo bytes give 2
        // frames, and the last 2 bytes are not encoded.
        const std::size_t nFrames = nRead / nFrameBytes;
        PrepareChannelsSamples(samples.data(), nFrames, left.data(), right.data());
        write(mp3.data(), lame_encode_buffer(m_pLame, left.data(), right.data(), static_cast<int>(nFrames), mp3.data(),
                                             static_cast<int>(mp3.size())));
        if (pProgress != nullptr) {
            pProgress->Step(static_cast<int>(nRead));
            if (Clock::now() - last >= kCancelInterval) {
                if (pProgress->WasCancel()) {
                    bCancelled = true;
                    break;
                }
                last = Clock::now();
            }
        }
    }
    // The flush brings out the frames LAME still holds and has to precede the ID3v1 tag, which
    // belongs at the very end of the file.
    if (!bCancelled) {
        write(mp3.data(), lame_encode_flush(m_pLame, mp3.data(), static_cast<int>(mp3.size())));
        write(mp3.data(),
              CallGrowing(mp3, [this](unsigned char* p, std::size_t n) { return lame_get_id3v1_tag(m_pLame, p, n); }));
        // LAME keeps the first frame free for its info tag, whose figures are complete only after
        // the flush. So the position goes back to the start, where the ID3v2 tag, if there is one,
        // comes first and the info frame right behind it.
        if (std::fseek(output.get(), 0, SEEK_SET) != 0)
            bWritten = false;
        write(mp3.data(),
              CallGrowing(mp3, [this](unsigned char* p, std::size_t n) { return lame_get_id3v2_tag(m_pLame, p, n); }));
        write(mp3.data(), CallGrowing(mp3, [this](unsigned char* p, std::size_t n) {
                  return lame_get_lametag_frame(m_pLame, p, n);
              }));
    }
    if (pProgress != nullptr)
        pProgress->EndSubproces();
    // The last buffer goes out on close: a full disk may show only there.
    if (std::fclose(output.release()) != 0)
        bWritten = false;
    // A cancelled encoding keeps what was written.
    if ((!bWritten && !bCancelled) || !replacing.Commit()) {
        // Reached when a write failed without a cancel, or when Commit failed. After a cancel,
        // Commit is tried even if a write had failed.
        replacing.Discard();
        qCWarning(lcPlayback, "The MP3 file \"%s\" could not be written whole; the old file is unchanged",
                  outputPath.c_str());
        return false;
    }
    // A cancelled encoding has been committed by now, yet answers false, so the caller cannot take
    // false to mean that the old file is still there.
    return bWritten && !bCancelled;
}

} // namespace vq
