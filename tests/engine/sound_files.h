// tests/engine/sound_files.h: small generated sound files for the tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace vgtest {

// A mono 16-bit WAV of `ms` milliseconds of a quiet tone.
inline void writeWav(const std::filesystem::path& file, int ms, int rate = 8000) {
    std::filesystem::create_directories(file.parent_path());
    const std::uint32_t samples = static_cast<std::uint32_t>(rate) * ms / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(800 * std::sin(i * 0.2)))));
}

}  // namespace vgtest
