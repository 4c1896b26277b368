// Loading a folder of pictures through the engine layer (file, header check, decode, R G B A
// copy, upload) against a plain decode of the same files already held in memory.
// The pictures are those of the data folder's "images/" when it has any, otherwise a set
// that the benchmark writes to a temporary folder: scene backdrops and sprites.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/headless.h"
#include "engine/texture.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> paths;
std::vector<std::vector<char>> contents;

// Smooth gradients with a little noise, so that the files compress like painted pictures.
void write_picture(const std::string& path, int w, int h, bool alpha, std::mt19937& random) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, w, h, 32, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB888);
    std::uniform_int_distribution<int> noise(0, 12);
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            Uint8 r = static_cast<Uint8>(x * 200 / w + noise(random));
            Uint8 g = static_cast<Uint8>(y * 200 / h + noise(random));
            Uint8 b = static_cast<Uint8>((x + y) * 100 / (w + h) + noise(random));
            Uint8 a = alpha ? static_cast<Uint8>(255 - std::abs(x - w / 2) * 255 / (w / 2)) : 255;
            row[x] = SDL_MapRGBA(surface->format, r, g, b, a);
        }
    }
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
}

std::vector<std::string> data_folder_pictures() {
    std::vector<std::string> found;
    const fs::path folder = fs::path(QUILLMOOR_BUILD_DIR) / "data" / "images";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        if (extension == ".png" || extension == ".jpg") found.push_back(entry.path().string());
    }
    return found;
}

std::vector<std::string> generated_pictures() {
    const fs::path folder = fs::temp_directory_path() / "quillmoor-bench-images";
    fs::create_directories(folder);
    std::mt19937 random(3);
    std::vector<std::string> written;
    for (int i = 0; i < 12; ++i) {
        bool backdrop = i < 4;
        std::string path = (folder / ("picture" + std::to_string(i) + ".png")).string();
        write_picture(path, backdrop ? 1024 : 128, backdrop ? 768 : 128, !backdrop, random);
        written.push_back(path);
    }
    return written;
}

// Like a scene's image set, the folder's pictures all stay loaded until the next one; the
// freeing is left out of the timing on both sides.
void BM_FolderThroughLayer(benchmark::State& state) {
    std::vector<engine::Texture*> textures;
    for (auto _ : state) {
        for (const std::string& path : paths)
            textures.push_back(engine::texture_load(path));
        state.PauseTiming();
        for (engine::Texture* texture : textures)
            engine::texture_delete(texture);
        textures.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(paths.size()));
}
BENCHMARK(BM_FolderThroughLayer)->Unit(benchmark::kMillisecond);

void BM_FolderDecodedFromMemory(benchmark::State& state) {
    std::vector<SDL_Surface*> surfaces;
    for (auto _ : state) {
        for (const std::vector<char>& bytes : contents) {
            SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            surfaces.push_back(IMG_Load_RW(stream, 1));
        }
        state.PauseTiming();
        for (SDL_Surface* surface : surfaces)
            SDL_FreeSurface(surface);
        surfaces.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(contents.size()));
}
BENCHMARK(BM_FolderDecodedFromMemory)->Unit(benchmark::kMillisecond);

void run_benchmarks() {
    paths = data_folder_pictures();
    if (paths.empty()) paths = generated_pictures();
    for (const std::string& path : paths) {
        std::ifstream file(path, std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>());
    }
    // One load first: the engine sets up the allocator for picture loading then, and both
    // sides should run with it from their first repetition on.
    engine::texture_delete(engine::texture_load(paths.front()));
    benchmark::RunSpecifiedBenchmarks();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::headless::Options options;
    options.on_frame = [](long) { return false; };
    engine::headless::enable(options);
    engine::register_callback(engine::EVENT_LOAD, run_benchmarks);
    return engine::start() ? 0 : 1;
}
