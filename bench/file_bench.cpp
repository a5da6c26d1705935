// The two files the program keeps: loading and saving a Forums.txt of 10,000
// lines, and one INI write into a Property.ini of 1,000 lines. Saves go to
// disk (synced) as the program's do, so their time is mostly the disk's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "reference/generated_input.h"
#include "settings/ini_file.h"
#include "watch/forum_list.h"

namespace fw::bench {
namespace {

using namespace reference;

constexpr std::size_t kForumsFileLines = 10000;
constexpr std::size_t kPropertyIniLines = 1000;

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fw-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void ForumsLoad(benchmark::State& state) {
  const ScratchFolder folder;
  const std::string path = folder.File("Forums.txt");
  Write(path, MakeForumsFile(kForumsFileLines));
  ForumList forums;
  for (auto _ : state) forums.LoadFromFile(path);
  if (forums.Count() != kForumsFileLines) state.SkipWithError("the file did not load whole");
  state.SetItemsProcessed(state.iterations() * std::int64_t(kForumsFileLines));
}

void ForumsSave(benchmark::State& state) {
  const ScratchFolder folder;
  const std::string path = folder.File("Forums.txt");
  Write(path, MakeForumsFile(kForumsFileLines));
  ForumList forums;
  forums.LoadFromFile(path);
  for (auto _ : state) forums.SaveToFile(path);
  state.SetItemsProcessed(state.iterations() * std::int64_t(kForumsFileLines));
}

void IniWrite(benchmark::State& state) {
  const ScratchFolder folder;
  const std::string path = folder.File("Property.ini");
  Write(path, MakePropertyIni(kPropertyIniLines));
  IniFile ini(path);
  const std::string values[2] = {"01.02.2024 10:20:30", "02.03.2024 11:22:33"};
  std::size_t turn = 0;
  for (auto _ : state) ini.WriteString("LAST_CONNECT", "Time", values[++turn % 2]);
}

}  // namespace

BENCHMARK(ForumsLoad)->Name("Forums.txt/Load/10000")->Unit(benchmark::kMicrosecond);
BENCHMARK(ForumsSave)->Name("Forums.txt/Save/10000")->Unit(benchmark::kMicrosecond);
BENCHMARK(IniWrite)->Name("Property.ini/WriteString/1000")->Unit(benchmark::kMicrosecond);

}  // namespace fw::bench
