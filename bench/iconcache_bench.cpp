// The icon cache at start-up with a bar of 500 icons: reading the cache file
// alone, a start from a warm cache (read and sync), and a start without one
// (every picture made from its icon file); and the sync alone at 1k, 10k and
// 100k icons.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "kem3/framework/kemstreamfmt.h"
#include "launcher/ov3contents.h"
#include "launcher/ov3iconcache.h"
#include "platform/files.h"
#include "tools/common/iconwriter.h"

namespace {

constexpr int kIcons = 500;

// A folder with 20 icon files (16, 32 and 48 pixels, 32 bits) and a contents
// document of 500 icons that use them, plus the cache made from them.
struct TBar {
  std::filesystem::path Dir;
  std::unique_ptr<TKemXml> Doc;

  TBar() {
    Dir = std::filesystem::temp_directory_path() / ("orv_bench_icons_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
    for (int f = 0; f < 20; ++f) {
      std::vector<iconwriter::TIcoEntry> entries;
      for (int size : {16, 32, 48})
        entries.push_back(
            {size, size, 0, 1, 32,
             iconwriter::DibImage(
                 size, size, 32, [=](int x, int y) { return 0xFF000000u | (x * 5 + y * 3 + f * 11) * 0x10101u; },
                 [](int, int) { return false; })});
      WriteFileAtomic(File("icon" + std::to_string(f) + ".ico"), iconwriter::IcoFile(entries));
    }
    Doc = std::make_unique<TKemXml>();
    CreateDefaultContents(*Doc);
    TKemXmlTag* icons = GroupIcons(ListGroups(ContentsGroups(*Doc))[0], true);
    for (int i = 0; i < kIcons; ++i)
      icons->AddTag("icon")->AddTag("image", "filename=icon" + std::to_string(i % 20) + ".ico;index=0");
    auto cache = NewCache();
    cache->Rebuild(ContentsGroups(*Doc));
    cache->Save();
  }
  ~TBar() { std::filesystem::remove_all(Dir); }
  std::string File(const std::string& Name) const { return (Dir / Name).string(); }
  std::unique_ptr<TIconCache> NewCache() const {
    return std::make_unique<TIconCache>(File("ov3.icc"), Dir.string() + "/", nullptr);
  }
};

TBar& Bar() {
  static TBar bar;
  return bar;
}

void BM_IconCacheReadFile(benchmark::State& state) {
  const std::string bytes = ReadFileBytes(Bar().File("ov3.icc"));
  for (auto _ : state) benchmark::DoNotOptimize(ReadIconCacheItems(bytes));
  state.SetItemsProcessed(state.iterations() * kIcons);
}
BENCHMARK(BM_IconCacheReadFile)->Unit(benchmark::kMillisecond);

void BM_IconCacheStartWarm(benchmark::State& state) {
  for (auto _ : state) {
    auto cache = Bar().NewCache();
    cache->Sync(ContentsGroups(*Bar().Doc));
    benchmark::DoNotOptimize(cache->GetBitmap(kIcons - 1));
  }
  state.SetItemsProcessed(state.iterations() * kIcons);
}
BENCHMARK(BM_IconCacheStartWarm)->Unit(benchmark::kMillisecond);

void BM_IconCacheStartCold(benchmark::State& state) {
  for (auto _ : state) {
    auto cache = Bar().NewCache();
    cache->Rebuild(ContentsGroups(*Bar().Doc));
    benchmark::DoNotOptimize(cache->GetBitmap(kIcons - 1));
  }
  state.SetItemsProcessed(state.iterations() * kIcons);
}
BENCHMARK(BM_IconCacheStartCold)->Unit(benchmark::kMillisecond);

// The sync of a warm start at 1k, 10k and 100k icons: the cache file holds one
// item for every icon (1-pixel pictures, so the file stays small), and every
// icon names its item by "cacheindex".
struct TSyncBar {
  std::filesystem::path Dir;
  std::unique_ptr<TKemXml> Doc;
  std::unique_ptr<TIconCache> Cache;

  // Size: the pictures' sides; the first pixel of each tells them apart.
  explicit TSyncBar(int Icons, int Size = 1) {
    Dir = std::filesystem::temp_directory_path() /
          ("orv_bench_sync_" + std::to_string(::getpid()) + "_" + std::to_string(Icons) + "_" + std::to_string(Size));
    std::filesystem::create_directories(Dir);
    TBitmap pixel;
    pixel.SetPixelFormat(pf32bit);
    pixel.SetSize(Size, Size);
    pixel.SetAlphaFormat(afDefined);
    TMemoryStream file;
    file.WriteBytes(kIconCacheMagic);
    file.WriteLE<std::int32_t>(Icons);
    Doc = std::make_unique<TKemXml>();
    CreateDefaultContents(*Doc);
    TKemXmlTag* icons = GroupIcons(ListGroups(ContentsGroups(*Doc))[0], true);
    for (int i = 0; i < Icons; ++i) {
      file.WriteLE<std::int32_t>(i);
      file.WriteLE<std::uint8_t>(static_cast<std::uint8_t>(Size));
      file.WriteLE<std::int32_t>(Size);
      *static_cast<std::int32_t*>(pixel.ScanLine(0)) = i;
      WriteImageBlock(file, pixel);
      TKemXmlTag* icon = icons->AddTag("icon", "cacheindex=" + std::to_string(i));
      icon->AddTag("image", "filename=icon.ico;index=0");
    }
    file.SaveToFile((Dir / "ov3.icc").string());
    Cache = std::make_unique<TIconCache>((Dir / "ov3.icc").string(), Dir.string() + "/", nullptr);
    Cache->IconSize = Size;
  }
  ~TSyncBar() { std::filesystem::remove_all(Dir); }
};

void BM_IconCacheSync(benchmark::State& state) {
  TSyncBar bar(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(bar.Cache->Sync(ContentsGroups(*bar.Doc)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IconCacheSync)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A start from a cache of 10,000 and 50,000 icons of 32 pixels, each with a
// picture of its own: the load reads the items' headers, not their pixels,
// and the group on show (500 icons) is read from the file.
void BM_IconCacheStartShowingOneGroup(benchmark::State& state) {
  TSyncBar bar(static_cast<int>(state.range(0)), 32);
  bar.Cache.reset();
  for (auto _ : state) {
    TIconCache cache((bar.Dir / "ov3.icc").string(), bar.Dir.string() + "/", nullptr);
    cache.Sync(ContentsGroups(*bar.Doc));
    TIconCache::TKeepOpen keepOpen(cache);
    for (int i = 0; i < kIcons; ++i) benchmark::DoNotOptimize(cache.GetBitmap(i));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IconCacheStartShowingOneGroup)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
