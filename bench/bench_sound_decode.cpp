// Loading effects through the engine against a bare ov_read loop over the same files: the
// engine's share (buffer upload, voices, bookkeeping) should stay within 1.1 times the decode.
// The output goes to OpenAL Soft's wave writer, so the upload into the device is counted too.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/internal.h"
#include "engine/sound.h"
#include "ogg_fixture.h"

namespace fs = std::filesystem;

namespace {

// A bank's worth of variety: short clicks, longer loops, mono and stereo, two rates.
const fixture::Tone kTones[] = {
    {0.1, 1, 44100, 880.0, 0.5f}, {0.3, 1, 44100, 440.0, 0.5f}, {0.6, 2, 44100, 330.0, 0.5f},
    {1.0, 1, 22050, 220.0, 0.5f}, {1.5, 2, 44100, 550.0, 0.5f}, {2.5, 2, 22050, 260.0, 0.5f},
};

struct Files {
    fs::path folder;
    std::vector<std::string> paths;
};

Files& files() {
    static Files made;
    return made;
}

bool make_files() {
    Files& made = files();
    made.folder = fs::temp_directory_path() / "quillmoor-bench-sound";
    fs::create_directories(made.folder);
    for (std::size_t i = 0; i < std::size(kTones); ++i) {
        const std::string path = (made.folder / ("tone" + std::to_string(i) + ".ogg")).string();
        if (!fixture::write_tone_ogg(path, kTones[i])) return false;
        made.paths.push_back(path);
    }
    std::ofstream(made.folder / "alsoft.conf")
        << "drivers = wave\n[wave]\nfile = " << (made.folder / "out.wav").string() << "\n";
    return setenv("ALSOFT_CONF", (made.folder / "alsoft.conf").c_str(), 1) == 0;
}

void BM_SoundLoad(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& path : files().paths) {
            engine::Sound* sound = engine::sound_load(path, 8);
            benchmark::DoNotOptimize(sound);
            engine::sound_delete(sound);
        }
    }
}
BENCHMARK(BM_SoundLoad)->Unit(benchmark::kMillisecond);

// The least a decoder of whole files does: one allocation of the stated length, ov_read
// until the end.
void BM_PlainOvRead(benchmark::State& state) {
    std::vector<std::int16_t> samples;
    for (auto _ : state) {
        for (const std::string& path : files().paths) {
            OggVorbis_File file;
            if (ov_fopen(path.c_str(), &file) != 0) {
                state.SkipWithError("cannot open a fixture");
                return;
            }
            const int channels = ov_info(&file, -1)->channels;
            samples.resize(static_cast<std::size_t>(ov_pcm_total(&file, -1)) * channels);
            char* out = reinterpret_cast<char*>(samples.data());
            const long bytes = static_cast<long>(samples.size() * sizeof(samples[0]));
            int section = 0;
            for (long done = 0; done < bytes;) {
                const long got =
                    ov_read(&file, out + done, static_cast<int>(bytes - done), 0, 2, 1, &section);
                if (got <= 0) break;
                done += got;
            }
            benchmark::DoNotOptimize(samples.data());
            ov_clear(&file);
        }
    }
}
BENCHMARK(BM_PlainOvRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!make_files()) return 1;
    const bool output = engine::sound_init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("sound output", output ? "wave writer" : "none (silent)");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::detail::sound_shutdown();
    fs::remove_all(files().folder);
    return 0;
}
