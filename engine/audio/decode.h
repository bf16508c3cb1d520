// engine/audio/decode.h: sound files the mixer cannot read itself (the iOS flavour's .m4a), through FFmpeg.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// The length of the sound in a file, read from its header where it has one; nothing when it is not a sound.
std::optional<double> probeDurationMs(const std::filesystem::path& file);

// The whole sound as interleaved signed 16-bit samples at `rate` and `channels`; nothing when it cannot be
// decoded.
std::optional<std::vector<std::int16_t>> decodeToPcm(const std::filesystem::path& file, int rate,
                                                     int channels);

}  // namespace engine
