#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/GameApp.h"
#include "run/tuning/ConstantsController.h"
#include "tests/support/KeptFuzzSeeds.h"
#include "tools/fuzz/ContentTextFuzz.h"
#include "tools/fuzz/ScriptTextFuzz.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// Pieces that turn a well-formed file into the faults its readers must survive: broken structure,
// numbers at and past the edges of every type, wrong types, references to nothing, odd text.
const std::vector<std::string> kJsonTokens = {
    "{", "}", "[", "]", ":", ",", "\"", "null", "true", "false", "0", "-1", "1e39", "-1e39", "1e308", "1e-320",
    "4294967297", "-2147483649", "99999999999999999999", "0.5", "-0", "\"\"", "\"x\"", "[]", "{}",
    "\"template\": \"no/such\"", "\"type\": \"NoSuchComponent\"", "\"t\": 1e300", "\"tap\": \"\"", "\\u0000",
    "\xFF", "\xC3\xA9", "\n",
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A copy of `text` with one to three spans replaced by a token, or cut short.
std::string Mutate(const std::string& text, std::mt19937& generator) {
  std::string out = text;
  std::uniform_int_distribution<int> edits(1, 3);
  std::uniform_int_distribution<size_t> token(0, kJsonTokens.size() - 1);
  for (int i = edits(generator); i > 0 && !out.empty(); --i) {
    std::uniform_int_distribution<size_t> at(0, out.size() - 1);
    std::uniform_int_distribution<size_t> span(0, 8);
    const size_t position = at(generator);
    if (span(generator) == 0) {
      out.resize(position);  // a file cut short, as by a failed copy
    } else {
      out.replace(position, span(generator), kJsonTokens[token(generator)]);
    }
  }
  return out;
}

// Values of every wrong kind for a field: out of range for every number type, the wrong type, a
// reference to nothing.
const std::vector<nlohmann::json> kValues = {
    nullptr, true, -1, 0, 1e39, -1e39, 1e308, 4294967297LL, -2147483649LL, 0.5, "", "x", "no/such/template",
    nlohmann::json::array(), nlohmann::json::object(), nlohmann::json::array({1e39, -1, "x"}),
};

void CollectValues(nlohmann::json& value, std::vector<nlohmann::json*>& out) {
  out.push_back(&value);
  if (value.is_structured()) {
    for (nlohmann::json& child : value) CollectValues(child, out);
  }
}

/// A copy of a JSON file with one of its values (at any depth) replaced by a wrong one: the
/// faults that pass the JSON reader and reach the field readers.
std::string MutateValue(const std::string& text, std::mt19937& generator) {
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) return Mutate(text, generator);
  std::vector<nlohmann::json*> values;
  CollectValues(document, values);
  std::uniform_int_distribution<size_t> at(1, values.size() - 1);
  std::uniform_int_distribution<size_t> value(0, kValues.size() - 1);
  if (values.size() > 1) *values[at(generator)] = kValues[value(generator)];
  return document.dump();
}

/// The shipped files of one reader, with the byte that picks it in front.
struct ReaderFiles {
  uint8_t reader;
  std::vector<fs::path> files;
};

std::vector<fs::path> JsonFiles(const fs::path& folder, bool recursive) {
  std::vector<fs::path> files;
  const auto add = [&](const fs::directory_entry& entry) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  };
  if (recursive) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) add(entry);
  } else {
    for (const auto& entry : fs::directory_iterator(folder)) add(entry);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The same target the libFuzzer driver runs, on seeded mutations of every kind of shipped content
// file, so every run checks the same inputs.
TEST(TextFuzzTest, MutatedContentFilesKeepEveryReaderSound) {
  GameApp app{GameAppConfig{}};
  const fs::path data = GV_DATA_DIR;
  std::vector<ReaderFiles> readers = {
      {0, JsonFiles(data / "templates", true)},
      {1, JsonFiles(data / "animation/skater", false)},
      {2, JsonFiles(data / "animation/clips", true)},
      {3, {data / "localisation/translations.json"}},
  };
  const std::vector<std::string_view>& modules = ConstantsController::ModuleNames();
  for (size_t i = 0; i < modules.size(); ++i) {
    readers.push_back({static_cast<uint8_t>(4 + i), {data / "tuning" / (std::string(modules[i]) + ".json")}});
  }
  ASSERT_EQ(readers.size(), ContentReaderCount());

  std::mt19937 generator(20261225);
  int inputs = 0;
  for (const ReaderFiles& reader : readers) {
    ASSERT_FALSE(reader.files.empty()) << "no shipped files for reader " << int(reader.reader);
    // Every tuning module and the table a dozen times; of the many templates and clips a sample.
    const size_t cases = std::max<size_t>(12, std::min<size_t>(reader.files.size(), 120));
    std::uniform_int_distribution<size_t> pick(0, reader.files.size() - 1);
    for (size_t i = 0; i < cases; ++i) {
      std::string input(1, static_cast<char>(reader.reader));
      const std::string file = ReadText(reader.files[pick(generator)]);
      input += i % 2 == 0 ? MutateValue(file, generator) : Mutate(file, generator);
      FuzzContentText(app, reinterpret_cast<const uint8_t*>(input.data()), input.size());
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 300);
}

TEST(TextFuzzTest, MutatedInputScriptsAreReadOrRefusedWithTheirLine) {
  std::vector<std::string> scripts;
  for (const auto& entry : fs::directory_iterator(fs::path(GV_DATA_DIR).parent_path() / "app/sim/scripts")) {
    if (entry.path().extension() == ".jsonl") scripts.push_back(ReadText(entry.path()));
  }
  ASSERT_FALSE(scripts.empty());
  std::mt19937 generator(7);
  std::uniform_int_distribution<size_t> pick(0, scripts.size() - 1);
  for (int i = 0; i < 600; ++i) {
    const std::string input = Mutate(scripts[pick(generator)], generator);
    FuzzScriptText(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
}

TEST(TextFuzzTest, TheKeptInputsOfTheLongRunsKeepTheirReadersSound) {
  const std::vector<std::string> content = testing::KeptFuzzSeeds("content");
  const std::vector<std::string> scripts = testing::KeptFuzzSeeds("script");
  ASSERT_FALSE(content.empty());
  ASSERT_FALSE(scripts.empty());
  GameApp app{GameAppConfig{}};
  for (const std::string& input : content) {
    FuzzContentText(app, reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  for (const std::string& input : scripts) {
    FuzzScriptText(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
}

}  // namespace
}  // namespace gv
